// The modifiers' panels in a numeric pane as the modifier page shows them: each bound to a
// panel copy, typed and chosen edits written back into the modifier as undoable commands,
// rows shown by the settings, and a screenshot.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>
#include <set>
#include <vector>

#include "MODIFIER/clsArrayCopy.h"
#include "MODIFIER/clsModifierTable.h"
#include "MODIFIER/clsModifyApparentSize.h"
#include "MODIFIER/clsModifyParticleSize.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsParticleDownsizing.h"
#include "MODIFIER/clsParticleExclude.h"
#include "MODIFIER/clsParticleFiltering.h"
#include "MODIFIER/clsParticleMerge.h"
#include "MODIFIER/clsParticleTweak.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MODIFIER/clsStreamFiltering.h"
#include "MODIFIER/clsStreamSetAlpha.h"
#include "MODIFIER/clsStreamTransform.h"
#include "MODIFIER/clsTexSpaceMod.h"
#include "MODIFIER/clsNestedVolume.h"
#include "MODIFIER/clsTracking.h"
#include "MODIFIER/clsTrimming.h"
#include "MODIFIER/clsVolumeBoolean.h"
#include "MODIFIER/clsVolumeCoord.h"
#include "MODIFIER/clsVolumeDownsize.h"
#include "MODIFIER/clsVolumeMask.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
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
    // The object and the pane are only referred to. The destructor releases the copies alone.
    PageStandIn(SceneObj_cls* object, MNumPainBase_cls* pane) : mpObject(object), mpPane(pane) {}
    ~PageStandIn()
    {
        // Copies are released through DeleteBuffer, not delete. Tests that release copies
        // themselves must clear mCopies, or they would be released a second time.
        for (Attribute_cls* copy : mCopies) Attribute_cls::DeleteBuffer(copy);
    }
    // Returns null when the modifier table gives no copy for the source's kind. mCopies[i] and
    // mPanels[i] always belong together, because both are pushed in the same call.
    MultiInputPanel_cls* Connect(Attribute_cls* source)
    {
        Attribute_cls* copy = ModifierTable_cls::GetPCNewBuffer(source);
        if (!copy) return nullptr;
        // The copy is filled from its source before the panel is built on it, so the rows start
        // with the source's values.
        copy->SyncBufferFromSrc();
        MultiInputPanel_cls* panel = ModifierPanel_cls::GetPCNewPanel(copy, mpPane);
        // The copy's name becomes the event string of the hooks, and HookFunc01 finds the copy by
        // that name.
        ModifierPanel_cls::SetHooks(panel, this, &HookItem_cls::HookFunc01, copy->GetStrName());
        // Row visibility is set from the object before the pane first shows the panel.
        ModifierPanel_cls::HideAndShow(copy, mpObject);
        mCopies.push_back(copy);
        mPanels.push_back(panel);
        return panel;
    }
    void HookFunc01(wxCommandEvent& event) override
    {
        // Only the copy named by the event is written back, and the tests see each such write as
        // one step of the undo counter. A default event with an empty string matches no named
        // copy, so it only refreshes.
        for (Attribute_cls* copy : mCopies)
            if (copy->GetStrName() == event.GetString()) copy->SyncSrcFromBuffer(mpObject);
        // Every copy then reloads from its source, so changes made outside the page reach all
        // panels, for example an undo or a setting of the object.
        for (size_t i = 0; i < mCopies.size(); ++i) {
            mCopies[i]->SyncBufferFromSrc();
            mPanels[i]->UpdateValues(-1);
            // When HideAndShow returns true, the pane lays out its panels again.
            if (ModifierPanel_cls::HideAndShow(mCopies[i], mpObject)) mpPane->LayoutNumPanels(true);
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
        // The page goes first, so its copies are released before the fixture tears down the scene
        // that holds their sources.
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
            // An ASSERT inside a helper returns from the helper only. The caller goes on, with
            // fewer panels shown.
            ASSERT_TRUE(panel) << source->GetStrAttributeName();
            EXPECT_EQ(panel->GetName(), source->GetStrName());
            panels.push_back({panel, source->GetStrName()});
        }
        // Each panel is handed to Show together with its source's name.
        Show(panels);
    }
    Attribute_cls* AddDataProc(const char* cls, const char* name)
    {
        mpObject->AddDataProcCommand(cls, name);
        // The new process is fetched back by name at index 0, so each name must be new on the
        // object.
        return mpObject->GetPCDataProc(name, 0);
    }
    Attribute_cls* Add(const char* cls, const char* name)
    {
        mpObject->AddModifierCommand(cls, name);
        // The same as AddDataProc, for the object's modifiers.
        return mpObject->GetPCAttribute(name, 0);
    }
    static int PanelRowsOf(MultiInputPanel_cls* panel) { return (int)panel->mVCInputItem.size(); }
    static InputItem_cls& RowOf(MultiInputPanel_cls* panel, ConfItem_cls& item)
    {
        // The row is found by the address of the bound configuration item, not by its key.
        for (InputItem_cls& row : panel->mVCInputItem)
            if (row.mpCConfItem == &item) return row;
        // A missing row records a non-fatal failure and returns the first row instead.
        ADD_FAILURE() << "no row bound to " << item.mstrKey;
        return panel->mVCInputItem.front();
    }
    void Type(wxWindow* window, const char* text)
    {
        wxTextCtrl* field = dynamic_cast<wxTextCtrl*>(window);
        ASSERT_TRUE(field);
        mMouse.Click(field, wxPoint(10, field->GetClientSize().y / 2));
        // Everything is selected so the typed text replaces the value instead of joining it. Enter
        // commits the edit, and the pump lets the hook run.
        field->SelectAll();
        mMouse.Text(text);
        mMouse.Char(WXK_RETURN);
        wtest::Pump(100);
    }
    void Choose(wxWindow* choice, int steps) { mMouse.Choose(choice, steps); }

    SceneObj_cls* mpObject = nullptr;
    std::unique_ptr<PageStandIn> mpPage;
};

