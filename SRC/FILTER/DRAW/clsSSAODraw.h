// The ambient-occlusion filter's pass: the "SSAO" program with its settings and base colour;
// the chain binds the depth copy on texture unit 1.
// GUI thread, with the painting canvas's context current.
#pragma once

class SSAO_cls;
class FBO_cls;

class SSAODraw_cls {
public:
    static void Begin(SSAO_cls& f, FBO_cls*);
    static void End(SSAO_cls& f);
};
