// The property attributes of cameras, the world, texts, isosurfaces and streamlines: their
// lists and groups, the focal and stereo distances, the mirrors both ways, the sample factor.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PARAMETER/ParamTestKeys.h"
#include "SCENEOBJ/AttribTestReceiver.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsIsosurfProp.h"
#include "SCENEOBJ/clsRenderProp.h"
#include "SCENEOBJ/clsWorld.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "SCENEOBJ/clsStreamlineProp.h"
#include "SCENEOBJ/clsTextProp.h"
#include "SceneFixture.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsTimeCtrl.h"

namespace {

class RenderProps : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        // With 100 frames, frame 50 falls at time 0.5 and frame 20 at time 0.2, which the keyed
        // checks below rely on.
        ClassProvider_cls::GetPCTimeCtrl()->ProcSetFrameMax("100");
    }
    void TearDown() override
    {
        // The routes point at attributes that live on each test's stack, so they are cleared
        // before the next test starts.
        hvtest::AttribRoutes().clear();
        SceneFixture::TearDown();
    }
    // Returns the undo pairs recorded from the index `from` onwards.
    std::vector<wxString> Pairs(size_t from = 0) { return hvtest::UndoPairs(Undo(), from); }
    static void SetTime(int frame) { ClassProvider_cls::GetPCTimeCtrl()->ProcSetFrameCurrent(wxString::Format("%d", frame)); }
    // Joins each parameter group as name:members, for example "Size:S Distance:D" for the blur.
    static wxString Groups(Attribute_cls& a)
    {
        wxArrayString names;
        for (ParamGroup_cls* g : a.mVpCParamGroup) names.Add(g->GetStrName() + ":" + g->GetStrMemberListCSV());
        return wxJoin(names, ' ');
    }
};

TEST_F(RenderProps, FocalDistanceByFocusType)
{
    StereoProp_cls stereo("Cam", "StereoProp_cls");
    FocalBlurProp_cls blur("Cam", "FocalBlurProp_cls", &stereo);
    EXPECT_EQ(blur.mCConfList.mstrTag, "SceneObj::Cam::FocalBlurProp");
    EXPECT_EQ(blur.mCConfList.SerializeAll(),
              "Shy=0\nFocalBlur=0\nBlurSize=0.3\nBlurDistance=10\nBlurFocusType=0\nBlurFocusObj=None\n");
    EXPECT_EQ(Groups(blur), "Size:S Distance:D");
    EXPECT_FLOAT_EQ(blur.GetWidthBase(0), 0.3f);

    SceneObj_cls* target = Add("Primitive_cls", "Target");
    target->GetPCParamGroup("Position", "")->SetInitValue(3, 4, 0, 0);
    const double eye[3] = {6, 8, 0};
    struct Case {
        const char* type;
        const char* object;
        float distance;
    } cases[] = {{"0", "None", 10.0f}, {"1", "None", 10.0f},  {"2", "None", 10.0f},
                 {"2", "Target", 5.0f}, {"3", "None", 1e7f}, {"7", "Target", 10.0f}};
    for (const Case& c : cases) {
        blur.mCBlurFocusType.SetBodyFromData(c.type);
        blur.mCBlurFocusObj.SetBodyFromData(c.object);
        EXPECT_FLOAT_EQ(blur.GetFocalDistance(eye, 0.0), c.distance) << c.type << " " << c.object;
    }
    // The object is taken where it is now, not at the time asked for.
    blur.mCBlurFocusType.SetBodyFromData("2");
    blur.mCBlurFocusObj.SetBodyFromData("Target");
    // The keys move x from 3 to 6, so at time 1 the keyed distance would be 4; the answer stays 5
    // because the current position is used.
    hvtest::SetKeys(target->GetPCParamGroup("Position", "")->mVCParameter[0], {{0, 3, 1, 1}, {1, 6, 1, 1}});
    EXPECT_FLOAT_EQ(blur.GetFocalDistance(eye, 1.0), 5.0f);

    // Toe-in stereo converges at parallax / atan(toe / 2 in radians).
    blur.mCBlurFocusType.SetBodyFromData("3");
    stereo.mCStereoType.SetBodyFromData("2");
    // A parallax of 0.05 and a toe angle of 0.5 degrees give 0.05 / atan(0.25 * pi / 180) = 0.05 /
    // 0.0043633, about 11.459.
    EXPECT_NEAR(blur.GetFocalDistance(eye, 0.0), 11.459, 1e-3);
    stereo.mCToeAngle.SetBodyFromData("0");
    // A toe angle of 0 gives the far value 1e7 and does not divide by zero.
    EXPECT_FLOAT_EQ(stereo.GetStereoFocusDistance(0.0), 1e7f);
}

