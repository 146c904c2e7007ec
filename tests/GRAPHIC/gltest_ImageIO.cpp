/*
 * Tests the image saver's texture, framebuffer and stereo paths against a live GL context. Each
 * test makes the shared test context current, uploads known texels or clears framebuffers, and
 * queues a save through ImageIO_cls. It then waits for the background writes with WaitAll and
 * reads the PNG back through the toolkit to check pixels. The texel helper puts the column in red
 * and the row in green, so row order and cropping can be read back from the file.
 */
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <GL/gl.h>

#include <vector>

#include "support/PngFixture.h"
#include "GRAPHIC/clsImageIO.h"
#include "support/TextureTestUtil.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLTexture.h"
#include "clsFrameMain.h"
#include "clsMain.h"
#include "support/GLTestContext.h"
#include "support/TestUtil.h"

namespace {

// ASSERT_TRUE in a void helper returns only from the helper, so the calling test goes on after a
// failed context check; the failure is still recorded.
void MakeCurrent()
{
    auto& gl = hvtest::GLTestContext::Get();
    ASSERT_TRUE(gl.IsOk());
    gl.MakeCurrent();
}

// RGBA texels (bottom row first): (x, row, 50, alpha).
std::vector<unsigned char> Texels(int w, int h, unsigned char alpha)
{
    // The size is computed in size_t so that w * h * 4 cannot overflow int.
    std::vector<unsigned char> v((size_t)w * h * 4);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            // Texel (x, r) starts at (r * w + x) * 4; with w = 37, r = 1 and x = 2 that is byte
            // 156.
            unsigned char* p = &v[((size_t)r * w + x) * 4];
            p[0] = (unsigned char)x;
            p[1] = (unsigned char)r;
            p[2] = 50;
            p[3] = alpha;
        }
    return v;
}

}  // namespace

