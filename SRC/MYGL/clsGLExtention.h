// GL error reporting shared by every drawing class, and the two GL calls beyond 1.1 that the
// whole program uses (separate blend factors, colour clamping).
#pragma once

// Mix-in: logs one pending GL error under the caller's label.
class GLCheckError_cls {
public:
    // True when no error was pending; otherwise logs "error = <code>::<name>::<tag>" and
    // returns false. Takes one error per call; further pending errors wait for the next check.
    bool CheckGLError(const char* tag);
};

class GLExtentions_cls {
public:
    GLExtentions_cls();
    void InitializeFunctions();
    void BlendFuncSeparate(int srcRGB, int dstRGB, int srcAlpha, int dstAlpha);
    // Sets read, vertex and fragment colour clamping to the value (GL_FALSE turns it off).
    void ClampColor(int value);
};
