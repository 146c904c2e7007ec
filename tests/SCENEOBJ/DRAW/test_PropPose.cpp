// Stereo eyes and depth-of-field samples moved on a camera pose.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "CORE/clsClassProvider.h"
#include "CORE/clsHalton.h"
#include "MYGL/clsPosition.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DRAW/clsFocalBlurPropDraw.h"
#include "SCENEOBJ/DRAW/clsStereoPropDraw.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "SCENEOBJ/clsStereoProp.h"

namespace {

// A camera at (0, 0, 10) looking down -z: right is +x, top is +y.
PositionAndDirection_cls Pose()
{
    PositionAndDirection_cls pose;
    pose.mPosition = Position_cls(0, 0, 10);
    pose.mDirection = Direction_cls(0, 0, -1, 0, 1, 0, 1, 0, 0);
    return pose;
}

// Only the target direction is compared, within 1e-9, while positions must match exactly; the top
// and right vectors are not checked.
bool Same(const PositionAndDirection_cls& a, const PositionAndDirection_cls& b)
{
    for (int i = 0; i < 3; i++) {
        if (std::fabs(a.mDirection.mTarget[i] - b.mDirection.mTarget[i]) > 1e-9) return false;
    }
    return a.mPosition.x == b.mPosition.x && a.mPosition.y == b.mPosition.y && a.mPosition.z == b.mPosition.z;
}

// Each test gets its own Halton_cls installed as GpCHalton, and TearDown puts the previous pointer
// back so that later tests see the global unchanged.
class PropPose : public ::testing::Test {
protected:
    void SetUp() override
    {
        mOldHalton = GpCHalton;
        GpCHalton = &mHalton;
    }
    void TearDown() override { GpCHalton = mOldHalton; }
    Halton_cls mHalton;
    Halton_cls* mOldHalton = nullptr;
    StereoProp_cls mStereo{"Cam", "StereoProp_cls"};
    // mBlur is built with a pointer to mStereo, so mStereo must stay declared above it: members
    // are constructed in declaration order.
    FocalBlurProp_cls mBlur{"Cam", "FocalBlurProp_cls", &mStereo};
};

TEST_F(PropPose, BlurSamplesMoveTheEyeAndAimAtTheFocalPoint)
{
    PositionAndDirection_cls pose = Pose();
    FocalBlurPropDraw_cls::BlurRotate(mBlur, pose, 3, 0.0);
    EXPECT_TRUE(Same(pose, Pose()));  // switched off
    // Blur starts switched off, so the call above leaves the pose alone; "1" switches it on.
    mBlur.mCFocalBlur.SetBodyFromData("1");
    FocalBlurPropDraw_cls::BlurRotate(mBlur, pose, 0, 0.0);
    EXPECT_TRUE(Same(pose, Pose()));  // sample 0 is the unmoved camera

    PositionAndDirection_cls one = Pose(), again = Pose();
    FocalBlurPropDraw_cls::BlurRotate(mBlur, one, 1, 0.0);
    // The test expects sample index 257 to give the same pose as index 1, and that pose to differ
    // from the unmoved camera.
    FocalBlurPropDraw_cls::BlurRotate(mBlur, again, 257, 0.0);
    EXPECT_TRUE(Same(one, again));
    EXPECT_FALSE(Same(one, Pose()));
    // The moved eye still looks at the point 10 units ahead of the unmoved one.
    const double* d = one.mDirection.mTarget;
    // s is the step along the moved view line from the moved eye to the plane z = 0, which holds
    // the point 10 units ahead of the pose at (0, 0, 10).
    const double s = (0 - one.mPosition.z) / d[2];
    EXPECT_NEAR(one.mPosition.x + s * d[0], 0.0, 2e-3);
    EXPECT_NEAR(one.mPosition.y + s * d[1], 0.0, 2e-3);
    // Every offset stays inside the aperture.
    EXPECT_LE(std::fabs(one.mPosition.x), 0.15 + 1e-6);
    EXPECT_LE(std::fabs(one.mPosition.y), 0.15 + 1e-6);

    // A Size of 0 leaves no room for an offset, so even a nonzero sample must keep the pose.
    mBlur.GetPCParamGroup("Size")->SetInitValue(0, 0, 0, 0);
    PositionAndDirection_cls none = Pose();
    FocalBlurPropDraw_cls::BlurRotate(mBlur, none, 5, 0.0);
    EXPECT_TRUE(Same(none, Pose()));
}

TEST_F(PropPose, ZeroFocalDistanceMovesButNeverTurnsIntoNaN)
{
    mBlur.mCFocalBlur.SetBodyFromData("1");
    // With Distance 0 the test expects a moved eye that still looks straight down -z, with every
    // target component finite.
    mBlur.GetPCParamGroup("Distance")->SetInitValue(0, 0, 0, 0);
    PositionAndDirection_cls pose = Pose();
    FocalBlurPropDraw_cls::BlurRotate(mBlur, pose, 2, 0.0);
    for (double v : pose.mDirection.mTarget) EXPECT_TRUE(std::isfinite(v));
    EXPECT_DOUBLE_EQ(pose.mDirection.mTarget[2], -1.0);
    EXPECT_NE(pose.mPosition.x, 0.0);
}

TEST_F(PropPose, StereoEyesShiftAndToeIn)
{
    // With eye type "3", eye 0 sits at -0.05 on the right axis, eye 1 at +0.05 and eye 2 in the
    // middle. Eye types "1" and "2" move eyes 1 and 0 to the other side. Only stereo type "2"
    // turns the target.
    struct Case {
        const char* stereoType;
        const char* eyeType;
        int eye;
        double x;       // eye position along the right vector
        bool turned;    // toe-in turn
    } cases[] = {
        {"1", "3", 0, -0.05, false}, {"1", "3", 1, 0.05, false}, {"1", "3", 2, 0.0, false},
        {"1", "1", 1, -0.05, false}, {"1", "2", 0, 0.05, false}, {"2", "3", 0, -0.05, true},
    };
    for (const Case& c : cases) {
        mStereo.mCStereoType.SetBodyFromData(c.stereoType);
        mStereo.mCEyeType.SetBodyFromData(c.eyeType);
        PositionAndDirection_cls pose = Pose();
        StereoPropDraw_cls::StereoRotate(mStereo, pose, c.eye, 0.0);
        EXPECT_NEAR(pose.mPosition.x, c.x, 1e-7) << c.stereoType << c.eyeType << c.eye;
        EXPECT_EQ(std::fabs(pose.mDirection.mTarget[0]) > 1e-6, c.turned) << c.stereoType << c.eyeType << c.eye;
    }
    // The left toe-in eye turns toward +right, inward.
    mStereo.mCStereoType.SetBodyFromData("2");
    mStereo.mCEyeType.SetBodyFromData("3");
    PositionAndDirection_cls left = Pose();
    StereoPropDraw_cls::StereoRotate(mStereo, left, 0, 0.0);
    EXPECT_GT(left.mDirection.mTarget[0], 0.0);
    // Toe-in with a toe angle of 0 shifts without turning.
    mStereo.mCToeAngle.SetBodyFromData("0");
    PositionAndDirection_cls flat = Pose();
    StereoPropDraw_cls::StereoRotate(mStereo, flat, 1, 0.0);
    EXPECT_NEAR(flat.mPosition.x, 0.05, 1e-7);
    EXPECT_DOUBLE_EQ(flat.mDirection.mTarget[0], 0.0);
}

}  // namespace