// The panel table and the model's kind table name the same kinds, and every kind's instance
// gets its panel through its copy.
TEST_F(ModifierPanels, EveryKindOfTheTableHasItsPanel)
{
    std::set<wxString> panels;
    for (const wxString& name : ModifierPanel_cls::GetVClassNames()) {
        // insert returns false on a duplicate, so no panel class name appears twice.
        EXPECT_TRUE(panels.insert(name).second) << name;
        EXPECT_NE(ModifierTable_cls::GetPCRow(name), nullptr) << name << " has a panel but no kind row";
    }
    Read("SceneObjCtrl::New::Primitive_cls::Box::Box\n");
    mpObject = Scene()->GetPCFromName("Box");
    ASSERT_NE(mpObject, nullptr);
    Pane("every kind", wxSize(440, 300));
    mpPage = std::make_unique<PageStandIn>(mpObject, mpPane);
    // Every row of the model's kind table must also be in the panel table, the reverse of the
    // check above.
    for (const ModifierClassRow_cls& row : ModifierTable_cls::GetVRows()) {
        EXPECT_EQ(panels.count(row.mpClassName), 1u) << row.mpClassName << " has no panel row";
        // The unique_ptr owns the source for this iteration only, so its copy has to be gone
        // before the iteration ends.
        std::unique_ptr<Attribute_cls> source(row.mpNew("K", "Box"));
        ASSERT_NE(source, nullptr) << row.mpClassName;
        MultiInputPanel_cls* panel = mpPage->Connect(source.get());
        ASSERT_NE(panel, nullptr) << row.mpClassName;
        EXPECT_GT(PanelRowsOf(panel), 0) << row.mpClassName;
        // The copies go before their sources.
        for (Attribute_cls* copy : mpPage->mCopies) Attribute_cls::DeleteBuffer(copy);
        // Clearing both vectors keeps the page's destructor from releasing these copies again. It
        // also keeps the indexes paired for the next kind.
        mpPage->mCopies.clear();
        mpPage->mPanels.clear();
        // The panel is removed from the pane so that kinds do not pile up.
        panel->Destroy();
    }
}