TEST_F(RenderProps, StereoCountsAndEyeTypes)
{
    StereoProp_cls stereo("Cam", "StereoProp_cls");
    EXPECT_EQ(stereo.mCConfList.SerializeAll(), "Shy=0\nStereoType=0\nEyeType=0\nParallax=0.05\nToeAngle=0.5\n");
    EXPECT_EQ(Groups(stereo), "Parallax:P");
    struct Case {
        const char* stereoType;
        const char* eyeType;
        int num;
        int eye;
    } cases[] = {{"0", "3", 1, 0}, {"1", "0", 1, 0}, {"1", "1", 1, 1}, {"1", "3", 2, 3},
                 {"2", "7", 2, 7}, {"2", "8", 1, 8}};
    for (const Case& c : cases) {
        stereo.mCStereoType.SetBodyFromData(c.stereoType);
        stereo.mCEyeType.SetBodyFromData(c.eyeType);
        EXPECT_EQ(stereo.GetStereoNum(), c.num) << c.stereoType << c.eyeType;
        EXPECT_EQ(stereo.GetEyeType(), c.eye) << c.stereoType << c.eyeType;
    }
    stereo.mCStereoType.SetBodyFromData("1");
    // Stereo type 1 has no toe-in, so it has no convergence distance either.
    EXPECT_FLOAT_EQ(stereo.GetStereoFocusDistance(0.0), 1e7f);
}

TEST_F(RenderProps, FogListMirrorsAndOneCommandPerChangedMember)
{
    FogProp_cls fog;
    hvtest::AttribRoutes() = {&fog};
    EXPECT_EQ(fog.mCConfList.mstrTag, "FogProp");
    EXPECT_EQ(fog.mCConfList.SerializeAll(), "FogType=0\nFogDistance=0\nFogDensity=0.01\nFogStart=1\nFogEnd=100\n"
                                             "FogColor=1 1 1\nObjColor=0 0 0\nFogOverwrite=0\nFogOverwriteObj=0\n");
    EXPECT_EQ(Groups(fog), "FogColor:R,G,B ObjColor:R,G,B Density:d Distance:st,ed");
    // With no keys set, SetPropInfo writes back the same list, and SyncProp then finds nothing to
    // record.
    fog.SetPropInfo();
    EXPECT_EQ(fog.mCConfList.SerializeAll(), "FogType=0\nFogDistance=0\nFogDensity=0.01\nFogStart=1\nFogEnd=100\n"
                                             "FogColor=1 1 1\nObjColor=0 0 0\nFogOverwrite=0\nFogOverwriteObj=0\n");
    fog.SyncProp("World");
    EXPECT_TRUE(Pairs().empty());

    // Only G differs from the group, so exactly one command is recorded, and it is for G at key 0.
    fog.mCFogColor.SetBodyFromData("1 0.5 1");
    fog.SyncProp("World");
    ASSERT_EQ(Pairs().size(), 1u);
    EXPECT_TRUE(Pairs()[0].EndsWith("SceneObjCtrl::Obj::World::FogProp::FogColor::G::Key::0::SetValue::0.5"));
    EXPECT_DOUBLE_EQ(fog.GetPCParamGroup("FogColor")->mVCParameter[1].GetValue(0), 0.5);

    // Member 1 of Distance (ed) goes from 100 at time 0 to 200 at time 1; at frame 50, which is
    // time 0.5, FogEnd reads 150.
    hvtest::SetKeys(fog.GetPCParamGroup("Distance")->mVCParameter[1], {{0, 100, 1, 1}, {1, 200, 1, 1}});
    SetTime(50);
    fog.SetPropInfo();
    EXPECT_EQ(fog.mCFogEnd.GetBodySTR(), "150");
}

