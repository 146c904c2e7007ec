/*
 * Checks image composing and stereo merging on the GPU. Each test fills offscreen buffers with
 * flat colours, passes them through ImageComposer_cls or Stereogram_cls, reads the result back and
 * checks single pixels by channel value or colour name. Filled builds every input and most
 * outputs. The eye type passed to MergeStereogram selects the merge mode. The composer test
 * depends on storing the time controller's interpolation factor before OverlapBuffer is called.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>

#include "GLCANVAS/clsImageComposer.h"
#include "GLCANVAS/clsStereogram.h"
#include "MYGL/clsFBO.h"
#include "TIME/clsTimeCtrl.h"
#include "GLCANVAS/CanvasTestUtil.h"
#include "support/GLRegistryFixture.h"

namespace {

using canvastest::Image;

class StereoGL : public GLRegistryFixture {
protected:

    // A built buffer filled with one colour.
    static std::unique_ptr<FBO_cls> Filled(int w, int h, float r, float g, float b, float a = 1)
    {
        auto fbo = std::make_unique<FBO_cls>(w, h, nullptr, "");
        fbo->SetColorDepth(8);
        // The buffer must be built before Begin, or the clear below has nothing to draw into; a
        // failed build is reported but the buffer is still returned.
        EXPECT_TRUE(fbo->MakeFBO(true, false));
        fbo->Begin(true, false);
        // Clearing between Begin and End fills every pixel with the colour, alpha included, so a
        // later read at any coordinate sees it.
        glClearColor(r, g, b, a);
        glClear(GL_COLOR_BUFFER_BIT);
        fbo->End();
        return fbo;
    }
};

}  // namespace

TEST_F(StereoGL, CompositeMixesTheTwoRenderingsByTheStoredFactor)
{
    ImageComposer_cls* composer = ClassProvider_cls::GetPCImageComposer();
    ASSERT_NE(composer, nullptr);
    const struct {
        double factor;
        int red, blue;
    } cases[] = {{0.0, 255, 0}, {1.0, 0, 255}, {0.25, 191, 64}};
    for (const auto& c : cases) {
        // New buffers for each case, so no pixels carry over from the previous factor.
        auto rendering0 = Filled(32, 32, 1, 0, 0);
        auto composite = Filled(32, 32, 0, 0, 0, 0);
        // The composite starts as transparent black and receives rendering 0. The factor is stored
        // before OverlapBuffer so the mix uses this case's value.
        composer->StoreInBuffer(composite.get(), rendering0.get());
        auto target = Filled(32, 32, 0, 0, 1);  // rendering 1
        ClassProvider_cls::GetPCTimeCtrl()->StoreInterpFactorForComposit(c.factor);
        composer->OverlapBuffer(target.get(), composite.get());
        Image img = canvastest::ReadFBO(target.get());
        EXPECT_NEAR(img.At(16, 16)[0], c.red, 2) << c.factor;
        EXPECT_NEAR(img.At(16, 16)[2], c.blue, 2) << c.factor;
    }
}

TEST_F(StereoGL, AnaglyphsTakeEachEyeThroughItsColourMask)
{
    Stereogram_cls* stereo = ClassProvider_cls::GetPCStereogram();
    ASSERT_NE(stereo, nullptr);
    const struct {
        int eyeType;
        bool whiteEye0;
        char colour;
    } cases[] = {{4, true, 'r'}, {4, false, 'c'}, {5, true, 'y'}, {5, false, 'b'}};
    for (const auto& c : cases) {
        auto white = Filled(32, 32, 1, 1, 1);
        auto black = Filled(32, 32, 0, 0, 0);
        FBO_cls* eyes[2] = {c.whiteEye0 ? white.get() : black.get(), c.whiteEye0 ? black.get() : white.get()};
        auto output = Filled(32, 32, 0.5f, 0.5f, 0.5f);
        stereo->MergeStereogram(eyes, output.get(), c.eyeType);
        Image img = canvastest::ReadFBO(output.get());
        EXPECT_EQ(canvastest::ColourName(img.At(10, 10)), c.colour) << c.eyeType << " " << c.whiteEye0;
        EXPECT_EQ(img.At(10, 10)[3], 255);
    }
    // Both eyes white: the two masks together give white.
    auto white0 = Filled(32, 32, 1, 1, 1);
    auto white1 = Filled(32, 32, 1, 1, 1);
    FBO_cls* eyes[2] = {white0.get(), white1.get()};
    auto output = Filled(32, 32, 0, 0, 0);
    stereo->MergeStereogram(eyes, output.get(), 4);
    EXPECT_EQ(canvastest::ColourName(canvastest::ReadFBO(output.get()).At(5, 5)), 'w');
}

TEST_F(StereoGL, SideBySideSqueezesEachEyeIntoHalfTheWidth)
{
    Stereogram_cls* stereo = ClassProvider_cls::GetPCStereogram();
    auto red = Filled(63, 63, 1, 0, 0);
    auto green = Filled(63, 63, 0, 1, 0);
    FBO_cls* eyes[2] = {red.get(), green.get()};
    auto output = Filled(63, 63, 0, 0, 1);
    stereo->MergeStereogram(eyes, output.get(), 6);
    Image img = canvastest::ReadFBO(output.get());
    // 63 / 2 = 31: eye 0 covers columns 0..30, eye 1 starts at 31; the odd last column keeps
    // the cleared colour.
    EXPECT_EQ(canvastest::ColourName(img.At(0, 30)), 'r');
    EXPECT_EQ(canvastest::ColourName(img.At(30, 30)), 'r');
    EXPECT_EQ(canvastest::ColourName(img.At(31, 30)), 'g');
    EXPECT_EQ(canvastest::ColourName(img.At(61, 30)), 'g');
    EXPECT_EQ(img.At(62, 30)[1], 0);
}

TEST_F(StereoGL, QuadBufferingLeavesTheClearedImage)
{
    Stereogram_cls* stereo = ClassProvider_cls::GetPCStereogram();
    auto red = Filled(16, 16, 1, 0, 0);
    auto green = Filled(16, 16, 0, 1, 0);
    FBO_cls* eyes[2] = {red.get(), green.get()};
    auto output = Filled(16, 16, 1, 1, 1);
    stereo->MergeStereogram(eyes, output.get(), 7);
    Image img = canvastest::ReadFBO(output.get());
    // All four channels, alpha too, read zero even though the output started white.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(img.At(8, 8)[i], 0) << i;
}

TEST_F(StereoGL, LineInterlacingPutsEyeOneOnEvenRows)
{
    Stereogram_cls* stereo = ClassProvider_cls::GetPCStereogram();
    for (int h : {32, 33}) {
        auto red = Filled(64, 64, 1, 0, 0);
        auto green = Filled(64, 64, 0, 1, 0);
        FBO_cls* eyes[2] = {red.get(), green.get()};
        // The screen is smaller than the 64 × 64 eyes; height 33 checks an odd row count.
        FBO_cls screen(40, h, nullptr, "");
        ASSERT_TRUE(screen.MakeFBO(true, false));
        screen.Begin(true, false);
        stereo->DrawScanLineOnScreen(eyes, 40, h, 1, 0);
        screen.End();
        Image img = canvastest::ReadFBO(&screen);
        canvastest::Keep(h == 32 ? "stereo_interlaced.png" : "stereo_interlaced_odd.png", img);
        // Even rows, starting at row 0, come from eye 1 (green) and odd rows from eye 0 (red), at
        // both heights.
        for (int y = 0; y < h; ++y)
            EXPECT_EQ(canvastest::ColourName(img.At(20, y)), y % 2 == 0 ? 'g' : 'r') << "row " << y << " of " << h;
    }
}
