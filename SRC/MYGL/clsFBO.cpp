/*
 * Wraps an OpenGL frame buffer whose colour texture is paired with either a depth texture or a
 * packed depth-stencil render buffer. MakeFBO builds it on demand and rebuilds only when the size,
 * colour depth, alpha, depth kind or depth preference differ from the last request. Begin saves
 * attributes, makes this buffer current through the shared pointer and binds it; End restores the
 * previous buffer, so Begin/End pairs can nest. Support is probed once and shared by all
 * instances. An unusable buffer discards whatever is drawn between Begin and End.
 */
#include "MYGL/clsFBO.h"

#include <GL/glext.h>
#include <wx/log.h>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsGLPerspective.h"
#include "PREFERENCE/clsPreference.h"

// Shared by every instance. Once support is found missing it stays off for the run, and every GL
// entry point here returns early.
bool FBO_cls::msbSupported = true;
bool FBO_cls::msbInitialized = false;

namespace {
// Current, line, lighting, fog, stencil, viewport, transform, enable, colour and texture bits.
const GLbitfield kPushMask = 0x47CC5;

// Without a preference object the index is 0, which selects the 24-bit depth-stencil format in
// Build.
int DepthIndexPreference()
{
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    return pref ? (int)pref->mCGLDepthIndex.GetBodyINT() : 0;
}
}  // namespace

// No GL object is created here; MakeFBO must be called before drawing.
FBO_cls::FBO_cls(int width, int height, FBO_cls** current, wxString name)
    : mppCurrent(current), mstrName(name), mWidthFBO(width), mHeightFBO(height)
{
    Initialize();
}

// GL objects are deleted here, so the context that made them must be current.
FBO_cls::~FBO_cls()
{
    if (mbMade) Release();
}

// Probes the frame buffer bound at the time. Any answer other than complete or 0 turns support off
// for every instance.
void FBO_cls::Initialize()
{
    if (msbInitialized) return;
    if (msbSupported) {
        GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        // 0 means the call itself failed (no context current yet): ask again next time
        // instead of switching frame buffers off for the whole run.
        if (status == 0) return;
        if (status != GL_FRAMEBUFFER_COMPLETE) msbSupported = false;
    }
    msbInitialized = true;
}

// Only records the request; the buffer is rebuilt at the next MakeFBO, which compares it against
// the size last made.
void FBO_cls::SetGeometryFBO(int width, int height)
{
    mWidthFBO = width;
    mHeightFBO = height;
}

// Build handles 8 (byte channels) and 16 (half floats).
void FBO_cls::SetColorDepth(int bits)
{
    mColorDepth = bits;
}

// Names are zeroed after deletion, so a second call does nothing to GL.
void FBO_cls::Release()
{
    if (mTexName != 0) glDeleteTextures(1, &mTexName);
    mTexName = 0;
    if (mRenderbuffer != 0) glDeleteRenderbuffers(1, &mRenderbuffer);
    mRenderbuffer = 0;
    if (mFramebuffer != 0) glDeleteFramebuffers(1, &mFramebuffer);
    mFramebuffer = 0;
    delete mpCDepthTexture;
    mpCDepthTexture = nullptr;
    mbMade = false;
    mbComplete = false;
}

bool FBO_cls::MakeFBO(bool alpha, bool depthTexture)
{
    if (!msbSupported) return false;
    CheckGLError("MakeFBO");
    const int depthIndex = DepthIndexPreference();
    // With the same size and settings, the stored result comes back without any GL work. Changing
    // the width from 512 to 1024 through SetGeometryFBO releases and rebuilds.
    if (mbMade && mWidth == mWidthFBO && mHeight == mHeightFBO && mMadeColorDepth == mColorDepth &&
        mMadeDepthIndex == depthIndex && mbMadeAlpha == alpha && mbMadeDepthTexture == depthTexture)
        return mbComplete;
    if (mbMade) Release();

    // The request is recorded even when it fails, so that a failing size is logged once and
    // not retried every frame.
    mMadeDepthIndex = depthIndex;
    mbMadeAlpha = alpha;
    mbMadeDepthTexture = depthTexture;
    mMadeColorDepth = mColorDepth;
    mWidth = mWidthFBO;
    mHeight = mHeightFBO;
    mbMade = true;
    mbComplete = Build(alpha, depthTexture, depthIndex);
    return mbComplete;
}

