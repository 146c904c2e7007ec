// Object modifiers seen through a real 3D view: a box drawn on a 3 x 3 grid of copies, and a
// camera that keeps a moving sphere in the middle of the picture.
#include <gtest/gtest.h>

#include "GLCANVAS/ViewTestFrame.h"
#include "MODIFIER/clsArrayCopy.h"
#include "MODIFIER/clsTracking.h"
#include "PARAMETER/ParamTestKeys.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "TIME/clsTimeCtrl.h"

namespace {

using canvastest::Image;

class ModifierViews : public canvastest::ViewFixture {
protected:
    SceneObj_cls* AddPrimitive(const char* type, const char* name, double y, double z, double scale)
    {
        ReadText(wxString("SceneObjCtrl::New::Primitive_cls::") + type + "::" + name + "\n");
        SceneObj_cls* o = ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName(name);
        if (!o) return nullptr;
        o->GetPCParamGroup("Position", "")->SetInitValue(0, y, z, 0);
        o->GetPCParamGroup("Scale", "")->SetInitValue(scale, scale, scale, 0);
        return o;
    }
    // Whether the picture at (fx, fy) differs from the background.
    static bool Lit(const Image& img, double fx, double fy)
    {
        const unsigned char* p = img.AtF(fx, fy);
        const unsigned char* bg = img.AtF(0.02, 0.02);
        return std::abs(p[0] - bg[0]) + std::abs(p[1] - bg[1]) + std::abs(p[2] - bg[2]) > 30;
    }
};

TEST_F(ModifierViews, ABoxOnAThreeByThreeGrid)
{
    ASSERT_NE(FollowNewCamera(), nullptr);
    SceneObj_cls* box = AddPrimitive("Box", "Cube", 0, 0, 0.4);
    ASSERT_NE(box, nullptr);
    ReadText("SceneObjCtrl::Obj::Cube::New::Modifier::ArrayCopy_cls::ArrayCopy\n");
    auto* copies = dynamic_cast<ArrayCopy_cls*>(box->GetPCAttribute("ArrayCopy", 0));
    ASSERT_NE(copies, nullptr);
    // Steps along the picture's width (world Y) and height (world Z), from -1 to 1 each.
    copies->mCCoord.SetBodyFromData(1);
    copies->GetPCParamGroup("X Min/Max")->SetInitValue(-1, 2, 0, 0);
    copies->GetPCParamGroup("Y Min/Max")->SetInitValue(-1, 2, 0, 0);
    copies->GetPCParamGroup("X' Axis")->SetInitValue(0, 1.6, 0, 0);
    copies->GetPCParamGroup("Y' Axis")->SetInitValue(0, 0, 1.6, 0);

    ASSERT_TRUE(Render());
    Image img = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("modifier_array_copy_3x3.png", img);
    wtest::SaveShot(mpFrame, "modifier_array_copy_3x3");
    const double at[3] = {0.5 - 0.17, 0.5, 0.5 + 0.17}, gap[2] = {0.5 - 0.085, 0.5 + 0.085};
    int lit = 0;
    for (double fx : at)
        for (double fy : at) lit += Lit(img, fx, fy);
    EXPECT_EQ(lit, 9) << "nine boxes";
    // (Along the middle row runs the ground's horizon line.)
    for (double fx : gap) EXPECT_FALSE(Lit(img, fx, at[2])) << "a gap between the columns at " << fx;

    // Switched off, only the box itself is left.
    box->SetModifierValidityCommand("ArrayCopy", false);
    ASSERT_TRUE(Render());
    img = Read(mpCanvas->mpCFBORenderOut);
    EXPECT_TRUE(Lit(img, 0.5, 0.5));
    EXPECT_FALSE(Lit(img, at[0], at[0]));
    EXPECT_FALSE(Lit(img, at[2], at[2]));
}

TEST_F(ModifierViews, ACameraTrackingAMovingSphere)
{
    Camera_cls* camera = FollowNewCamera();
    ASSERT_NE(camera, nullptr);
    SceneObj_cls* ball = AddPrimitive("Sphere", "Ball", 0, 0, 0.5);
    SceneObj_cls* post = AddPrimitive("Box", "Post", 0, 0, 0.3);  // a fixed mark to see the turn by
    ASSERT_TRUE(ball && post);
    // The ball crosses the picture from left to right and a little upward.
    ParamGroup_cls* position = ball->GetPCParamGroup("Position", "");
    hvtest::SetKeys(position->mVCParameter[1], {{0, -2.5, 1, 1}, {1, 2.5, 1, 1}});
    hvtest::SetKeys(position->mVCParameter[2], {{0, -1, 1, 1}, {1, 1, 1, 1}});
    ReadText("SceneObjCtrl::Obj::Camera::New::Modifier::Tracking_cls::Tracking\n");
    auto* tracking = dynamic_cast<Tracking_cls*>(camera->GetPCAttribute("Tracking", 0));
    ASSERT_NE(tracking, nullptr);
    tracking->mCTarget.SetBodyFromData("Ball");
    tracking->mCBaseDirection.SetBodyFromData(0);      // the camera looks along its +X
    tracking->mCBaseTopDirection.SetBodyFromData(2);  // and keeps Z up

    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const int frames[3] = {10, 50, 90};
    const char* names[3] = {"modifier_tracking_early", "modifier_tracking_middle", "modifier_tracking_late"};
    for (int i = 0; i < 3; ++i) {
        time->mCFrameCurrent.SetBodyFromData(frames[i]);
        ASSERT_TRUE(Render());
        Image img = Read(mpCanvas->mpCFBORenderOut);
        canvastest::Keep(std::string(names[i]) + ".png", img);
        wtest::SaveShot(mpFrame, names[i]);
        EXPECT_TRUE(Lit(img, 0.5, 0.5)) << "the ball in the middle at frame " << frames[i];
        // The ball is small in the picture: well beside it there is background.
        EXPECT_FALSE(Lit(img, 0.5, 0.5 + 0.2)) << frames[i];
    }
    // Without the modifier the camera looks along -X past the ball (just above the horizon
    // line of the ground, which a level camera sees through the middle).
    tracking->mCValidity.SetBodyFromData("0");
    post->GetPCParamGroup("Position", "")->SetInitValue(0, 0, -2, 0);
    time->mCFrameCurrent.SetBodyFromData(10);
    ASSERT_TRUE(Render());
    Image img = Read(mpCanvas->mpCFBORenderOut);
    EXPECT_FALSE(Lit(img, 0.5, 0.53));
}

}  // namespace