TEST_F(ModifierPanels, ObjectModifierPanelsEditTheirModifiers)
{
    Read("SceneObjCtrl::New::Primitive_cls::Box::Box\n");
    mpObject = Scene()->GetPCFromName("Box");
    auto* copies = dynamic_cast<ArrayCopy_cls*>(Add("ArrayCopy_cls", "ArrayCopy"));
    auto* remap = dynamic_cast<SequenceRemap_cls*>(Add("SequenceRemap_cls", "SequenceRemap"));
    auto* texture = dynamic_cast<TexSpaceMod_cls*>(Add("TexSpaceMod_cls", "TextureSpaceModifier"));
    // X max is set to 2.7 on the source before the pane is built. The row shows 2.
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
    // The second field of the axis vector shows six decimals.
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
    // Typing Y max leaves X at 0 2.7. The write-back keeps the 2.7 that the row displays as 2.
    EXPECT_EQ(copies->GetPCParamGroup("X Min/Max")->GetStrValues(0, false), "0 2.7");
    EXPECT_EQ(Undo()->mCurrent, 1);
    // Choosing a coordinate, clicking the clamp box and typing the Z rotation each add one step,
    // so four steps in all with Y max.
    Choose(coord, 1);
    EXPECT_EQ(copies->mCCoord.GetBodyINT(), 1);
    mMouse.Click(clamp, wxPoint(8, clamp->GetClientSize().y / 2));
    wtest::Pump(100);
    // The click toggles the clamp from its initial true to false.
    EXPECT_FALSE(remap->mCClamp.GetBodyBOOL());
    Type(RowOf(texturePanel, textureCopy->mCRotate).mVpCWindow[2], "90");
    EXPECT_EQ(texture->GetPCParamGroup("rotate")->GetStrValues(0, false), "0 0 90");
    EXPECT_EQ(Undo()->mCurrent, 4);
    // Validity is not touched by any of the edits.
    EXPECT_EQ(copies->GetPCItem("Validity=")->GetBodySTR(), "1");
    wtest::SaveShot(mpFrame, "modifier_object_panels_edited");

    // Undone from outside, the page's next refresh shows the old values again.
    Undo()->Undo();
    wxCommandEvent refresh;
    // The empty event string writes no copy back, so the copies only reload and the rotation field
    // reads 0.
    mpPage->HookFunc01(refresh);
    EXPECT_EQ(wxAtof(dynamic_cast<wxTextCtrl*>(RowOf(texturePanel, textureCopy->mCRotate).mVpCWindow[2])->GetValue()),
              0.0);
}

TEST_F(ModifierPanels, TargetPanelsShowTheRowsTheirSettingsUse)
{
    Read("SceneObjCtrl::New::Particle_cls::ANY::Cloud\n");
    mpObject = Scene()->GetPCFromName("Cloud");
    ASSERT_NE(mpObject, nullptr);
    // Ball is made only so that the boolean can pick it later.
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
    // The particle row stays hidden until the target is a particle object.
    EXPECT_FALSE(Shown(trackingPanel, trackingCopy->miRowParticle));
    EXPECT_TRUE(Shown(booleanPanel, booleanCopy->miRowX));
    EXPECT_FALSE(Shown(booleanPanel, booleanCopy->miRowObject));
    EXPECT_FALSE(Shown(booleanPanel, booleanCopy->miRowRadius));
    wtest::SaveShot(mpFrame, "modifier_target_panels");

    // Aimed at a particle object, the particle row shows.
    Type(RowOf(trackingPanel, trackingCopy->mCTarget).mpCWindow, "Cloud");
    EXPECT_EQ(tracking->mCTarget.GetBodySTR(), "Cloud");
    EXPECT_TRUE(Shown(trackingPanel, trackingCopy->miRowParticle));
    // Choosing two steps with the signed count leaves the base direction at 2.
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
    // The radius row is reached by the copy's row index. Typing 5 stores 2.
    Type(booleanPanel->mVCInputItem[(size_t)booleanCopy->miRowRadius].mpCWindow, "5");
    EXPECT_EQ(boolean->GetPCParamGroup("Radius")->GetStrValues(0, false), "2");
    // The object is selected on the source directly. The refresh carries it into the copy, and the
    // row shows Ball.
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
    // Equal screen y and growing x show the three divisors laid out on one line.
    EXPECT_EQ(x->GetScreenPosition().y, z->GetScreenPosition().y);
    EXPECT_LT(x->GetScreenPosition().x, z->GetScreenPosition().x);
    // The downsize divisors start at 2.
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(x)->GetValue(), "2");
    wtest::SaveShot(mpFrame, "volume_dataproc_panels");
    Undo()->Clear();
    Type(RowOf(downsizePanel, downsizeCopy->mCDownsizeY).mpCWindow, "3");
    EXPECT_EQ(downsize->mCDownsizeY.GetBodyINT(), 3);
    // Typing 40 is stored as 16. It is still one undo step, so the counter reads 2 after the Y
    // edit.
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