bool FBO_cls::Build(bool alpha, bool depthTexture, int depthIndex)
{
    GLint maxTexture = 0, maxRenderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbuffer);
    // Takes the smaller of the two limits. With a texture limit of 16384 and a render buffer limit
    // of 8192, a 16384 edge is refused and logged here.
    const int limit = maxTexture < maxRenderbuffer ? maxTexture : maxRenderbuffer;
    if (mWidthFBO <= 0 || mHeightFBO <= 0 || mWidthFBO > limit || mHeightFBO > limit) {
        wxLogMessage("Frame buffer %s: size %d x %d is outside 1 to %d; nothing is drawn into it\n",
                     mstrName, mWidthFBO, mHeightFBO, limit);
        return false;
    }

    glGenTextures(1, &mTexName);
    glBindTexture(GL_TEXTURE_2D, mTexName);
    if (mColorDepth == 8)
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA : GL_RGB, mWidthFBO, mHeightFBO, 0,
                     alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    else if (mColorDepth == 16)
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_RGBA16F : GL_RGB16F, mWidthFBO, mHeightFBO, 0,
                     alpha ? GL_RGBA : GL_RGB, GL_HALF_FLOAT, nullptr);
    // Linear filtering with clamped edges, for sampling the colour result.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Records the colour depth the texture was made with.
    mDepth = mColorDepth;

    // This branch attaches only depth, with nearest filtering, so the buffer has no stencil.
    if (depthTexture) {
        mpCDepthTexture = new TextureBase_cls;
        mpCDepthTexture->mWidth = mWidthFBO;
        mpCDepthTexture->mHeight = mHeightFBO;
        mpCDepthTexture->GenerateAndBindTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, mWidthFBO, mHeightFBO, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        CheckGLError("INIT");
        glGenFramebuffers(1, &mFramebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexName, 0);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D,
                               mpCDepthTexture->mTexName, 0);
    } else {
        // Depth index 1 gives float depth with 8-bit stencil; any other index gives 24-bit depth
        // with stencil.
        CheckGLError("INIT");
        glGenFramebuffers(1, &mFramebuffer);
        glGenRenderbuffers(1, &mRenderbuffer);
        glBindRenderbuffer(GL_RENDERBUFFER, mRenderbuffer);
        glRenderbufferStorage(GL_RENDERBUFFER,
                              depthIndex == 1 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH24_STENCIL8,
                              mWidthFBO, mHeightFBO);
        CheckGLError("STORAGE DEPTH STENCIL");
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer);
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, mTexName, 0);
        glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  mRenderbuffer);
        CheckGLError("ATTATCH DEPTH STENCIL");
    }

    const GLenum status = glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) {
        // A complete buffer starts cleared, so its first use shows no leftover memory.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    } else {
        wxLogMessage("Frame buffer %s: incomplete (status 0x%04X); nothing is drawn into it\n", mstrName,
                     (unsigned)status);
    }
    // Unbinds both read and draw targets, leaving the default frame buffer bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return status == GL_FRAMEBUFFER_COMPLETE;
}

void FBO_cls::Bind(bool clearColor)
{
    if (!msbSupported) return;
    // mbDiscardOnBegin records whether Bind itself turned discarding on, so End turns off only
    // what Bind enabled.
    if (!IsUsable()) {
        // Whatever is drawn until End is thrown away rather than drawn into the outer target.
        if (!glIsEnabled(GL_RASTERIZER_DISCARD)) {
            glEnable(GL_RASTERIZER_DISCARD);
            mbDiscardOnBegin = true;
        }
        return;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mFramebuffer);
    // The colour texture may have been sampled since it was last drawn into (an accumulation
    // reads its frame and then draws back into it); without the barrier some drivers drop the
    // new drawing.
    glTextureBarrier();
    CheckGLError("BIND FBO");
    // The viewport always covers the whole buffer.
    glViewport(0, 0, mWidthFBO, mHeightFBO);
    glClearColor(0, 0, 0, 0);
    // Without clearColor, the colour and depth content stay and only the stencil is cleared.
    glClear(clearColor ? (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)
                       : GL_STENCIL_BUFFER_BIT);
    CheckGLError("BEGIN END");
}

// Returns whether drawing actually reaches this buffer. With noPush, the attributes are not
// pushed, but End still pops.
bool FBO_cls::Begin(bool clearColor, bool noPush)
{
    if (mppCurrent) {
        mpCPrevFBO = *mppCurrent;
        *mppCurrent = this;
    }
    if (!noPush) glPushAttrib(kPushMask);
    Bind(clearColor);
    return msbSupported && IsUsable();
}

void FBO_cls::End()
{
    if (msbSupported) {
        // Resets both read and draw targets before the outer target is restored.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The pop below restores the draw-buffer choice saved by Begin, which belongs to the
        // outer target: that target must be bound again first, or the whole pop fails.
        if (mpCPrevFBO && mpCPrevFBO->IsUsable())
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, mpCPrevFBO->mFramebuffer);
    }
    if (mbDiscardOnBegin) glDisable(GL_RASTERIZER_DISCARD);
    mbDiscardOnBegin = false;
    glPopAttrib();
    // The outer buffer becomes current again and is re-bound without clearing its colour or depth.
    // With no outer buffer, the current pointer is emptied.
    if (mpCPrevFBO) {
        if (mpCPrevFBO->mppCurrent) *mpCPrevFBO->mppCurrent = mpCPrevFBO;
        mpCPrevFBO->Bind(false);
        mpCPrevFBO = nullptr;
    } else if (mppCurrent) {
        *mppCurrent = nullptr;
    }
}

void FBO_cls::ClearFBO()
{
    CheckGLError("CLEAR BEGIN");
    // Begin clears colour, depth and stencil, and End restores the previous target straight away.
    Begin(true, false);
    End();
    CheckGLError("CLEAR END");
}

void FBO_cls::SetProjection()
{
    // Uses this buffer's own size, not the window's.
    GLPerspective_cls::SetProjection(mWidthFBO, mHeightFBO);
}

void FBO_cls::SetFrustum(double angle, double zNear, double zFar, float dx, float dy)
{
    // Called as a single tile covering the whole buffer, shifted by dx and dy.
    GLPerspective_cls::SetFrustumTiled(mWidthFBO, mHeightFBO, angle, zNear, zFar, 1, 1, 0, 0, dx, dy);
}

void FBO_cls::SetOrtho(double halfSize, double zNear, double zFar)
{
    GLPerspective_cls::SetOrthoTiled(halfSize, zNear, zFar, 1, 1, 0, 0);
}

float FBO_cls::GetLineWidthFactor()
{
    // Gives edge / 2048 for 256, 512, 1024 and 4096, for example 512 gives 0.25. Every other size,
    // 2048 included, keeps 1.
    switch (mWidthFBO) {
    case 256: return 0.125f;
    case 512: return 0.25f;
    case 1024: return 0.5f;
    case 4096: return 2.0f;
    default: return 1.0f;
    }
}
