// The modifiers' panels in a numeric pane as the modifier page shows them: each bound to a
// panel copy, typed and chosen edits written back into the modifier as undoable commands,
// rows shown by the settings, and a screenshot.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

#include "MODIFIER/clsArrayCopy.h"
#include "MODIFIER/clsModifierTable.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsTexSpaceMod.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsTracking.h"
#include "MODIFIER/clsVolumeBoolean.h"
#include "MODIFIER/clsVolumeCoord.h"
#include "MODIFIER/clsVolumeDownsize.h"
#include "MODIFIER/clsVolumeMask.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObj.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "SceneWindowFixture.h"

namespace {

// What the modifier page does with its copies: one per modifier of the object, each with its
// panel in the pane; an edit writes that copy back, then every copy reloads and re-shows.
class PageStandIn : public HookItem_cls {
public:
    PageStandIn(SceneObj_cls* object, MNumPainBase_cls* pane) : mpObject(object), mpPane(pane) {}
    ~PageStandIn()
    {
        for (Attribute_cls* copy : mCopies) Attribute_cls::DeleteBuffer(copy);
    }
    MultiInputPanel_cls* Connect(Attribute_cls* source)
    {
        Attribute_cls* copy = ModifierTable_cls::GetPCNewBuffer(source);
        if (!copy) return nullptr;
        copy->SyncBufferFromSrc();
        MultiInputPanel_cls* panel = ModifierPanel_cls::GetPCNewPanel(copy, mpPane);
        ModifierPanel_cls::SetHooks(panel, this, &HookItem_cls::HookFunc01, copy->GetStrName());
        ModifierPanel_cls::HideAndShow(copy);
        mCopies.push_back(copy);
        mPanels.push_back(panel);
        return panel;
    }
    void HookFunc01(wxCommandEvent& event) override
    {
        for (Attribute_cls* copy : mCopies)
            if (copy->GetStrName() == event.GetString()) copy->SyncSrcFromBuffer(mpObject);
        for (size_t i = 0; i < mCopies.size(); ++i) {
            mCopies[i]->SyncBufferFromSrc();
            mPanels[i]->UpdateValues(-1);
            if (ModifierPanel_cls::HideAndShow(mCopies[i])) mpPane->LayoutNumPanels(true);
        }
    }
    SceneObj_cls* mpObject;
    MNumPainBase_cls* mpPane;
    std::vector<Attribute_cls*> mCopies;
    std::vector<MultiInputPanel_cls*> mPanels;
};

class ModifierPanels : public PaneWindowFixture {
protected:
    void TearDown() override
    {
        mpPage.reset();
        PaneWindowFixture::TearDown();
    }
    void ShowPane(std::vector<Attribute_cls*> sources, wxSize size)
    {
        Pane("modifiers", size);
        mpPage = std::make_unique<PageStandIn>(mpObject, mpPane);
        std::vector<std::pair<MultiInputPanel_cls*, wxString>> panels;
        for (Attribute_cls* source : sources) {
            MultiInputPanel_cls* panel = mpPage->Connect(source);
            ASSERT_TRUE(panel) << source->GetStrAttributeName();
            EXPECT_EQ(panel->GetName(), source->GetStrName());
            panels.push_back({panel, source->GetStrName()});
        }
        Show(panels);
    }
    Attribute_cls* AddDataProc(const char* cls, const char* name)
    {
        mpObject->AddDataProcCommand(cls, name);
        return mpObject->GetPCDataProc(name, 0);
    }
    Attribute_cls* Add(const char* cls, const char* name)
    {
        mpObject->AddModifierCommand(cls, name);
        return mpObject->GetPCAttribute(name, 0);
    }
    static InputItem_cls& RowOf(MultiInputPanel_cls* panel, ConfItem_cls& item)
    {
        for (InputItem_cls& row : panel->mVCInputItem)
            if (row.mpCConfItem == &item) return row;
        ADD_FAILURE() << "no row bound to " << item.mstrKey;
        return panel->mVCInputItem.front();
    }
    void Type(wxWindow* window, const char* text)
    {
        wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(window);
        ASSERT_TRUE(field);
        mMouse.Click(field, wxPoint(10, field->GetClientSize().y / 2));
        field->SelectAll();
        mMouse.Text(text);
        mMouse.Char(WXK_RETURN);
        wtest::Pump(100);
    }
    void Choose(wxWindow* choice, int steps) { mMouse.Choose(choice, steps); }