TEST_F(ModifierPanels, ParticleModifierPanels)
{
    Read("SceneObjCtrl::New::Particle_cls::ANY::Cloud\n");
    auto* cloud = dynamic_cast<Particle_cls*>(Scene()->GetPCFromName("Cloud"));
    ASSERT_NE(cloud, nullptr);
    mpObject = cloud;
    auto* tweak = dynamic_cast<ParticleTweak_cls*>(Add("ParticleTweak_cls", "ParticleTweak"));
    auto* apparent = dynamic_cast<ModifyApparentSize_cls*>(Add("ModifyApparentSize_cls", "ModifyApparentSize"));
    auto* size = dynamic_cast<ModifyParticleSize_cls*>(Add("ModifyParticleSize_cls", "ModifyParticleSize"));
    auto* filter = dynamic_cast<ParticleFiltering_cls*>(Add("ParticleFiltering_cls", "ParticleFiltering"));
    ASSERT_TRUE(tweak && apparent && size && filter);
    ShowPane({tweak, apparent, size, filter}, wxSize(460, 960));
    auto* tweakCopy = dynamic_cast<ParticleTweakBuffer_cls*>(mpPage->mCopies[0]);
    auto* apparentCopy = dynamic_cast<ModifyApparentSizeBuffer_cls*>(mpPage->mCopies[1]);
    auto* sizeCopy = dynamic_cast<ModifyParticleSizeBuffer_cls*>(mpPage->mCopies[2]);
    auto* filterCopy = dynamic_cast<ParticleFilteringBuffer_cls*>(mpPage->mCopies[3]);
    ASSERT_TRUE(tweakCopy && apparentCopy && sizeCopy && filterCopy);
    MultiInputPanel_cls* tweakPanel = mpPage->mPanels[0];
    MultiInputPanel_cls* filterPanel = mpPage->mPanels[3];

    // What the rows show first: the focus, the loaded limits; the warnings of a viewer that
    // does not sort and of a dependency on values that are not stored.
    EXPECT_EQ(wxAtof(dynamic_cast<wxTextCtrl*>(RowOf(tweakPanel, tweakCopy->mCP).mpCWindow)->GetValue()), -60.0);
    // The minimum apparent size starts at 0.001, with its limit box checked.
    EXPECT_EQ(wxAtof(dynamic_cast<wxTextCtrl*>(RowOf(mpPage->mPanels[1], apparentCopy->mCMinApparent).mpCWindow)
                         ->GetValue()),
              0.001);
    EXPECT_TRUE(dynamic_cast<wxCheckBox*>(RowOf(mpPage->mPanels[1], apparentCopy->mCLimitApparentMin).mpCWindow)
                    ->GetValue());
    // Both sizing panels warn at first. The filter shows its particle list row, not the distance
    // row or warning.
    EXPECT_TRUE(Shown(mpPage->mPanels[1], apparentCopy->miRowWarning));
    EXPECT_TRUE(Shown(mpPage->mPanels[2], sizeCopy->miRowWarning));
    EXPECT_TRUE(Shown(filterPanel, filterCopy->miRowParticles));
    EXPECT_FALSE(Shown(filterPanel, filterCopy->miRowDistance));
    EXPECT_FALSE(Shown(filterPanel, filterCopy->miRowWarning));
    wtest::SaveShot(mpFrame, "particle_modifier_panels");

    // Typed and chosen edits reach the modifiers, each one undoable change.
    Undo()->Clear();
    Type(RowOf(tweakPanel, tweakCopy->mCShadowClipMax).mpCWindow, "10");
    EXPECT_EQ(tweak->GetPCParamGroup("ShadowClip")->GetStrValues(0, false), "10");
    // The shadow clip edit leaves BillboardFocus at 0 -60 0.
    EXPECT_EQ(tweak->GetPCParamGroup("BillboardFocus")->GetStrValues(0, false), "0 -60 0");
    Type(RowOf(filterPanel, filterCopy->mCFilteringString).mpCWindow, "3-7");
    EXPECT_EQ(filter->mCFilteringString.GetBodySTR(), "3-7");
    EXPECT_EQ(Undo()->mCurrent, 2);
    // Choosing three steps with the signed count gives dependency type 0, and the size warning
    // then hides.
    Choose(RowOf(mpPage->mPanels[2], sizeCopy->mCDependType).mpCWindow, -3);
    EXPECT_EQ(size->mCDependType.GetBodyINT(), 0);
    EXPECT_FALSE(Shown(mpPage->mPanels[2], sizeCopy->miRowWarning));
    // By distance: the comparison row instead of the list, and the warning without sorting.
    Choose(RowOf(filterPanel, filterCopy->mCIndexType).mpCWindow, 2);
    EXPECT_EQ(filter->mCIndexType.GetBodyINT(), 2);
    EXPECT_FALSE(Shown(filterPanel, filterCopy->miRowParticles));
    EXPECT_TRUE(Shown(filterPanel, filterCopy->miRowDistance));
    EXPECT_TRUE(Shown(filterPanel, filterCopy->miRowWarning));
    Type(RowOf(filterPanel, filterCopy->mCCritDistance).mpCWindow, "4.5");
    EXPECT_EQ(filter->GetPCParamGroup("Distance")->GetStrValues(0, false), "4.5");
    // Sorting switched on elsewhere: the next refresh drops both sort warnings.
    cloud->mCSortType.SetBodyFromData(1);
    wxCommandEvent refresh;
    mpPage->HookFunc01(refresh);
    EXPECT_FALSE(Shown(mpPage->mPanels[1], apparentCopy->miRowWarning));
    EXPECT_FALSE(Shown(filterPanel, filterCopy->miRowWarning));
    wtest::SaveShot(mpFrame, "particle_modifier_panels_edited");
}

