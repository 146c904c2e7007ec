// Motion-blur and ensemble accumulation rendered for real and read back from the GPU.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <memory>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsFBO.h"
#include "TIME/DRAW/clsEnsembleCtrlDraw.h"
#include "TIME/DRAW/clsMotionBlurCtrlDraw.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "clsMain.h"
#include "support/GLTestContext.h"
#include "support/TestUtil.h"

namespace {

// Each test gets the shared GL context made current, a fresh Main_cls and a fresh class-provider
// singleton; blur and ens point into that singleton, so they are valid only between SetUp and
// TearDown.
class SampleAccum : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto& gl = hvtest::GLTestContext::Get();
        ASSERT_TRUE(gl.IsOk());
        gl.MakeCurrent();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        blur = ClassProvider_cls::GetPCBlurCtrl();
        ens = ClassProvider_cls::GetPCEnsembleCtrl();
        // Drains errors left by earlier GL work, so the GL_NO_ERROR check in TearDown reports only
        // what the test itself raised.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    void TearDown() override
    {
        // Clears the abort request that the ensemble test sets, before the singleton that hands
        // out the time controller is deleted.
        ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = false;
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        // Teardown runs in the reverse of SetUp's order: the singleton goes before Main_cls.
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    MotionBlurCtrlDraw_cls& BlurDraw() { return MotionBlurCtrlDraw_cls::Of(*blur); }
    EnsembleCtrlDraw_cls& EnsDraw() { return EnsembleCtrlDraw_cls::Of(*ens); }
    // A square frame buffer of the given colour depth; a failed MakeFBO is only a non-fatal
    // expectation, so the buffer is still returned and the test goes on.
    static std::unique_ptr<FBO_cls> MakeBuffer(int size, int depth)
    {
        auto f = std::make_unique<FBO_cls>(size, size, nullptr, "sample");
        f->SetColorDepth(depth);
        EXPECT_TRUE(f->MakeFBO(true, false));
        return f;
    }
    // Renders one "sample": a uniform grey v with full alpha.
    static void RenderGrey(FBO_cls& f, float v)
    {
        f.Begin(true, false);
        glClearColor(v, v, v, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        f.End();
    }
    // Reads through the read binding alone and sets it back to 0 afterwards, leaving the draw
    // binding as it was; GL_FLOAT puts 8- and 16-bit buffers on the same 0 to 1 scale.
    static std::vector<float> Pixel(FBO_cls& f, int x, int y)
    {
        std::vector<float> rgba(4);
        // Without it the software renderer now and then reads a frame buffer's previous
        // content when it was last drawn through the draw binding.
        glFinish();
        glBindFramebuffer(GL_READ_FRAMEBUFFER, f.mFramebuffer);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return rgba;
    }
    std::unique_ptr<Main_cls> mpMain;
    MotionBlurCtrl_cls* blur = nullptr;
    EnsembleCtrl_cls* ens = nullptr;
};

TEST_F(SampleAccum, BlurMeanOfTwoSamples)
{
    // With gamma the samples are raised to 2.2 before averaging and the mean is raised to 0.4545:
    // 0.2 and 0.6 give about 0.029 and 0.325, mean 0.177, back to about 0.455 against the plain
    // 0.4.
    struct Case {
        bool gamma;
        int depth;
        float expect;
    } cases[] = {
        {false, 16, 0.4f},
        {false, 8, 0.4f},
        {true, 16, std::pow((std::pow(0.2f, 2.2f) + std::pow(0.6f, 2.2f)) / 2.0f, 0.4545f)},
    };
    for (const Case& c : cases) {
        blur->mCUseGammaForBlur.SetBodyFromDataBOOL(c.gamma);
        blur->mCUseMotionBlur.SetBodyFromDataBOOL(true);
        blur->mCBlurQuality.SetBodyFromData(2);
        auto target = MakeBuffer(32, c.depth);
        const int n = blur->GetBlurSampleNum();
        ASSERT_EQ(n, 2);
        const float values[] = {0.2f, 0.6f};
        for (int b = 0; b < n; b++) {
            // The accumulation buffer is prepared once, before the first sample; BlurLoopEnd then
            // folds in each sample with the total count n.
            if (b == 0) BlurDraw().PrepareBuffer(target.get());
            blur->SetBlurStep(b);
            RenderGrey(*target, values[b]);
            BlurDraw().BlurLoopEnd(target.get(), n);
        }
        BlurDraw().FinishBlurLoop(target.get());
        EXPECT_EQ(blur->GetBlurStep(), 0);
        // Three quantisation steps for 8-bit colour (about 0.012), a far tighter 3e-3 for 16-bit.
        const float tol = c.depth == 8 ? 3.0f / 255 : 3e-3f;
        for (int xy : {0, 17, 31}) {
            std::vector<float> p = Pixel(*target, xy, xy);
            EXPECT_NEAR(p[0], c.expect, tol) << "gamma " << c.gamma << " depth " << c.depth;
            EXPECT_NEAR(p[2], c.expect, tol);
            EXPECT_NEAR(p[3], 1.0f, tol);
        }
        // The accumulation buffer is freed between cases, so the next colour depth starts with no
        // buffer.
        BlurDraw().ClearFBOBuffer();
        EXPECT_EQ(BlurDraw().mpCFBO, nullptr);
    }
}

TEST_F(SampleAccum, EnsembleMeanHalfSizeReuseAndAbort)
{
    ens->mCUseEnsemble.SetBodyFromDataBOOL(true);
    ens->mCUseGammaForEnsemble.SetBodyFromDataBOOL(false);
    ens->mCEnsembleSampleNum.SetBodyFromData(4);
    auto sample = MakeBuffer(32, 16);
    const float values[] = {0.1f, 0.3f, 0.5f, 0.9f};  // mean 0.45

    auto runLoop = [&](bool doubled) {
        const int n = ens->GetEnsembleSampleNum();
        for (int e = 0; e < n; e++) {
            if (e == 0) EnsDraw().PrepareBuffer(sample.get(), doubled);
            ens->SetEnsembleStep(e);
            RenderGrey(*sample, values[e]);
            // After the last sample, FinishEnsembleLoop leaves the mean in the sample buffer
            // itself, which is where the pixels are read from.
            EnsDraw().EnsembleLoopEnd(sample.get(), n, e, true);
        }
        EnsDraw().FinishEnsembleLoop(sample.get());
    };

    // Samples rendered at 32 are accumulated at 64 with the half flag.
    runLoop(true);
    ASSERT_NE(EnsDraw().mpCFBO, nullptr);
    // Twice the 32-pixel sample, from the half flag given to PrepareBuffer.
    EXPECT_EQ(EnsDraw().mpCFBO->mWidth, 64);
    EXPECT_NEAR(Pixel(*sample, 5, 9)[1], 0.45f, 3e-3f);
    EXPECT_EQ(ens->GetEnsembleStep(), 0);

    // A second paint of the same size reuses the built buffer.
    runLoop(false);
    // The first paint at 32 follows the one at 64; the buffer captured after the second is the one
    // the third must reuse.
    runLoop(false);
    const GLuint built = EnsDraw().mpCFBO->mFramebuffer;
    FBO_cls* const buffer = EnsDraw().mpCFBO;
    runLoop(false);
    EXPECT_EQ(EnsDraw().mpCFBO, buffer);
    EXPECT_EQ(EnsDraw().mpCFBO->mFramebuffer, built);
    EXPECT_EQ(EnsDraw().mpCFBO->mWidth, 32);
    EXPECT_NEAR(Pixel(*sample, 31, 0)[0], 0.45f, 3e-3f);

    // With an abort requested the sample keeps its last rendered image.
    ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = true;
    runLoop(false);
    // 0.9 is the fourth sample's own grey, not the 0.45 mean.
    EXPECT_NEAR(Pixel(*sample, 5, 5)[0], 0.9f, 3e-3f);
}

// A square moving right over four blur steps smears into a ramp of partial coverage.
TEST_F(SampleAccum, MovingSquareSmears)
{
    blur->mCUseMotionBlur.SetBodyFromDataBOOL(true);
    blur->mCUseGammaForBlur.SetBodyFromDataBOOL(false);
    blur->mCBlurQuality.SetBodyFromData(4);
    const int size = 64;
    auto target = MakeBuffer(size, 16);
    const int n = blur->GetBlurSampleNum();
    for (int b = 0; b < n; b++) {
        if (b == 0) BlurDraw().PrepareBuffer(target.get());
        blur->SetBlurStep(b);
        target->Begin(true, false);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // The 16-pixel square starts at x = 8, 16, 24, 32 for steps 0 to 3, on rows 24 to 39:
        // column 10 is covered only by step 0 (0.25), columns 18, 26 and 30 by two steps (0.5),
        // column 45 only by step 3 (0.25), and column 50 and row 10 by none.
        glScissor(8 + 8 * b, 24, 16, 16);  // the square at this blur step's time
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        target->End();
        BlurDraw().BlurLoopEnd(target.get(), n);
    }
    BlurDraw().FinishBlurLoop(target.get());

    // Columns covered by 1, 2 and 4 of the 4 samples.
    EXPECT_NEAR(Pixel(*target, 10, 30)[0], 0.25f, 3e-3f);
    EXPECT_NEAR(Pixel(*target, 18, 30)[0], 0.5f, 3e-3f);
    EXPECT_NEAR(Pixel(*target, 30, 30)[0], 0.5f, 3e-3f);
    EXPECT_NEAR(Pixel(*target, 26, 30)[0], 0.5f, 3e-3f);
    EXPECT_NEAR(Pixel(*target, 45, 30)[0], 0.25f, 3e-3f);
    EXPECT_NEAR(Pixel(*target, 50, 30)[0], 0.0f, 3e-3f);
    EXPECT_NEAR(Pixel(*target, 30, 10)[0], 0.0f, 3e-3f);

    hvtest::TempDir dir;
    glFinish();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->mFramebuffer);
    // Reads the whole buffer as bytes for the PNG; setting HV_KEEP_PNG to a path writes a second
    // copy there, outside the temporary directory.
    std::vector<unsigned char> rgba = hvtest::ReadPixelsRGBA(0, 0, size, size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EXPECT_TRUE(hvtest::SaveRGBAPng(dir.File("blur.png"), rgba, size, size));
    if (const char* keep = getenv("HV_KEEP_PNG")) {
        hvtest::SaveRGBAPng(keep, rgba, size, size);
    }
}

}  // namespace