    SceneObj_cls* mpObject = nullptr;
    std::unique_ptr<PageStandIn> mpPage;
};

TEST_F(ModifierPanels, ObjectModifierPanelsEditTheirModifiers)
{
    Read("SceneObjCtrl::New::Primitive_cls::Box::Box\n");
    mpObject = Scene()->GetPCFromName("Box");
    auto* copies = dynamic_cast<ArrayCopy_cls*>(Add("ArrayCopy_cls", "ArrayCopy"));
    auto* remap = dynamic_cast<SequenceRemap_cls*>(Add("SequenceRemap_cls", "SequenceRemap"));
    auto* texture = dynamic_cast<TexSpaceMod_cls*>(Add("TexSpaceMod_cls", "TextureSpaceModifier"));
    copies->GetPCParamGroup("X Min/Max")->SetInitValue(0, 2.7, 0, 0);
    ShowPane({copies, remap, texture}, wxSize(440, 720));
    MultiInputPanel_cls* arrayPanel = mpPage->mPanels[0];
    MultiInputPanel_cls* remapPanel = mpPage->mPanels[1];
    MultiInputPanel_cls* texturePanel = mpPage->mPanels[2];
    auto* arrayCopy = dynamic_cast<ArrayCopyBuffer_cls*>(mpPage->mCopies[0]);
    auto* remapCopy = dynamic_cast<SequenceRemapBuffer_cls*>(mpPage->mCopies[1]);
    auto* textureCopy = dynamic_cast<TexSpaceModBuffer_cls*>(mpPage->mCopies[2]);

    // What the rows show: the truncated range, the vectors, the choices and check boxes.
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(RowOf(arrayPanel, arrayCopy->mCXMax).mpCWindow)->GetValue(), "2");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(RowOf(arrayPanel, arrayCopy->mCAxisY).mVpCWindow[1])->GetValue(), "2.000000");
    auto* coord = dynamic_cast<AtoiComboCtrl_cls*>(RowOf(arrayPanel, arrayCopy->mCCoord).mpCWindow);
    ASSERT_TRUE(coord);
    EXPECT_EQ(coord->GetValue(), "local");
    auto* clamp = dynamic_cast<wxCheckBox*>(RowOf(remapPanel, remapCopy->mCClamp).mpCWindow);
    ASSERT_TRUE(clamp);
    EXPECT_EQ(clamp->GetLabel(), "Clamp");
    EXPECT_TRUE(clamp->GetValue());
    EXPECT_EQ(RowOf(texturePanel, textureCopy->mCScale).mVpCWindow.size(), 3u);
    wtest::SaveShot(mpFrame, "modifier_object_panels");

    // Typed and chosen edits: each one undoable change of the modifier, nothing of the rest.
    Undo()->Clear();
    Type(RowOf(arrayPanel, arrayCopy->mCYMax).mpCWindow, "3");
    EXPECT_EQ(copies->GetPCParamGroup("Y Min/Max")->GetStrValues(0, false), "0 3");
    EXPECT_EQ(copies->GetPCParamGroup("X Min/Max")->GetStrValues(0, false), "0 2.7");
    EXPECT_EQ(Undo()->mCurrent, 1);
    Choose(coord, 1);
    EXPECT_EQ(copies->mCCoord.GetBodyINT(), 1);
    mMouse.Click(clamp, wxPoint(8, clamp->GetClientSize().y / 2));
    wtest::Pump(100);
    EXPECT_FALSE(remap->mCClamp.GetBodyBOOL());
    Type(RowOf(texturePanel, textureCopy->mCRotate).mVpCWindow[2], "90");
    EXPECT_EQ(texture->GetPCParamGroup("rotate")->GetStrValues(0, false), "0 0 90");
    EXPECT_EQ(Undo()->mCurrent, 4);
    EXPECT_EQ(copies->GetPCItem("Validity=")->GetBodySTR(), "1");
    wtest::SaveShot(mpFrame, "modifier_object_panels_edited");

    // Undone from outside, the page's next refresh shows the old values again.
    Undo()->Undo();
    wxCommandEvent refresh;
    mpPage->HookFunc01(refresh);
    EXPECT_EQ(wxAtof(dynamic_cast<wxTextCtrl*>(RowOf(texturePanel, textureCopy->mCRotate).mVpCWindow[2])->GetValue()),
              0.0);
}