TEST_F(ModifierPanels, ParticleDataProcessPanels)
{
    Read("SceneObjCtrl::New::Particle_cls::ANY::Cloud\n");
    mpObject = Scene()->GetPCFromName("Cloud");
    ASSERT_NE(mpObject, nullptr);
    auto* down = dynamic_cast<ParticleDownsizing_cls*>(AddDataProc("ParticleDownsizing_cls", "ParticleDownsizing"));
    auto* exclude = dynamic_cast<ParticleExclude_cls*>(AddDataProc("ParticleExclude_cls", "ParticleExclude"));
    auto* merge = dynamic_cast<ParticleMerge_cls*>(AddDataProc("ParticleMerge_cls", "ParticleMerge"));
    ASSERT_TRUE(down && exclude && merge);
    ShowPane({down, exclude, merge}, wxSize(440, 360));
    auto* downCopy = dynamic_cast<ParticleDownsizingBuffer_cls*>(mpPage->mCopies[0]);
    auto* excludeCopy = dynamic_cast<ParticleExcludeBuffer_cls*>(mpPage->mCopies[1]);
    auto* mergeCopy = dynamic_cast<ParticleMergeBuffer_cls*>(mpPage->mCopies[2]);
    ASSERT_TRUE(downCopy && excludeCopy && mergeCopy);
    // The downsize row starts at 1.
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(RowOf(mpPage->mPanels[0], downCopy->mCDownsize).mpCWindow)->GetValue(), "1");
    // The merge has an object picker naming it; the exclusion only its text row.
    auto* picker = dynamic_cast<BitmapPanel_cls*>(mpPage->mPanels[2]->mVCInputItem[1].mpCWindow);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->mstrEventText, "ParticleMerge");
    // The exclusion panel has a single row, its target text.
    EXPECT_EQ(mpPage->mPanels[1]->mVCInputItem.size(), 1u);
    wtest::SaveShot(mpFrame, "particle_dataproc_panels");

    // Typing 40000 is stored as 10000.
    Type(RowOf(mpPage->mPanels[0], downCopy->mCDownsize).mpCWindow, "40000");
    EXPECT_EQ(down->mCDownsize.GetBodyINT(), 10000);  // held in 1..10000
    Choose(RowOf(mpPage->mPanels[0], downCopy->mCDownsizeType).mpCWindow, 1);
    EXPECT_EQ(down->mCDownsizeType.GetBodyINT(), 1);
    Type(RowOf(mpPage->mPanels[1], excludeCopy->mCTarget).mpCWindow, "Other");
    EXPECT_EQ(exclude->mCTarget.GetBodySTR(), "Other");
    Type(RowOf(mpPage->mPanels[2], mergeCopy->mCTarget).mpCWindow, "Other");
    EXPECT_EQ(merge->mCTarget.GetBodySTR(), "Other");
    wtest::SaveShot(mpFrame, "particle_dataproc_panels_edited");
}

