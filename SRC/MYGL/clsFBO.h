// Off-screen render target: a frame-buffer object with one colour texture (this texture) and a
// depth-stencil render buffer or a depth texture. Owners set size and colour depth, call MakeFBO
// before each use (it rebuilds only on change) and bracket drawing with Begin and End; Begin and
// End nest per owner: the owner (a canvas) hands in the slot where it keeps the buffer being
// drawn into. GUI thread, with the owner's context current.
#pragma once
#include <GL/gl.h>
#include <wx/string.h>

#include "MYGL/clsGLExtention.h"
#include "MYGL/clsTextureBase.h"

class FBO_cls : public TextureBase_cls, public GLCheckError_cls {
public:
    // Makes no GL object; the first construction in a run probes frame-buffer support. current
    // is the owner's slot of the buffer being drawn into, or null for a buffer outside any.
    FBO_cls(int width, int height, FBO_cls** current, wxString name);
    ~FBO_cls();
    FBO_cls(const FBO_cls&) = delete;
    FBO_cls& operator=(const FBO_cls&) = delete;

    // The support probe; does nothing once it has run with a context current.
    static void Initialize();

    void SetGeometryFBO(int width, int height);
    void SetColorDepth(int bits);
    // Builds or rebuilds the GL objects when the request differs from what is built. False when
    // the buffer cannot be drawn into (too large, incomplete, or unsupported): the failure is
    // logged once per request and the caller skips its pass.
    bool MakeFBO(bool alpha, bool depthTexture);
    // Makes the buffer current and the draw target. False when it cannot be drawn into: the
    // bookkeeping still happens, so End pairs with it, but everything drawn until End is
    // discarded instead of landing in another buffer.
    bool Begin(bool clearColor, bool noPush);
    void End();
    void ClearFBO();
    // Viewport of the buffer and an identity projection.
    void SetProjection();
    // Perspective frustum of the vertical angle, shifted by (dx, dy) pixels of this buffer (the
    // sub-pixel offset of the ensemble sample being drawn).
    void SetFrustum(double angle, double zNear, double zFar, float dx, float dy);
    void SetOrtho(double halfSize, double zNear, double zFar);
    // Line widths scale with the buffer width: 0.125 at 256 up to 2 at 4096; 1 otherwise.
    float GetLineWidthFactor();
    // The buffer is built and complete.
    bool IsUsable() const { return mbMade && mbComplete; }

    FBO_cls** mppCurrent;
    FBO_cls* mpCPrevFBO = nullptr;
    TextureBase_cls* mpCDepthTexture = nullptr;
    wxString mstrName;
    int mWidthFBO;
    int mHeightFBO;
    bool mbMade = false;
    int mColorDepth = 16;
    int mMadeColorDepth = 0;
    int mMadeDepthIndex = -1;
    bool mbMadeAlpha = false;
    bool mbMadeDepthTexture = false;
    GLuint mRenderbuffer = 0;
    GLuint mFramebuffer = 0;
    // The built buffer is complete and can be drawn into.
    bool mbComplete = false;
    // Rasterizer discard was off when Begin switched it on for an unusable buffer; the
    // attribute stack does not hold that switch, so End turns it off again.
    bool mbDiscardOnBegin = false;

    static bool msbSupported;
    static bool msbInitialized;

private:
    void Release();
    // Binds this buffer as the draw target with its viewport and clears it.
    void Bind(bool clearColor);
    bool Build(bool alpha, bool depthTexture, int depthIndex);
};