TEST_F(ModifierPanels, TargetPanelsShowTheRowsTheirSettingsUse)
{
    Read("SceneObjCtrl::New::Particle_cls::ANY::Cloud\n");
    mpObject = Scene()->GetPCFromName("Cloud");
    ASSERT_NE(mpObject, nullptr);
    Read("SceneObjCtrl::New::Primitive_cls::Sphere::Ball\n");
    auto* tracking = dynamic_cast<Tracking_cls*>(Add("Tracking_cls", "Tracking"));
    auto* boolean = dynamic_cast<ParticleBoolean_cls*>(Add("ParticleBoolean_cls", "ParticleBoolean"));
    ShowPane({tracking, boolean}, wxSize(440, 520));
    MultiInputPanel_cls* trackingPanel = mpPage->mPanels[0];
    MultiInputPanel_cls* booleanPanel = mpPage->mPanels[1];
    auto* trackingCopy = dynamic_cast<TrackingBuffer_cls*>(mpPage->mCopies[0]);
    auto* booleanCopy = dynamic_cast<BooleanBufferBase_cls*>(mpPage->mCopies[1]);

    // The object pickers: drop-down arrows that name their modifier.
    auto* picker = dynamic_cast<BitmapPanel_cls*>(trackingPanel->mVCInputItem[1].mpCWindow);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->GetId(), 5117);
    EXPECT_EQ(picker->mstrEventText, "Tracking");
    auto* base = dynamic_cast<AtoiComboCtrl_cls*>(RowOf(trackingPanel, trackingCopy->mCBaseDirection).mpCWindow);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->GetValue(), "+Z");
    EXPECT_FALSE(Shown(trackingPanel, trackingCopy->miRowParticle));
    EXPECT_TRUE(Shown(booleanPanel, booleanCopy->miRowX));
    EXPECT_FALSE(Shown(booleanPanel, booleanCopy->miRowObject));
    EXPECT_FALSE(Shown(booleanPanel, booleanCopy->miRowRadius));
    wtest::SaveShot(mpFrame, "modifier_target_panels");

    // Aimed at a particle object, the particle row shows.
    Type(RowOf(trackingPanel, trackingCopy->mCTarget).mpCWindow, "Cloud");
    EXPECT_EQ(tracking->mCTarget.GetBodySTR(), "Cloud");
    EXPECT_TRUE(Shown(trackingPanel, trackingCopy->miRowParticle));
    Choose(base, -2);
    EXPECT_EQ(tracking->mCBaseDirection.GetBodyINT(), 2);
    Type(RowOf(trackingPanel, trackingCopy->mCInfluence).mpCWindow, "7");
    EXPECT_EQ(tracking->GetPCParamGroup("Influence")->GetStrValues(0, false), "1");  // held in 0..1

    // A sphere shows the radius and the object, held in 0..2.
    Choose(RowOf(booleanPanel, booleanCopy->mCBooleanShape).mpCWindow, 1);
    EXPECT_EQ(boolean->mCBooleanShape.GetBodyINT(), 1);
    EXPECT_FALSE(Shown(booleanPanel, booleanCopy->miRowX));
    EXPECT_TRUE(Shown(booleanPanel, booleanCopy->miRowObject));
    EXPECT_TRUE(Shown(booleanPanel, booleanCopy->miRowRadius));
    Type(booleanPanel->mVCInputItem[(size_t)booleanCopy->miRowRadius].mpCWindow, "5");
    EXPECT_EQ(boolean->GetPCParamGroup("Radius")->GetStrValues(0, false), "2");
    boolean->SelectObject("Ball");
    wxCommandEvent refresh;
    mpPage->HookFunc01(refresh);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(RowOf(booleanPanel, booleanCopy->mCBooleanObject).mpCWindow)->GetValue(), "Ball");
    wtest::SaveShot(mpFrame, "modifier_target_panels_edited");
}