TEST_F(RenderProps, RenderFactorScalesTheEnsembleSamples)
{
    RenderProp_cls* render = new RenderProp_cls;
    EXPECT_EQ(render->mCConfList.mstrTag, "RenderProp");
    EXPECT_EQ(render->mCConfList.SerializeAll(), "EnsembleSampleFactor=1\n");
    EXPECT_EQ(Groups(*render), "Ensemble:fac");

    EnsembleCtrl_cls* ensemble = ClassProvider_cls::GetPCEnsembleCtrl();
    ensemble->mCUseEnsemble.SetBodyFromData("1");
    ensemble->mCEnsembleSampleNum.SetBodyFromData("4");
    // The render attribute made here belongs to no world, so the factor stays 1 and the 4 samples
    // are used as set.
    EXPECT_EQ(ensemble->GetEnsembleSampleNum(), 4);  // no world: factor 1
    // From here on the world's own render attribute.
    Attribute_cls::Delete(render);
    render = static_cast<World_cls*>(Add("World_cls", "World"))->mpCRenderProp;
    struct Case {
        double factor;
        int samples;
    } cases[] = {{1, 4}, {0.5, 2}, {0.6, 2}, {0, 1}, {-3, 1}};
    for (const Case& c : cases) {
        render->GetPCParamGroup("Ensemble")->SetInitValue(c.factor, 0, 0, 0);
        EXPECT_EQ(ensemble->GetEnsembleSampleNum(), c.samples) << c.factor;
    }
    render->GetPCParamGroup("Ensemble")->SetInitValue(0.6, 0, 0, 0);
    // SetPropInfo writes the group's 0.6 into the list, so SyncProp finds no difference and
    // records no command.
    render->SetPropInfo();
    EXPECT_EQ(render->mCEnsembleSampleFactor.GetBodySTR(), "0.6");
    render->SyncProp("World");
    EXPECT_TRUE(Pairs().empty());
}

TEST_F(RenderProps, TextIsosurfaceAndStreamlineMirrors)
{
    TextProp_cls text("Label", "TextProp_cls");
    IsosurfProp_cls iso("Iso", "IsosurfProp_cls");
    StreamlineProp_cls lines("Lines", "StreamlineProp_cls");
    hvtest::AttribRoutes() = {&text, &iso, &lines};
    EXPECT_EQ(text.mCConfList.mstrTag, "SceneObj::Label::TextProp");
    EXPECT_EQ(text.mCConfList.SerializeAll(), "Shy=0\nTextFontDesc=Arial 24\nTextText=Text\nTextExternal=0\n"
                                              "TextPath=None\nTextTracking=0\nTextScale=0.2\n");
    EXPECT_EQ(Groups(text), "Scale:S");
    text.SyncronizeConf(0.0);
    // The Scale group holds 0.1, so the list's 0.2 is overwritten when synchronised at time 0.
    EXPECT_EQ(text.mCTextScale.GetBodySTR(), "0.1");
    // The text differs from 0.1 but reads as the same float, so no change is seen and nothing is
    // recorded.
    text.mCTextScale.SetBodyFromData("0.100000001");  // the same float
    text.SyncronizeParam("Label");
    EXPECT_TRUE(Pairs().empty());

    EXPECT_EQ(iso.mCConfList.SerializeAll(), "Shy=0\nThreshold=0.5\n");
    EXPECT_EQ(Groups(iso), "Threshold:T");
    EXPECT_EQ(lines.mCConfList.SerializeAll(), "Shy=0\nLineWidth=2\n");
    EXPECT_EQ(Groups(lines), "Width:W");
    hvtest::SetKeys(lines.GetPCParamGroup("Width")->mVCParameter[0], {{0, 2, 1, 1}, {1, 4, 1, 1}});
    lines.SyncronizeConf(0.5);
    // Width is keyed from 2 at time 0 to 4 at time 1, which gives 3 at time 0.5.
    EXPECT_EQ(lines.mCLineWidth.GetBodySTR(), "3");

    SetTime(20);
    // The commands are recorded in call order, text first and then threshold, each on key 0.
    text.mCTextScale.SetBodyFromData("0.5");
    text.SyncronizeParam("Label");
    iso.mCThreshold.SetBodyFromData("0.75");
    iso.SyncronizeParam("Iso");
    ASSERT_EQ(Pairs().size(), 2u);
    EXPECT_TRUE(Pairs()[0].EndsWith("SceneObjCtrl::Obj::Label::TextProp::Scale::S::Key::0::SetValue::0.5"));
    EXPECT_TRUE(Pairs()[1].EndsWith("SceneObjCtrl::Obj::Iso::IsosurfProp::Threshold::T::Key::0::SetValue::0.75"));
    // Undoing the latest command, the threshold one, brings it back to 0.5, read here at time 0.2.
    Undo()->Undo();
    EXPECT_DOUBLE_EQ(iso.GetPCParamGroup("Threshold")->mVCParameter[0].GetValue(0.2), 0.5);
}

}  // namespace
