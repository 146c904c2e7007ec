// The camera: its attributes and pose, and the angles, sizes and frame it gives the views.
#include <cmath>
#include <optional>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "SceneFixture.h"
#include "support/HookSwap.h"

namespace {

// The image output's size as the dispatcher reaches it.
class OutputStandIn : public ConfListContainer_cls {
public:
    // The constructor registers this instance as gsOutput, which is the pointer the hook installed
    // in SetUp returns. It defaults to 640 x 360 under the tag "ImageOutput".
    OutputStandIn()
    {
        mCConfList.SetTag("ImageOutput");
        mCConfList.Add(&mCWidth, "Width=", "640", "");
        mCConfList.Add(&mCHeight, "Height=", "360", "");
        gsOutput = this;
    }
    ~OutputStandIn() { gsOutput = nullptr; }
    ConfItemINT_cls mCWidth;
    ConfItemINT_cls mCHeight;
    static OutputStandIn* gsOutput;
};
OutputStandIn* OutputStandIn::gsOutput = nullptr;

class CameraTest : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        mSwap.emplace();
        // The lambda captures nothing and reads gsOutput on each call, so it always reaches the
        // fixture's current mOutput.
        mSwap->mHooks.mpImageOutputReceiver = []() -> ConfListContainer_cls* { return OutputStandIn::gsOutput; };
    }
    void TearDown() override
    {
        // The hook swap is undone before the scene fixture tears down, which is the reverse of
        // SetUp's order.
        mSwap.reset();
        SceneFixture::TearDown();
    }
    Camera_cls* Cam() { return static_cast<Camera_cls*>(Add("Camera_cls", "Camera")); }
    // Output sets the size the camera reads through the hook whenever its own geometry does not
    // overwrite it.
    void Output(int w, int h)
    {
        mOutput.mCWidth.SetBodyFromData(w);
        mOutput.mCHeight.SetBodyFromData(h);
    }
    OutputStandIn mOutput;
    std::optional<hvtest::HookSwap<ModelHooks_cls>> mSwap;
};

}  // namespace

TEST_F(CameraTest, NewCameraHasItsAttributesInOrderAndItsPose)
{
    Camera_cls* c = Cam();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mCType.GetBodySTR(), "0");
    wxArrayString names;
    // Each entry is written as class/name, in the order the attributes are stored.
    for (Attribute_cls* a : c->mLpCAttribute) names.Add(a->GetStrAttributeName() + "/" + a->GetStrName());
    EXPECT_EQ(wxJoin(names, ','), "CameraProp_cls/CameraProp,FocalBlurProp_cls/FocalBlurProp,StereoProp_cls/StereoProp");
    EXPECT_EQ(c->mpCFocalBlurProp->mpCStereo, c->mpCStereoProp);
    EXPECT_EQ(c->mpCCameraProp->mCConfList.mstrTag, "SceneObj::Camera::CameraProp");
    EXPECT_NE(c->mpCCameraProp->GetPCParamGroup("SizeOthoV"), nullptr);
    const std::vector<double> p = c->GetPCParamGroup("Position", "")->GetVInterpolatedValue(0.0, false, nullptr, false);
    const std::vector<double> r = c->GetPCParamGroup("RotationEuler", "")->GetVInterpolatedValue(0.0, false, nullptr, false);
    EXPECT_EQ(p, (std::vector<double>{-5, -5, 5}));
    EXPECT_EQ(r, (std::vector<double>{0, 35, 45}));
    EXPECT_FALSE(c->mbViewing);
}

TEST_F(CameraTest, AnglesAndSizesAcrossTheLongerSide)
{
    Camera_cls* c = Cam();
    Output(1920, 1080);
    // At 1920 x 1080 the width is the longer side. The 35° vertical angle widens to 2·atan(tan
    // 17.5° · 1920/1080) = 2·atan(0.5605) ≈ 58.544°.
    EXPECT_NEAR(c->GetAngleL(), 58.544, 1e-3);
    Output(480, 640);
    // At 480 x 640 the height is the longer side, so the vertical angle of 35° is returned
    // unchanged.
    EXPECT_FLOAT_EQ(c->GetAngleL(), 35.0f);
    // The camera's own size when it overwrites the output's.
    c->mpCCameraProp->mCOverwriteGeometry.SetBodyFromData(1);
    // With the overwrite flag set, the camera's own 640 x 480 applies, so SizeOrthoV 5 stretches
    // to 5 · 640/480 = 6.6667.
    EXPECT_NEAR(c->GetSizeOrthoL(), 6.6667, 1e-4);
    int w = 0, h = 0;
    c->GetSize(w, h);
    // Packing w and h into one number gives 640 and 480 → 640480, so a single check covers both.
    EXPECT_EQ(w * 1000 + h, 640480);
    c->mpCCameraProp->mCWidth.SetBodyFromData(480);
    c->mpCCameraProp->mCHeight.SetBodyFromData(640);
    EXPECT_FLOAT_EQ(c->GetSizeOrthoL(), 5.0f);
    EXPECT_EQ(c->GetVMinMax(0.0), (std::vector<double>{0.01, 100}));
}

TEST_F(CameraTest, PassepartoutFrameCapsTheAngleAt120Degrees)
{
    Camera_cls* c = Cam();
    c->mpCCameraProp->mCOverwriteGeometry.SetBodyFromData(1);  // 640 x 480
    ParamGroup_cls* angle = c->mpCCameraProp->GetPCParamGroup("AngleV");
    angle->SetInitValue(150, 0, 0, 0);
    std::vector<float> f = c->GetVPasspartoutInfo();
    // The 150° angle is capped at 120°, and f[1] is then about tan 60° ≈ 1.732.
    EXPECT_EQ(f[1], 1.7320473f);
    angle->SetInitValue(90, 0, 0, 0);
    f = c->GetVPasspartoutInfo();
    EXPECT_FLOAT_EQ(f[1], 0.9999987f);
    // The horizontal extent is the vertical one scaled by the 640/480 aspect.
    EXPECT_FLOAT_EQ(f[0], 640.0f / 480.0f * f[1]);
    // Camera types 1 through 6 get no frame and return {-1, -1}. Only the default type 0 gets one.
    for (int type = 1; type <= 6; ++type) {
        c->mCType.SetBodyFromData(type);
        EXPECT_EQ(c->GetVPasspartoutInfo(), (std::vector<float>{-1, -1})) << type;
    }
}