TEST_F(ModifierPanels, VolumeDataProcessPanels)
{
    Read("SceneObjCtrl::New::VolumeBox_cls::ANY::Vol\n");
    mpObject = Scene()->GetPCFromName("Vol");
    ASSERT_NE(mpObject, nullptr);
    auto* boolean = dynamic_cast<VolumeBoolean_cls*>(AddDataProc("VolumeBoolean_cls", "VolumeBoolean"));
    auto* downsize = dynamic_cast<VolumeDownsize_cls*>(AddDataProc("VolumeDownsize_cls", "VolumeDownsize"));
    ASSERT_TRUE(boolean && downsize);
    ShowPane({boolean, downsize}, wxSize(440, 420));
    MultiInputPanel_cls* booleanPanel = mpPage->mPanels[0];
    MultiInputPanel_cls* downsizePanel = mpPage->mPanels[1];
    auto* booleanCopy = dynamic_cast<BooleanBufferBase_cls*>(mpPage->mCopies[0]);
    auto* downsizeCopy = dynamic_cast<VolumeDownsizeBuffer_cls*>(mpPage->mCopies[1]);
    ASSERT_TRUE(booleanCopy && downsizeCopy);

    // The three divisors stand on one line, held in 1..16.
    wxWindow* x = RowOf(downsizePanel, downsizeCopy->mCDownsizeX).mpCWindow;
    wxWindow* z = RowOf(downsizePanel, downsizeCopy->mCDownsizeZ).mpCWindow;
    EXPECT_EQ(x->GetScreenPosition().y, z->GetScreenPosition().y);
    EXPECT_LT(x->GetScreenPosition().x, z->GetScreenPosition().x);
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(x)->GetValue(), "2");
    wtest::SaveShot(mpFrame, "volume_dataproc_panels");
    Undo()->Clear();
    Type(RowOf(downsizePanel, downsizeCopy->mCDownsizeY).mpCWindow, "3");
    EXPECT_EQ(downsize->mCDownsizeY.GetBodyINT(), 3);
    Type(z, "40");
    EXPECT_EQ(downsize->mCDownsizeZ.GetBodyINT(), 16);
    EXPECT_EQ(Undo()->mCurrent, 2);

    // The object shape shows the picker row alone.
    Choose(RowOf(booleanPanel, booleanCopy->mCBooleanShape).mpCWindow, 2);
    EXPECT_EQ(boolean->mCBooleanShape.GetBodyINT(), 2);
    EXPECT_TRUE(Shown(booleanPanel, booleanCopy->miRowObject));
    EXPECT_FALSE(Shown(booleanPanel, booleanCopy->miRowX));
    EXPECT_FALSE(Shown(booleanPanel, booleanCopy->miRowRadius));
    wtest::SaveShot(mpFrame, "volume_dataproc_panels_edited");
}

