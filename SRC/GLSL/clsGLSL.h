// Registry service kept for the canvas's one-time GL set-up; the GLSL entry points come with GL.
#pragma once

class GLSL_cls {
public:
    GLSL_cls();
    void InitializeFunctions();
};