TEST_F(ModifierPanels, VolumeModifierPanels)
{
    Read("SceneObjCtrl::New::VolumeBox_cls::ANY::Vol\n");
    // Inner gives the nested volume a second volume to name as its target.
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
    // The nested volume's picker has the same id as the tracking picker, with its own modifier's
    // name as event text.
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
    // The target, the nest shape, the mask's X min and the mask type make four undo steps.
    Type(RowOf(nestPanel, nestCopy->mCTarget).mpCWindow, "Inner");
    EXPECT_EQ(nest->mCTarget.GetBodySTR(), "Inner");
    Choose(shape, 1);
    EXPECT_EQ(nest->mCNestType.GetBodyINT(), 1);
    Type(RowOf(maskPanel, maskCopy->mCXMin).mpCWindow, "0.25");
    // Typing 0.25 into X min keeps the max at 1.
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
    // The button's event text is a scene address. The scene resolves it to the custom coordinate
    // item of this modifier.
    EXPECT_EQ(edit->mstrEventText, "SceneObj::Vol::VolumeCoordinate::CustomCoord");
    EXPECT_EQ(Scene()->GetPCConfItem(edit->mstrEventText), &coord->mCCustomCoord);  // what the editor opens
    // Only the middle parameter changes, giving 0 0.5 0.
    Type(RowOf(coordPanel, coordCopy->mCCustomParam).mVpCWindow[1], "0.5");
    EXPECT_EQ(coord->GetPCParamGroup("Custom")->GetStrValues(0, false), "0 0.5 0");
    wtest::SaveShot(mpFrame, "volume_modifier_panels_edited");
}