TEST_F(ModifierPanels, VolumeModifierPanels)
{
    Read("SceneObjCtrl::New::VolumeBox_cls::ANY::Vol\n");
    Read("SceneObjCtrl::New::VolumeBox_cls::ANY::Inner\n");
    mpObject = Scene()->GetPCFromName("Vol");
    ASSERT_NE(mpObject, nullptr);
    auto* nest = dynamic_cast<NestedVolume_cls*>(Add("NestedVolume_cls", "NestedVolume"));
    auto* mask = dynamic_cast<VolumeMask_cls*>(Add("VolumeMask_cls", "VolumeMask"));
    auto* coord = dynamic_cast<VolumeCoord_cls*>(Add("VolumeCoord_cls", "VolumeCoordinate"));
    ASSERT_TRUE(nest && mask && coord);
    ShowPane({nest, mask, coord}, wxSize(440, 560));
    MultiInputPanel_cls* nestPanel = mpPage->mPanels[0];
    MultiInputPanel_cls* maskPanel = mpPage->mPanels[1];
    MultiInputPanel_cls* coordPanel = mpPage->mPanels[2];
    auto* nestCopy = dynamic_cast<NestedVolumeBuffer_cls*>(mpPage->mCopies[0]);
    auto* maskCopy = dynamic_cast<VolumeMaskBuffer_cls*>(mpPage->mCopies[1]);
    auto* coordCopy = dynamic_cast<VolumeCoordBuffer_cls*>(mpPage->mCopies[2]);
    ASSERT_TRUE(nestCopy && maskCopy && coordCopy);

    auto* picker = dynamic_cast<BitmapPanel_cls*>(nestPanel->mVCInputItem[1].mpCWindow);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->GetId(), 5117);
    EXPECT_EQ(picker->mstrEventText, "NestedVolume");
    auto* shape = dynamic_cast<AtoiComboCtrl_cls*>(RowOf(nestPanel, nestCopy->mCNestType).mpCWindow);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->GetValue(), "Box");
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(RowOf(maskPanel, maskCopy->mCXMax).mpCWindow)->GetValue(), "1.000000");
    // Spherical: the radius range; custom rows hidden.
    EXPECT_TRUE(Shown(coordPanel, coordCopy->miRowRMinMax));
    EXPECT_FALSE(Shown(coordPanel, coordCopy->miRowParameters));
    EXPECT_FALSE(Shown(coordPanel, coordCopy->miRowEdit));
    wtest::SaveShot(mpFrame, "volume_modifier_panels");

    Undo()->Clear();
    Type(RowOf(nestPanel, nestCopy->mCTarget).mpCWindow, "Inner");
    EXPECT_EQ(nest->mCTarget.GetBodySTR(), "Inner");
    Choose(shape, 1);
    EXPECT_EQ(nest->mCNestType.GetBodyINT(), 1);
    Type(RowOf(maskPanel, maskCopy->mCXMin).mpCWindow, "0.25");
    EXPECT_EQ(mask->GetPCParamGroup("X Min/Max")->GetStrValues(0, false), "0.25 1");
    Choose(RowOf(maskPanel, maskCopy->mCMaskType).mpCWindow, 1);
    EXPECT_EQ(mask->mCMaskType.GetBodyINT(), 1);
    EXPECT_EQ(Undo()->mCurrent, 4);

    // Custom: the parameters and the Edit button, which names the text it opens.
    Choose(RowOf(coordPanel, coordCopy->mCCoordType).mpCWindow, 1);
    EXPECT_EQ(coord->mCCoordType.GetBodyINT(), 1);
    EXPECT_FALSE(Shown(coordPanel, coordCopy->miRowRMinMax));
    EXPECT_TRUE(Shown(coordPanel, coordCopy->miRowParameters));
    EXPECT_TRUE(Shown(coordPanel, coordCopy->miRowEdit));
    auto* edit = dynamic_cast<wxButtonEX*>(coordPanel->mVCInputItem[(size_t)coordCopy->miRowEdit].mpCWindow);
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->GetId(), 5312);
    EXPECT_EQ(edit->mstrEventText, "SceneObj::Vol::VolumeCoordinate::CustomCoord");
    Type(RowOf(coordPanel, coordCopy->mCCustomParam).mVpCWindow[1], "0.5");
    EXPECT_EQ(coord->GetPCParamGroup("Custom")->GetStrValues(0, false), "0 0.5 0");
    wtest::SaveShot(mpFrame, "volume_modifier_panels_edited");
}

}  // namespace
