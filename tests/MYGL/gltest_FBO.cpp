/*
 * Runs the frame buffer class against the shared test GL context. MakeFBO builds storage once and
 * rebuilds it only when the size or the depth-format preference changes. The alpha and
 * depth-texture flags and the colour depth choose the colour, depth and stencil formats. Begin and
 * End bind, clear and restore nested buffers through a shared current-buffer pointer and each
 * buffer's previous link. Buffers that cannot be made are logged once and their passes draw
 * nothing. The projection and line-width helpers are checked last.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "support/RegistryFixture.h"
#include "support/TextureTestUtil.h"
#include "MYGL/clsFBO.h"
#include "support/GLTestContext.h"

using textest::BoundInternalFormat;

namespace {

void MakeCurrent()
{
    auto& gl = hvtest::GLTestContext::Get();
    ASSERT_TRUE(gl.IsOk());
    gl.MakeCurrent();
    // Drains errors left by earlier work, so that later glGetError checks see only this test's
    // errors.
    while (glGetError() != GL_NO_ERROR) {
    }
}

// Fills the current draw target with one colour through a clear.
void Fill(float r, float g, float b)
{
    glClearColor(r, g, b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Colour texel (x, y) of the buffer's texture, as bytes.
std::vector<unsigned char> TexelOf(FBO_cls& f, int x, int y)
{
    // The texture stays bound after this helper. Rows are read bottom first, so texel (x, y) sits
    // at (y * width + x) * 4.
    glBindTexture(GL_TEXTURE_2D, f.mTexName);
    std::vector<unsigned char> all = textest::GetTexels(GL_RGBA, 4, f.mWidth, f.mHeight);
    const unsigned char* p = &all[((size_t)y * f.mWidth + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

GLint DrawBinding()
{
    GLint b = -1;
    // A result of 0 means the window's own frame buffer is bound for drawing.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &b);
    return b;
}

GLint AttachmentType(GLenum attachment)
{
    GLint t = -1;
    // Queries the bound draw frame buffer, and GL_NONE comes back when nothing is attached.
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment,
                                          GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &t);
    return t;
}

GLint RenderbufferFormat(GLuint rb)
{
    GLint f = 0;
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &f);
    // The renderbuffer binding is reset so that later queries start from no binding.
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return f;
}

}  // namespace

TEST(FBO, MadeOnceAndRebuiltOnlyOnChange)
{
    MakeCurrent();
    textest::PreferenceScope pref;
    FBO_cls f(64, 32, nullptr, "test");
    // Before any make, the colour depth is 16 and no depth index has been made, shown by -1.
    EXPECT_TRUE(FBO_cls::msbSupported);
    EXPECT_FALSE(f.mbMade);
    EXPECT_EQ(f.mColorDepth, 16);
    EXPECT_EQ(f.mMadeDepthIndex, -1);

    f.SetColorDepth(8);
    // The first flag asks for alpha and the second for a depth texture in place of the
    // renderbuffer. Without alpha the result is GL_RGB16F, and with alpha it is GL_RGBA. Index 0
    // of the depth preference gives GL_DEPTH24_STENCIL8.
    ASSERT_TRUE(f.MakeFBO(true, false));
    EXPECT_EQ(f.mWidth, 64);
    EXPECT_EQ(f.mHeight, 32);
    EXPECT_EQ(f.mMadeDepthIndex, 0);
    EXPECT_EQ(RenderbufferFormat(f.mRenderbuffer), GL_DEPTH24_STENCIL8);
    EXPECT_EQ(DrawBinding(), 0);  // a rebuild leaves the window's frame buffer bound
    ASSERT_TRUE(f.Begin(true, false));
    Fill(1, 0, 0);
    f.End();
    // These names are kept so that a repeated make can be shown to reuse the same objects.
    const GLuint tex = f.mTexName, fb = f.mFramebuffer, rb = f.mRenderbuffer;

    // Same request: nothing is made again and the content stays.
    ASSERT_TRUE(f.MakeFBO(true, false));
    EXPECT_EQ(f.mTexName, tex);
    EXPECT_EQ(f.mFramebuffer, fb);
    EXPECT_EQ(f.mRenderbuffer, rb);
    EXPECT_EQ(TexelOf(f, 5, 5), (std::vector<unsigned char>{255, 0, 0, 255}));

    // The depth-format preference alone rebuilds, into a cleared buffer with float depth.
    pref.Set("GLDepthIndex=", "1");
    // Only the preference changed, yet the buffer is rebuilt. Index 1 gives GL_DEPTH32F_STENCIL8,
    // and the fresh texture reads all zero, alpha included.
    ASSERT_TRUE(f.MakeFBO(true, false));
    EXPECT_EQ(f.mMadeDepthIndex, 1);
    EXPECT_EQ(RenderbufferFormat(f.mRenderbuffer), GL_DEPTH32F_STENCIL8);
    EXPECT_EQ(TexelOf(f, 5, 5), (std::vector<unsigned char>{0, 0, 0, 0}));

    // A size change applies at the next make.
    f.SetGeometryFBO(16, 16);
    // SetGeometryFBO only records the size, and mWidth changes at the next make.
    EXPECT_EQ(f.mWidth, 64);
    ASSERT_TRUE(f.MakeFBO(true, false));
    EXPECT_EQ(f.mWidth, 16);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(FBO, StorageFollowsColourDepthAlphaAndDepthChoice)
{
    MakeCurrent();
    textest::PreferenceScope pref;
    FBO_cls half(8, 8, nullptr, "half");
    half.SetColorDepth(16);
    ASSERT_TRUE(half.MakeFBO(false, false));
    glBindTexture(GL_TEXTURE_2D, half.mTexName);
    EXPECT_EQ(BoundInternalFormat(), GL_RGB16F);
    EXPECT_EQ(half.mpCDepthTexture, nullptr);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, half.mFramebuffer);
    // With a renderbuffer, the stencil comes attached as a renderbuffer.
    EXPECT_EQ(AttachmentType(GL_STENCIL_ATTACHMENT), GL_RENDERBUFFER);
    // Binding GL_FRAMEBUFFER to 0 resets both the draw and the read binding.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    FBO_cls bytes(8, 4, nullptr, "bytes");
    bytes.SetColorDepth(8);
    ASSERT_TRUE(bytes.MakeFBO(true, true));
    glBindTexture(GL_TEXTURE_2D, bytes.mTexName);
    EXPECT_EQ(BoundInternalFormat(), GL_RGBA);
    ASSERT_NE(bytes.mpCDepthTexture, nullptr);
    // With a depth texture there is no renderbuffer. The texture matches the colour size and uses
    // GL_DEPTH_COMPONENT24 at depth index 0.
    EXPECT_EQ(bytes.mRenderbuffer, 0u);
    EXPECT_EQ(bytes.mpCDepthTexture->mWidth, 8);
    EXPECT_EQ(bytes.mpCDepthTexture->mHeight, 4);
    glBindTexture(GL_TEXTURE_2D, bytes.mpCDepthTexture->mTexName);
    EXPECT_EQ(BoundInternalFormat(), GL_DEPTH_COMPONENT24);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, bytes.mFramebuffer);
    EXPECT_EQ(AttachmentType(GL_STENCIL_ATTACHMENT), GL_NONE);  // no stencil with a depth texture
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // The preference also rebuilds depth-texture buffers.
    pref.Set("GLDepthIndex=", "1");
    // The depth-index preference also forces a rebuild of a buffer that uses a depth texture.
    ASSERT_TRUE(bytes.MakeFBO(true, true));
    EXPECT_EQ(bytes.mMadeDepthIndex, 1);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

TEST(FBO, BeginWithoutClearKeepsColourAndDepthAndClearsStencil)
{
    MakeCurrent();
    FBO_cls f(16, 16, nullptr, "keep");
    f.SetColorDepth(8);
    ASSERT_TRUE(f.MakeFBO(true, false));
    ASSERT_TRUE(f.Begin(true, false));
    Fill(0, 1, 0);
    // A depth of 0.25 and a stencil of 7 differ from the defaults, so the next Begin shows which
    // buffers it kept. The clear values are reset afterwards, so later clears use the defaults.
    glClearDepth(0.25);
    glClearStencil(7);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glClearDepth(1.0);
    glClearStencil(0);
    f.End();

    // Begin sets the viewport to the buffer's own 16 by 16 size.
    ASSERT_TRUE(f.Begin(false, false));
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 16);
    float depth = 0;
    GLubyte stencil = 99, rgba[4] = {0, 0, 0, 0};
    // The read binding is pointed at this buffer so that all three glReadPixels calls sample it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, f.mFramebuffer);
    glReadPixels(3, 3, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glReadPixels(3, 3, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &stencil);
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    f.End();
    // Colour and depth survive a Begin without clear, while the stencil comes back as 0.
    EXPECT_NEAR(depth, 0.25f, 1e-3);
    EXPECT_EQ(stencil, 0);
    EXPECT_EQ(rgba[1], 255);

    // ClearFBO clears everything and leaves no buffer current.
    f.ClearFBO();
    EXPECT_EQ(TexelOf(f, 3, 3), (std::vector<unsigned char>{0, 0, 0, 0}));
    EXPECT_EQ(DrawBinding(), 0);
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

class FBOWithView : public RegistryFixture {};

TEST_F(FBOWithView, NestedBuffersRestoreTheOuterOnePerCanvas)
{
    MakeCurrent();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "canvas");
    GLCanvas_cls* canvas = (new View3D_cls(frame))->mpCGLCanvas;
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->mpCFBOCurrent, nullptr);
    {
        // Both buffers share the canvas pointer, so Begin records each as current, and the inner
        // one keeps the outer in mpCPrevFBO.
        FBO_cls a(32, 24, &canvas->mpCFBOCurrent, "A"), b(8, 8, &canvas->mpCFBOCurrent, "B");
        a.SetColorDepth(8);
        b.SetColorDepth(8);
        ASSERT_TRUE(a.MakeFBO(true, false));
        ASSERT_TRUE(b.MakeFBO(true, false));
        // Lighting is off before a.Begin and on before b.Begin. Each End then restores the state
        // its Begin saw.
        glDisable(GL_LIGHTING);

        a.Begin(true, false);
        Fill(0, 0, 1);
        EXPECT_EQ(canvas->mpCFBOCurrent, &a);
        glEnable(GL_LIGHTING);
        b.Begin(true, false);
        EXPECT_EQ(canvas->mpCFBOCurrent, &b);
        EXPECT_EQ(b.mpCPrevFBO, &a);
        EXPECT_EQ(DrawBinding(), (GLint)b.mFramebuffer);
        Fill(1, 1, 0);
        b.End();

        // A is bound again with its viewport and its colour, and its attributes are back.
        EXPECT_EQ(canvas->mpCFBOCurrent, &a);
        // End clears the previous link and rebinds the outer buffer with its own 32 by 24
        // viewport.
        EXPECT_EQ(b.mpCPrevFBO, nullptr);
        EXPECT_EQ(DrawBinding(), (GLint)a.mFramebuffer);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 32);
        EXPECT_EQ(viewport[3], 24);
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
        a.End();
        EXPECT_EQ(canvas->mpCFBOCurrent, nullptr);
        EXPECT_EQ(DrawBinding(), 0);
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        // Each texture holds only its own fill, so the yellow clear of b never reached a.
        EXPECT_EQ(TexelOf(a, 1, 1), (std::vector<unsigned char>{0, 0, 255, 255}));
        EXPECT_EQ(TexelOf(b, 1, 1), (std::vector<unsigned char>{255, 255, 0, 255}));
    }
    // The inner block has already ended, so a and b were destroyed while the frame and its canvas
    // still existed.
    frame->Destroy();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
}

// A buffer that cannot be made is logged once and its pass draws nowhere: neither into it nor
// into the buffer around it.
TEST(FBO, TooLargeOrIncompleteBuffersAreLoggedAndDrawNothing)
{
    MakeCurrent();
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    FBO_cls outer(8, 8, nullptr, "outer");
    outer.SetColorDepth(8);
    ASSERT_TRUE(outer.MakeFBO(true, false));

    struct Case {
        const char* name;
        int w, h, bits;
        const char* logText;
    } cases[] = {
        {"huge", maxSize + 1, 16, 8, "outside 1 to"},
        {"empty", 0, 16, 8, "outside 1 to"},
        {"twelve bits", 16, 16, 12, "incomplete"},
    };
    for (const Case& c : cases) {
        textest::LogScope log;
        FBO_cls bad(c.w, c.h, nullptr, c.name);
        bad.SetColorDepth(c.bits);
        EXPECT_FALSE(bad.MakeFBO(true, false)) << c.name;
        EXPECT_FALSE(bad.IsUsable()) << c.name;
        EXPECT_TRUE(log.mLog.Has(c.logText)) << c.name;
        EXPECT_TRUE(log.mLog.Has(c.name)) << c.name;
        const size_t lines = log.mLog.mLines.size();
        // A repeated make of the same failed request returns false without a second log line.
        EXPECT_FALSE(bad.MakeFBO(true, false)) << c.name;
        EXPECT_EQ(log.mLog.mLines.size(), lines) << c.name << ": logged once per request";

        outer.Begin(true, false);
        Fill(0, 1, 0);
        // With no canvas pointer and no previous link, the failed pass has no way back to the
        // outer buffer. The outer texel must still read green.
        outer.mppCurrent = nullptr;
        bad.mpCPrevFBO = nullptr;
        // Nested by hand (no canvas): the failed pass must leave the outer picture alone.
        EXPECT_FALSE(bad.Begin(true, false)) << c.name;
        Fill(1, 0, 0);
        bad.End();
        outer.End();
        EXPECT_EQ(TexelOf(outer, 2, 2), (std::vector<unsigned char>{0, 255, 0, 255})) << c.name;
        GLboolean discard = GL_TRUE;
        // After both End calls, rasterizer discard must be off, so a failed pass leaves no discard
        // state behind.
        glGetBooleanv(GL_RASTERIZER_DISCARD, &discard);
        EXPECT_FALSE(discard) << c.name;
        while (glGetError() != GL_NO_ERROR) {
        }
    }
}

TEST(FBO, FrustumShiftsBySubpixelOffsetAndLineFactorFollowsWidth)
{
    MakeCurrent();
    FBO_cls f(640, 480, nullptr, "frustum");
    auto projection = [&](float dx, float dy) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // The last two arguments shift the window by a fraction of a pixel. Element 0, the scale,
        // stays the same, so the window moves without resizing.
        f.SetFrustum(40.0, 1.0, 100.0, dx, dy);
        std::vector<float> m(16);
        glGetFloatv(GL_PROJECTION_MATRIX, m.data());
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        return m;
    };
    const std::vector<float> base = projection(0, 0), right = projection(0.5f, 0), diag = projection(0.5f, 0.5f);
    // The window moves half a pixel: the terms (r + l) / (r - l) and (t + b) / (t - b) change by
    // one pixel of normalised device space.
    EXPECT_NEAR(right[8] - base[8], 1.0f / 640, 1e-6);
    EXPECT_NEAR(right[9] - base[9], 0.0f, 1e-6);
    EXPECT_NEAR(diag[8] - base[8], 1.0f / 640, 1e-6);
    EXPECT_NEAR(diag[9] - base[9], 1.0f / 480, 1e-6);
    EXPECT_NEAR(right[0], base[0], 1e-6);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    f.SetOrtho(5.0, 0.5, 50.0);
    float m[16];
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    // Both scale terms come out as 0.2, the reciprocal of the first argument, for this 640 by 480
    // buffer.
    EXPECT_NEAR(m[0], 0.2f, 1e-6);
    EXPECT_NEAR(m[5], 0.2f, 1e-6);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    const struct {
        int width;
        float factor;
    } table[] = {{256, 0.125f}, {512, 0.25f}, {1024, 0.5f}, {2048, 1.0f}, {4096, 2.0f}, {800, 1.0f}};
    for (const auto& t : table) {
        // No make runs in between, so the factor follows the width given to SetGeometryFBO. The
        // 800 row giving 1.0 rather than 800 / 2048 shows the factor is not proportional between
        // the listed powers of two.
        f.SetGeometryFBO(t.width, 10);
        EXPECT_EQ(f.GetLineWidthFactor(), t.factor) << t.width;
    }
}
