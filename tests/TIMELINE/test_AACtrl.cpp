// The displayed range and the shared drag state of a timeline, against the registry's clock.
#include <gtest/gtest.h>

#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsAACtrl.h"
#include "support/RegistryFixture.h"

namespace {

class AACtrlTest : public RegistryFixture {
protected:
    void SetUp() override
    {
        RegistryFixture::SetUp();
        time = ClassProvider_cls::GetPCTimeCtrl();
        time->mCFrameMax.SetBodyFromData((long long)100);
        aa.mCAAMin.SetBodyFromData((long long)0);
        aa.mCAAMax.SetBodyFromData((long long)100);
    }
    void Range(int lo, int hi)
    {
        aa.mCAAMin.SetBodyFromData((long long)lo);
        aa.mCAAMax.SetBodyFromData((long long)hi);
    }
    std::pair<int, int> Shown() const { return {aa.GetAAMin(), aa.GetAAMax()}; }
    TimeCtrl_cls* time = nullptr;
    AACtrl_cls aa;
};

TEST_F(AACtrlTest, ZoomHalvesAndDoublesAroundTheCurrentFrame)
{
    time->mCFrameCurrent.SetBodyFromData((long long)40);
    aa.ExpandAA(true);
    EXPECT_EQ(Shown(), std::make_pair(20, 70));
    aa.ExpandAA(false);
    EXPECT_EQ(Shown(), std::make_pair(0, 100));
    aa.ExpandAA(false);  // -40 to 160, clamped to the scene
    EXPECT_EQ(Shown(), std::make_pair(0, 100));
    for (int i = 0; i < 20; ++i) aa.ExpandAA(true);
    EXPECT_EQ(Shown(), std::make_pair(39, 41));  // 40 to 40 would be no range: it stays

    time->mCFrameCurrent.SetBodyFromData((long long)0);
    Range(0, 2);
    aa.ExpandAA(true);
    EXPECT_EQ(Shown(), std::make_pair(0, 2));

    // The colour-curve editor's steps: 1024 in place of the scene, the centre given.
    Range(0, 1024);
    aa.ExpandAAForColor(true, 512);
    EXPECT_EQ(Shown(), std::make_pair(256, 768));
    aa.ExpandAAForColor(false, 512);
    EXPECT_EQ(Shown(), std::make_pair(0, 1024));
}

TEST_F(AACtrlTest, RegionSplitsAtTheIntegerCentre)
{
    Range(3, 10);
    aa.SetRegion(0);
    EXPECT_EQ(aa.miRegionLow, 3);
    EXPECT_EQ(aa.miRegionHigh, 4);
    time->mCWAMin.SetBodyFromData((long long)20);
    time->mCWAMax.SetBodyFromData((long long)31);
    aa.SetRegion(2);
    EXPECT_EQ(aa.miRegionLow, 5);
    EXPECT_EQ(aa.miRegionHigh, 6);
    aa.SetRegion(1);  // other kinds change nothing
    EXPECT_EQ(aa.miRegionLow, 5);
}

TEST_F(AACtrlTest, ReadersShowTheDragOnlyForTheirOwnMode)
{
    time->mCFrameCurrent.SetBodyFromData((long long)40);
    time->mCWAMin.SetBodyFromData((long long)20);
    time->mCWAMax.SetBodyFromData((long long)30);
    aa.mdDraggingNT = 0.5;
    struct Case {
        int mode;
        double time, waMin, waMax, region;
    } cases[] = {
        {AA_DRAG_NONE, 0.4, 0.2, 0.3, 0.25},
        {AA_DRAG_SLIDER, 0.5, 0.2, 0.3, 0.25},
        {AA_DRAG_WA_MIN, 0.4, 0.5, 0.3, 0.4},   // centre with the model's end, floored to a frame
        {AA_DRAG_WA_MAX, 0.4, 0.2, 0.5, 0.35},
        {AA_DRAG_WA_REGION, 0.4, 0.45, 0.56, 0.5},  // 5 below and 6 above the dragged centre
        {AA_DRAG_SLIDER_EDITOR, 0.4, 0.2, 0.3, 0.25},  // the rest keeps the model's time
    };
    aa.miRegionLow = 5;
    aa.miRegionHigh = 6;
    for (const Case& c : cases) {
        aa.miDragMode = c.mode;
        EXPECT_DOUBLE_EQ(aa.GetTimeNormalized(), c.time) << c.mode;
        EXPECT_NEAR(aa.GetWAMinNormalized(), c.waMin, 1e-12) << c.mode;
        EXPECT_NEAR(aa.GetWAMaxNormalized(), c.waMax, 1e-12) << c.mode;
        EXPECT_NEAR(aa.GetWARegionNormalizedQ(), c.region, 1e-6) << c.mode;
    }
    // A scene without frames: the dragged region keeps its time, nothing is divided by 0.
    time->mCFrameMax.SetBodyFromData((long long)0);
    aa.miDragMode = AA_DRAG_WA_REGION;
    EXPECT_DOUBLE_EQ(aa.GetWAMinNormalized(), 0.5);
}

}  // namespace
