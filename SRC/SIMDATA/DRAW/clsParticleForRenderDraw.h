// The GL side of the render-ready particles: the colour-curve texture made from the texels
// that a preparation built, uploaded on the GUI thread.
#pragma once

class ParticleForRender_cls;
class GLTexture_cls;

class ParticleForRenderDraw_cls {
public:
    // Uploads the texels when they changed since the last upload (a texture made afresh when
    // the preparation asked for it). GUI thread, with a current GL context.
    static void SetColorCurveTexture(ParticleForRender_cls& data);
    static void DeleteTexture(GLTexture_cls* texture);
};