TEST(ImageIO, SavesTexturesOfOddWidthsExactly)
{
    MakeCurrent();
    textest::EnsurePngHandler();
    hvtest::TempDir dir;
    // 37 pixels of 3 bytes make 111-byte rows, not a multiple of 4, so any row-alignment slip
    // would shear the picture and break the per-pixel checks.
    const int w = 37, h = 9;  // 111-byte RGB rows
    GLTexture_cls tex;
    auto texels = Texels(w, h, 255);
    tex.CopyFromDataRGBA(texels.data(), w, h);
    ImageIO_cls io;
    for (bool alpha : {false, true}) {
        SCOPED_TRACE(alpha);
        std::string path = dir.File(alpha ? "a.png" : "n.png");
        ASSERT_TRUE(io.SaveImageFromTexture(tex.mTexName, wxSize(w, h), path, alpha));
        // The save runs in the background; the file is only complete after WaitAll.
        io.WaitAll();
        EXPECT_TRUE(pngfix::PngCheckOk(path));
        wxImage image(path, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(image.IsOk());
        ASSERT_EQ(image.GetSize(), wxSize(w, h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(image.GetRed(x, y), x) << x << "," << y;
                // Texel row 0 is the bottom of the picture, so file row y holds texel row h - 1 -
                // y: with h = 9, the top file row has green 8.
                ASSERT_EQ(image.GetGreen(x, y), h - 1 - y) << x << "," << y;
            }
    }
    // Resized on the way: 16 x 8 from a 16 x 16 texture keeps rows 4 to 11.
    GLTexture_cls square;
    auto sq = Texels(16, 16, 255);
    square.CopyFromDataRGBA(sq.data(), 16, 16);
    std::string path = dir.File("wide.png");
    // The requested 16 x 8 output differs from the 16 x 16 texture, so the saver resizes: it keeps
    // the centred band of rows (16 - 8) / 2 = 4 to 11.
    ASSERT_TRUE(io.SaveImageFromTexture(square.mTexName, wxSize(16, 8), path, false));
    io.WaitAll();
    wxImage wide(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(wide.IsOk());
    EXPECT_EQ(wide.GetGreen(0, 0), 11);
    EXPECT_EQ(wide.GetGreen(0, 7), 4);
}

TEST(ImageIO, SavesStereoPairsInterleaved)
{
    MakeCurrent();
    textest::EnsurePngHandler();
    hvtest::TempDir dir;
    GLTexture_cls left, right;
    // The left eye is all 40 and the right all 200, each 8 x 4 RGBA.
    std::vector<unsigned char> l(8 * 4 * 4, 40), r(8 * 4 * 4, 200);
    left.CopyFromDataRGBA(l.data(), 8, 4);
    right.CopyFromDataRGBA(r.data(), 8, 4);
    ImageIO_cls io;
    std::string path = dir.File("stereo.png");
    ASSERT_TRUE(io.SaveImageFromTextureScanLine(left.mTexName, right.mTexName, wxSize(8, 4), path));
    io.WaitAll();
    wxImage image(path, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(image.IsOk());
    // File rows from the top alternate, starting with the right eye.
    const int eye[4] = {200, 40, 200, 40};
    for (int y = 0; y < 4; ++y) EXPECT_EQ(image.GetRed(3, y), eye[y]) << y;
    // Eyes of different sizes cannot be interleaved.
    GLTexture_cls other;
    std::vector<unsigned char> o(4 * 4 * 4, 1);
    other.CopyFromDataRGBA(o.data(), 4, 4);
    // An 8 x 4 eye paired with a 4 x 4 one is refused when the save is requested.
    EXPECT_FALSE(io.SaveImageFromTextureScanLine(left.mTexName, other.mTexName, wxSize(8, 4), path));
}

TEST(ImageIO, SavesFrameBuffersAndEyePairs)
{
    MakeCurrent();
    textest::EnsurePngHandler();
    textest::PreferenceScope pref;
    hvtest::TempDir dir;
    FBO_cls left(8, 8, nullptr, "left"), right(8, 8, nullptr, "right");
    const float colour[2][3] = {{1, 0, 0}, {0, 0, 1}};
    FBO_cls* eyes[2] = {&left, &right};
    for (int e = 0; e < 2; ++e) {
        eyes[e]->SetColorDepth(8);
        ASSERT_TRUE(eyes[e]->MakeFBO(true, false));
        ASSERT_TRUE(eyes[e]->Begin(false, false));
        // The left eye is cleared to red, the right to blue.
        glClearColor(colour[e][0], colour[e][1], colour[e][2], 1);
        glClear(GL_COLOR_BUFFER_BIT);
        eyes[e]->End();
    }
    ImageIO_cls io;
    std::string one = dir.File("frame.png"), pair = dir.File("pair.png");
    ASSERT_TRUE(io.SaveImageFromFBO(&left, wxSize(8, 8), one, false));
    ASSERT_TRUE(io.SaveImageFromFBOScanLine(eyes, wxSize(8, 8), pair));
    // A missing folder and a null FBO are both refused before WaitAll, so they are rejected when
    // the save is requested.
    EXPECT_FALSE(io.SaveImageFromFBO(&left, wxSize(8, 8), dir.File("missing/frame.png"), false));
    EXPECT_FALSE(io.SaveImageFromFBO(nullptr, wxSize(8, 8), one, false));
    io.WaitAll();
    wxImage frame(one, wxBITMAP_TYPE_PNG), rows(pair, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(frame.IsOk());
    ASSERT_TRUE(rows.IsOk());
    EXPECT_EQ(frame.GetRed(4, 4), 255);
    EXPECT_EQ(frame.GetBlue(4, 4), 0);
    // The rows of the pair alternate between the two eyes.
    EXPECT_NE(rows.GetRed(4, 0), rows.GetRed(4, 1));
    // One row comes from the red eye (255) and the other from the blue eye (red 0), so the two red
    // values sum to 255.
    EXPECT_EQ(rows.GetRed(4, 0) + rows.GetRed(4, 1), 255);
}

TEST(ImageIO, FailedWritesReachTheMainWindow)
{
    MakeCurrent();
    textest::EnsurePngHandler();
    hvtest::TempDir dir;
    Main_cls main;
    FrameMain_cls* frame = new FrameMain_cls("t", &main, 0, 0, 200, 100);
    frame->mbInitIdle = false;
    textest::LogScope log;
    ImageIO_cls io;
    unsigned char rgb[12] = {};
    unsigned short rgb16[12] = {};
    std::string noHandler = dir.File("x.unknownext");
    std::string noDir = dir.File("gone/y.png");
    // Both calls succeed here; the failures are found by the background write and reported
    // afterwards.
    EXPECT_TRUE(io.SaveFromData(rgb, wxSize(2, 2), noHandler, false));
    EXPECT_TRUE(io.SaveFromData16bit(rgb16, wxSize(2, 2), noDir, false));
    io.WaitAll();
    // Pending events are processed and the log flushed so the failure messages reach log.mLog
    // before the checks.
    wxTheApp->ProcessPendingEvents();
    wxLog::FlushActive();
    // Each with its reason.
    EXPECT_TRUE(log.mLog.Has(noHandler + "::Save Failed: no picture format for the name's extension"));
    EXPECT_TRUE(log.mLog.Has(noDir + "::Save Failed: the folder may not be written: " + wxSysErrorMsgStr(ENOENT)));
    frame->Destroy();
    delete frame;
}

TEST(ImageIO, PrepareViewportInfoKeepsDepthTerms)
{
    MakeCurrent();
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // For near 1 and far 11 the depth terms are -2 / (11 - 1) = -0.2 and -(11 + 1) / (11 - 1) =
    // -1.2.
    glOrtho(-1, 1, -1, 1, 1, 11);
    ImageIO_cls io;
    io.PrepareViewportInfo();
    EXPECT_FLOAT_EQ(io.mafProjectionDepth[0], -0.2f);
    EXPECT_FLOAT_EQ(io.mafProjectionDepth[1], -1.2f);
    // The pushed projection is restored so that later tests start with the same matrix state.
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