TEST_F(ModifierPanels, StreamlineProcessAndTrimmingPanels)
{
    Read("SceneObjCtrl::New::Streamline_cls::ANY::Flow\n");
    mpObject = Scene()->GetPCFromName("Flow");
    ASSERT_NE(mpObject, nullptr);
    auto* filter = dynamic_cast<StreamFiltering_cls*>(AddDataProc("StreamFiltering_cls", "StreamFiltering"));
    auto* alpha = dynamic_cast<StreamSetAlpha_cls*>(AddDataProc("StreamSetAlpha_cls", "StreamSetAlpha"));
    auto* transform = dynamic_cast<StreamTransform_cls*>(AddDataProc("StreamTransform_cls", "StreamTransform"));
    auto* trim = dynamic_cast<Trimming_cls*>(Add("Trimming_cls", "Trimming"));
    ASSERT_TRUE(filter && alpha && transform && trim);
    ShowPane({filter, alpha, transform, trim}, wxSize(440, 640));
    MultiInputPanel_cls* filterPanel = mpPage->mPanels[0];
    MultiInputPanel_cls* alphaPanel = mpPage->mPanels[1];
    MultiInputPanel_cls* transformPanel = mpPage->mPanels[2];
    MultiInputPanel_cls* trimPanel = mpPage->mPanels[3];
    auto* filterCopy = dynamic_cast<StreamFilteringBuffer_cls*>(mpPage->mCopies[0]);
    auto* alphaCopy = dynamic_cast<StreamSetAlphaBuffer_cls*>(mpPage->mCopies[1]);
    auto* transformCopy = dynamic_cast<StreamTransformBuffer_cls*>(mpPage->mCopies[2]);
    auto* trimCopy = dynamic_cast<TrimmingBuffer_cls*>(mpPage->mCopies[3]);
    ASSERT_TRUE(filterCopy && alphaCopy && transformCopy && trimCopy);
    auto* type = dynamic_cast<AtoiComboCtrl_cls*>(RowOf(filterPanel, filterCopy->mCFilteringType).mpCWindow);
    ASSERT_TRUE(type);
    // The stream filter starts on its first choice text.
    EXPECT_EQ(type->GetValue(), "Show following Streams");
    EXPECT_EQ(RowOf(transformPanel, transformCopy->mCRotate).mVpCWindow.size(), 3u);
    // On a streamline object the trimming shows its shape rows and takes any range.
    EXPECT_GE(PanelRowsOf(trimPanel), 10);
    wtest::SaveShot(mpFrame, "streamline_process_panels");

    // The filter string, the alpha type, the criterion, the offset and the trim X max make five
    // undo steps.
    Undo()->Clear();
    Type(RowOf(filterPanel, filterCopy->mCFilteringString).mpCWindow, "1,3,5-7");
    EXPECT_EQ(filter->mCFilteringString.GetBodySTR(), "1,3,5-7");
    Choose(RowOf(alphaPanel, alphaCopy->mCSetAlphaType).mpCWindow, 1);
    EXPECT_EQ(alpha->mCSetAlphaType.GetBodyINT(), 1);
    Type(RowOf(alphaPanel, alphaCopy->mCCrit).mpCWindow, "0.5");
    EXPECT_DOUBLE_EQ(alpha->mCCrit.GetBodyDOUBLE(), 0.5);
    Type(RowOf(transformPanel, transformCopy->mCOffset).mVpCWindow[0], "1");
    EXPECT_EQ(transform->GetPCParamGroup("Offset")->GetStrValues(0, false), "1 0 0");
    Type(RowOf(trimPanel, trimCopy->mCXRange).mVpCWindow[1], "5");
    // On a streamline object X max takes 5 as typed.
    EXPECT_EQ(trim->GetPCParamGroup("X Min/Max")->GetStrValues(0, false), "0 5");
    EXPECT_EQ(Undo()->mCurrent, 5);
    wtest::SaveShot(mpFrame, "streamline_process_panels_edited");
}

TEST_F(ModifierPanels, VolumeTrimmingHoldsItsRangesInTheBox)
{
    Read("SceneObjCtrl::New::VolumeBox_cls::ANY::Vol\n");
    mpObject = Scene()->GetPCFromName("Vol");
    ASSERT_NE(mpObject, nullptr);
    auto* trim = dynamic_cast<Trimming_cls*>(Add("Trimming_cls", "Trimming"));
    ASSERT_NE(trim, nullptr);
    ShowPane({trim}, wxSize(440, 200));
    auto* trimCopy = dynamic_cast<TrimmingBuffer_cls*>(mpPage->mCopies[0]);
    MultiInputPanel_cls* trimPanel = mpPage->mPanels[0];
    // On a volume the trimming has only its three range rows.
    EXPECT_EQ(PanelRowsOf(trimPanel), 3);
    Type(RowOf(trimPanel, trimCopy->mCXRange).mVpCWindow[1], "5");
    // On a volume the range is held inside the box, so typing 5 for X max stores 1.
    EXPECT_EQ(trim->GetPCParamGroup("X Min/Max")->GetStrValues(0, false), "0 1");
    Type(RowOf(trimPanel, trimCopy->mCXRange).mVpCWindow[0], "0.25");
    // X min 0.25 is kept, and the max stays at 1.
    EXPECT_EQ(trim->GetPCParamGroup("X Min/Max")->GetStrValues(0, false), "0.25 1");
    wtest::SaveShot(mpFrame, "volume_trimming_panel");
}

}  // namespace
