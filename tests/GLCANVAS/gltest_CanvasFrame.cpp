#include <gtest/gtest.h>

#include <GL/gl.h>

#include "GLCANVAS/ViewTestFrame.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "MYGL/clsFBO.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "support/LogCapture.h"

namespace {

using canvastest::Image;

class CanvasFrame : public canvastest::ViewFixture {};

// The main frame's gauge as the frame loop reports it, caught through the main link.
struct GaugeProbe {
    static std::vector<wxString>& Messages()
    {
        static std::vector<wxString> m;
        return m;
    }
    static std::vector<std::pair<int, bool>>& Percents()
    {
        static std::vector<std::pair<int, bool>> p;
        return p;
    }
    GaugeProbe()
    {
        Messages().clear();
        Percents().clear();
        mOld = ClassProvider_cls::GetMainLink();
        if (mOld) mLink = *mOld;
        mLink.mpSetGauge = [](int percent, bool force) { Percents().push_back({percent, force}); };
        mLink.mpSetGaugeMessage = [](const wxString& text) { Messages().push_back(text); };
        ClassProvider_cls::SetMainLink(&mLink);
    }
    ~GaugeProbe() { ClassProvider_cls::SetMainLink(mOld); }
    MainLink_cls mLink;
    const MainLink_cls* mOld = nullptr;
};

}  // namespace

TEST_F(CanvasFrame, FirstPaintRendersTheBackgroundAndTheGrid)
{
    GaugeProbe gauge;
    ASSERT_TRUE(Render());
    Image img = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("canvas_first_frame.png", img);
    EXPECT_EQ(img.w, 256);
    // Seen from (0, 0, 10) down -Z the grid's middle lines cross in the middle of the image.
    const unsigned char* bg = img.AtF(0.53, 0.47);
    EXPECT_EQ(bg[0], 0);
    EXPECT_EQ(bg[1], 0);
    EXPECT_EQ(bg[2], 51);
    EXPECT_EQ(bg[3], 255);
    const unsigned char* line = img.At(img.w / 2, img.h / 2 + 20);
    EXPECT_GT(line[0] + line[1] + line[2], 3 * 51) << "grid line through the middle";
    // A plain frame reports no progress while it renders, and 100 at the end.
    EXPECT_TRUE(gauge.Messages().empty());
    ASSERT_FALSE(gauge.Percents().empty());
    EXPECT_EQ(gauge.Percents().back(), std::make_pair(100, true));

    // With the transparent background type the background's alpha is 0.
    ClassProvider_cls::GetPCColorProvider()->mCGLBGAlphaType.SetBodyFromData(1);
    ASSERT_TRUE(Render());
    img = Read(mpCanvas->mpCFBORenderOut);
    EXPECT_EQ(img.AtF(0.53, 0.47)[3], 0);
    EXPECT_EQ(img.AtF(0.53, 0.47)[2], 51);
}

TEST(CanvasProgress, PercentAndGaugeText)
{
    const struct {
        int part, shadow, ensemble, parts, steps, samples, percent;
    } cases[] = {{0, 0, 0, 1, 1, 1, 0},   {0, 0, 3, 1, 1, 4, 75},  {1, 2, 3, 3, 4, 5, 55},
                 {2, 3, 4, 3, 4, 5, 98},  {5, 0, 0, 6, 1, 1, 83}, {0, 1, 0, 1, 3, 12, 33}};
    for (const auto& c : cases) {
        StructDrawLoopIndex index;
        index.part = c.part;
        index.shadow = c.shadow;
        index.ensemble = c.ensemble;
        EXPECT_EQ(GLCanvas_cls::GetPercent(index, c.parts, c.steps, c.samples), c.percent)
            << c.part << " " << c.shadow << " " << c.ensemble;
    }
    StructDrawLoopIndex index;
    index.ensemble = 3;
    EXPECT_EQ(GLCanvas_cls::GetStrGauge(index), "st=0:comp=0:SB=0:en=3:fbo=0");
    index.eye = 1;
    index.composite = 1;
    index.shadow = 2;
    index.part = 4;
    EXPECT_EQ(GLCanvas_cls::GetStrGauge(index), "st=1:comp=1:SB=2:en=3:fbo=4");
}

TEST_F(CanvasFrame, EnsembleFrameReportsEachSample)
{
    EnsembleCtrl_cls* ens = ClassProvider_cls::GetPCEnsembleCtrl();
    ens->mCUseEnsemble.SetBodyFromData(1);
    ens->mCEnsembleSampleNum.SetBodyFromData(4);
    GaugeProbe gauge;
    ASSERT_TRUE(Render());
    ASSERT_EQ(gauge.Messages().size(), 4u);
    EXPECT_EQ(gauge.Messages()[3], "st=0:comp=0:SB=0:en=3:fbo=0");
    EXPECT_EQ(gauge.Percents()[3], std::make_pair(75, false));
    EXPECT_EQ(gauge.Percents().back(), std::make_pair(100, true));
}

TEST_F(CanvasFrame, APaintDuringAPaintOnlyLogsDrawing)
{
    ASSERT_TRUE(Render());
    hvtest::LogCapture log;
    mpCanvas->mbPainting = true;
    mpCanvas->RefreshEX();
    mpCanvas->Update();
    wtest::Pump(200);
    EXPECT_TRUE(mpCanvas->mbRequestRedraw) << "nothing was rendered";
    ASSERT_GE(log.mMessages.size(), 2u);
    EXPECT_EQ(log.mMessages[0], "Drawing");
    EXPECT_EQ(log.mMessages[1], "\n");
    mpCanvas->mbPainting = false;
}

TEST_F(CanvasFrame, OrthographicViewSeesBehindTheEye)
{
    // The eye stands 3 before the grid looking away from it; the pivot lies 10 further on.
    mpView->mCViewPos.SetBodyFromData("0 0 -3");
    mpView->mCPivotPos.SetBodyFromData("0 0 -13");
    mpView->mCWideCameraType.SetBodyFromData(1);
    ASSERT_TRUE(Render());
    EXPECT_TRUE(mpCanvas->mbOrtho);
    Image img = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("canvas_ortho_behind.png", img);
    auto gridPixels = [](const Image& image) {
        int n = 0;
        for (int y = 0; y < image.h; ++y)
            for (int x = 0; x < image.w; ++x) n += image.At(x, y)[0] > 40;
        return n;
    };
    EXPECT_GT(gridPixels(img), 2 * img.w) << "the grid 3 behind the eye is drawn: near is minus far";

    mpView->mCWideCameraType.SetBodyFromData(0);
    ASSERT_TRUE(Render());
    img = Read(mpCanvas->mpCFBORenderOut);
    EXPECT_EQ(gridPixels(img), 0) << "a perspective view does not";
}
