// A volume box in the property window as a person meets it: its panels on the object, material,
// format and information pages, its path dialog, "Auto Scale" and "Reload".
#include "PropertyFixture.h"

#include <string>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"

namespace {

using simtest::DF3;

class PropertyVolumeTest : public PropertyTest {
protected:
    void SetUp() override
    {
        PropertyTest::SetUp();
        mpScene->AppendSceneObjCommand("VolumeBox", "Vol");
        mpBox = static_cast<VolumeBox_cls*>(mpScene->GetPCFromName("Vol"));
        Flush();
    }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    void Press(int id)
    {
        wxWindow* w = Find(mpProperty->mpCObject, id);
        ASSERT_TRUE(w) << id;
        Reveal(w);
        mMouse.Click(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
        wtest::Pump(80);
    }
    std::vector<double> Scale()
    {
        return mpBox->GetPCParamGroup("Scale", "")->GetVInterpolatedValue(0.0, false, nullptr, false);
    }
    VolumeBox_cls* mpBox = nullptr;
};

TEST_F(PropertyVolumeTest, PagesPanelsPathAutoScaleAndReload)
{
    ASSERT_NE(mpBox, nullptr);
    Pick("Vol");
    ShowPage(PROPERTY_PAGE_OBJECT);
    EXPECT_EQ(Panels(mpProperty->mpCObject), "Vol,Exporter");
    // Collapsed panels are kept by their header's label.
    EXPECT_EQ(mpProperty->mpCObject->mpCMNumPain->mVpCHSButton[0]->mstrName, "VolumeBox");
    wtest::SaveShot(mpProperty, "property_volume_object");
    ShowPage(PROPERTY_PAGE_MATERIAL);
    EXPECT_EQ(Panels(mpMaterial), "Coloring,Texture,VolumeShader,ColorCurve,Option");
    wtest::SaveShot(mpProperty, "property_volume_material");
    ShowPage(PROPERTY_PAGE_FORMAT);
    EXPECT_EQ(Panels(mpFormat), "Interpolate,DF3Option,VDBOption");
    wtest::SaveShot(mpProperty, "property_volume_format");
    ShowPage(PROPERTY_PAGE_INFO);
    EXPECT_EQ(Panels(mpInfo), "Volume.InfoIndex");
    wtest::SaveShot(mpProperty, "property_volume_info");

    // The path dialog: volume files, then one step for the chosen file, as if typed.
    ShowPage(PROPERTY_PAGE_OBJECT);
    const wxString big = mDir.Write("big.df3", DF3(256, 128, 64, 3));
    Undo()->Clear();
    {
        FileDialogAnswer answer(mMouse, big);
        Press(ID_BTN_VOLUME_PATH);
        wtest::Pump(200);
        EXPECT_TRUE(answer.shown);
        EXPECT_EQ(answer.message, "Select Texture");
        EXPECT_EQ(answer.wildcard, "df3|*.df3;*.df3.gz|vdb|*.vdb;*.vdb.gz");
    }
    EXPECT_EQ(mpBox->mCPath.GetBodySTR(), big);
    EXPECT_EQ(Undo()->mCurrent, 1);
    // A z-stack is read from pictures: the dialog offers the picture types; cancelled, no step.
    mpBox->mCZStack.SetBodyFromData(1LL);
    {
        FileDialogAnswer answer(mMouse, "");
        Press(ID_BTN_VOLUME_PATH);
        wtest::Pump(200);
        EXPECT_TRUE(answer.shown);
        EXPECT_TRUE(answer.wildcard.StartsWith("image (*.png")) << answer.wildcard;
    }
    mpBox->mCZStack.SetBodyFromData(0LL);
    EXPECT_EQ(mpBox->mCPath.GetBodySTR(), big);
    EXPECT_EQ(Undo()->mCurrent, 1);
    // The exporter panel has no "Path=" row: a path given to it changes nothing.
    VolumeBoxPanel_cls::SetPathGUI(*mpBox, mpProperty->mpCObject->mpCMNumPain->GetPCMNum("Exporter"), "/elsewhere");
    EXPECT_EQ(mpBox->mCPath.GetBodySTR(), big);

    // Drawn once (one file, read in place), "Auto Scale" keys the proportions.
    mpBox->mCDataSequence.SetBodyFromData(0LL);
    mpBox->PrepareDraw(0, 0, false);
    Press(ID_BTN_VOLUME_AUTOSCALE);
    EXPECT_EQ(Scale(), (std::vector<double>{1, 0.5, 0.25}));
    ShowPage(PROPERTY_PAGE_INFO);
    Flush();
    EXPECT_TRUE(Text().Contains("256 x 128 x 64")) << Text();
    wtest::SaveShot(mpProperty, "property_volume_info_loaded");

    // "Reload" forgets the frames read and the checked path.
    ShowPage(PROPERTY_PAGE_OBJECT);
    Press(ID_BTN_VOLUME_RELOAD);
    EXPECT_TRUE(mpBox->mStrPathChecked.empty());
    EXPECT_EQ(mpBox->GetCount(), -1);

    // The shadow factor's field keeps to 0 .. 32.
    ShowPage(PROPERTY_PAGE_MATERIAL);
    MultiInputPanel_cls* shader = mpMaterial->mpCMNumPain->GetPCMNum("VolumeShader");
    ASSERT_NE(shader, nullptr);
    InputItem_cls* factor = shader->GetPCInputItem(&mpBox->mCShadowFactor);
    ASSERT_NE(factor, nullptr);
    auto* field = dynamic_cast<wxTextCtrl*>(factor->mpCWindow);
    ASSERT_NE(field, nullptr);
    Reveal(field);
    mMouse.TypeInto(field, "50");
    Flush();
    EXPECT_LE(mpBox->mCShadowFactor.GetBodyDOUBLE(), 32.0);
    wtest::SaveShot(mpProperty, "property_volume_material_edited");
}

}  // namespace
