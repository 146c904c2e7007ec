// The depth filter's pass (the "Depth" program over the depth copy) and the copy of a frame
// buffer's depth texture that the depth-reading filters get.
// GUI thread, with the painting canvas's context current.
#pragma once

class FilterDepth_cls;
class FBO_cls;
class GLTexture_cls;

class FilterDepthDraw_cls {
public:
    static void CopyDepthComponent(GLTexture_cls** out, FBO_cls* fbo);
    static void Begin(FilterDepth_cls& f, FBO_cls*);
    static void End(FilterDepth_cls& f);
};
