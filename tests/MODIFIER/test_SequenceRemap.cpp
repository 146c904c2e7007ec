/*
 * Checks how the sequence remap modifier turns the first value of its remap group into a frame and
 * an interpolation factor under its clamp and repeat switches. It also checks that switching the
 * modifier off hands back the caller's own frame and factor.
 */
#include <gtest/gtest.h>

#include "MODIFIER/clsSequenceRemap.h"
#include "PARAMETER/clsParamGroup.h"

namespace {

TEST(SequenceRemap, FrameAndFactorFromTheRemapValue)
{
    SequenceRemap_cls remap("SequenceRemap", "Obj");
    EXPECT_EQ(remap.mCConfList.mstrTag, "SceneObj::Obj::SequenceRemap");
    ParamGroup_cls* g = remap.GetPCRemapGroup();
    ASSERT_NE(g, nullptr);

    // Each row gives the remap value, the clamp and repeat switches, the frame count, and the
    // expected frame and factor. For example, 23.25 with repeat and count 10 wraps 23 to frame 3
    // and keeps 0.25. 12.5 with clamp stops at frame 9 but keeps 0.5. 2.99999995 lands close
    // enough to 3 to give frame 3 with factor 0. With count -1, clamp only lifts -2 to 0.
    struct {
        double value;
        bool clamp, repeat;
        int count;
        int frame;
        double factor;
    } cases[] = {
        {0, true, false, 10, 0, 0},          {2.99999995, true, false, 10, 3, 0},
        {2.9999998, true, false, 10, 2, 0.9999998},
        {10, true, false, 10, 9, 0},         {12.5, true, false, 10, 9, 0.5},
        {-0.5, true, false, 10, 0, 0.5},     {10, false, true, 10, 0, 0},
        {23.25, true, true, 10, 3, 0.25},    {-1, false, true, 10, -1, 0},
        {-1, true, true, 10, 0, 0},          {15, false, false, 10, 15, 0},
        {3, true, false, 0, 0, 0},           {3, false, true, 0, 0, 0},
        {5.5, true, false, -1, 5, 0.5},      {-2, true, false, -1, 0, 0},
    };
    for (auto& c : cases) {
        g->SetInitValue(c.value, 0, 0, 0);
        remap.mCClamp.SetBodyFromDataBOOL(c.clamp);
        remap.mCRepeat.SetBodyFromDataBOOL(c.repeat);
        // While the modifier is valid, the caller's frame 77 plays no part in the result.
        EXPECT_EQ(remap.GetRemappedFrame(0.3, 77, c.count), c.frame) << c.value << " count " << c.count;
        EXPECT_NEAR(remap.GetInterpFactor(0.3, 0, 0.4), c.factor, 1e-9) << c.value;
    }

    // Switched off, callers see their own frame and factor.
    remap.mCValidity.SetBodyFromDataBOOL(false);
    EXPECT_EQ(remap.GetRemappedFrame(0.3, 77, 10), 77);
    EXPECT_DOUBLE_EQ(remap.GetInterpFactor(0.3, 0, 0.4), 0.4);
}

}  // namespace
