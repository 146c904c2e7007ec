// The particle object's panels in real windows: the object, exporter, information and
// interpolation panels with their rows shown by the settings, the material panels with their
// buttons and rules, the colour-curve panel, and edits made with the mouse and the keys.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <vector>

#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SIMDATA/clsParticleFormat.h"
#include "WIDGETCTRL/DATAPANEL/clsParticleMaterialPanel.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SceneWindowFixture.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

namespace {

class ParticlePanels : public PaneWindowFixture {
protected:
    void SetUp() override
    {
        PaneWindowFixture::SetUp();
        Read("SceneObjCtrl::New::Particle_cls::ANY::Dust\n");
        mpP = static_cast<Particle_cls*>(Scene()->GetPCFromName("Dust"));
    }
    // The panels under their own names.
    void ShowAll(std::vector<MultiInputPanel_cls*> panels)
    {
        std::vector<std::pair<MultiInputPanel_cls*, wxString>> named;
        for (MultiInputPanel_cls* p : panels) named.push_back({p, p->GetName()});
        Show(named);
    }
    void Relayout()
    {
        mpPane->LayoutNumPanels(true);
        wtest::Pump(120);
    }
    static bool Enabled(MultiInputPanel_cls* panel, int row)
    {
        wxWindow* w = panel->mVCInputItem[(size_t)row].mpCWindow;
        return w && w->IsEnabled();
    }
    AtoiComboCtrl_cls* Choice(MultiInputPanel_cls* panel, ConfItem_cls& item)
    {
        InputItem_cls* row = panel->GetPCInputItem(&item);
        return row ? dynamic_cast<AtoiComboCtrl_cls*>(row->mpCWindow) : nullptr;
    }
    // Opens a drop-down choice and moves by that many entries before Return.
    void Choose(wxWindow* choice, int steps)
    {
        mMouse.Click(choice, wxPoint(choice->GetClientSize().x / 2, choice->GetClientSize().y / 2));
        wtest::Pump(200);
        for (int i = 0; i < steps; i++) mMouse.Char(WXK_DOWN);
        mMouse.Char(WXK_RETURN);
        wtest::Pump(200);
    }
    // The last window of the panel with that id (lines of a list share their button ids).
    static wxWindow* Id(MultiInputPanel_cls* panel, int id)
    {
        wxWindow* found = nullptr;
        for (wxWindow* w : panel->GetChildren())
            if (w->GetId() == id) found = w;
        return found;
    }

    Particle_cls* mpP = nullptr;
};

}  // namespace

TEST_F(ParticlePanels, ObjectPanelsShowTheirRowsAndRecordTheirEdits)
{
    Pane("particle object", wxSize(460, 700));
    MultiInputPanel_cls* object = ParticlePanel_cls::GetPCNewPanel(*mpP, mpPane);
    MultiInputPanel_cls* exporter = ParticlePanel_cls::GetPCNewPanelExporter(*mpP, mpPane);
    MultiInputPanel_cls* info = ParticlePanel_cls::GetPCNewPanelInfo(*mpP, mpPane);
    MultiInputPanel_cls* interp = ParticlePanel_cls::GetPCNewPanelInterpolate(*mpP, mpPane);
    ShowAll({object, exporter, info, interp});
    EXPECT_EQ(object->GetName(), "Dust");
    EXPECT_EQ(exporter->GetName(), "Exporter");
    EXPECT_EQ(info->GetName(), "Particle.InfoIndex");
    EXPECT_EQ(interp->GetName(), "Interpolate");
    for (auto [panel, id] : {std::pair{object, 5194}, {object, 5204}, {object, 5191}, {exporter, 5205}, {exporter, 5192},
                             {exporter, 5193}, {info, 5112}})
        EXPECT_NE(Id(panel, id), nullptr) << id;
    EXPECT_EQ(Choice(object, mpP->mCSortType)->GetCount(), 8u);
    EXPECT_EQ(Choice(interp, mpP->mCInterpType)->GetCount(), 5u);
    EXPECT_EQ(mpPane->GetPCMNum("Interpolate"), interp);

    // Sort rows by "SortType=".
    struct {
        int sort;
        bool frequency, object, changed;
    } cases[] = {{1, true, false, true}, {2, true, false, false}, {6, false, true, true}, {0, false, false, true},
                 {3, false, false, false}, {4, false, false, false}, {5, false, false, false}, {7, false, false, false}};
    ParticlePanel_cls::HideAndShow(*mpP, mpPane);
    for (auto& c : cases) {
        mpP->mCSortType.SetBodyFromData(c.sort);
        EXPECT_EQ(ParticlePanel_cls::HideAndShow(*mpP, mpPane), c.changed) << c.sort;
        EXPECT_EQ(Shown(object, mpP->miRowSortFrequency), c.frequency) << c.sort;
        EXPECT_EQ(Shown(object, mpP->miRowSortObject), c.object) << c.sort;
    }

    // A sort chosen in the object panel is one undo step; an interpolation kind none.
    mpP->mCSortType.SetBodyFromData(5);
    object->UpdateValues(-1);
    Undo()->Clear();
    Choose(Choice(object, mpP->mCSortType), 1);
    EXPECT_EQ(mpP->mCSortType.GetBodyINT(), 6);
    EXPECT_EQ(Undo()->mCurrent, 1);
    EXPECT_TRUE(ParticlePanel_cls::HideAndShow(*mpP, mpPane));
    Relayout();
    EXPECT_TRUE(Shown(object, mpP->miRowSortObject));
    EXPECT_FALSE(Shown(object, mpP->miRowSortFrequency));
    Choose(Choice(interp, mpP->mCInterpType), 2);
    EXPECT_EQ(mpP->mCInterpType.GetBodyINT(), 3);
    EXPECT_EQ(Undo()->mCurrent, 1);

    // The warning icon: a binary body with 64-bit IDs matched by index, an ASCII body without
    // IDs matched by ID.
    ParticleFormat_cls& format = *mpP->mpCFormat;
    format.mAstrBodyBinary.Add("ID(long long)");
    ParticlePanel_cls::UpdateFormatPanel(*mpP, mpPane);
    EXPECT_TRUE(Shown(interp, mpP->miRowWarning));
    wtest::SaveShot(mpFrame, "particle_object_panels");
    Choose(Choice(interp, mpP->mCInterpolateBy), 1);
    EXPECT_EQ(mpP->mCInterpolateBy.GetBodyINT(), 1);
    ParticlePanel_cls::UpdateFormatPanel(*mpP, mpPane);
    EXPECT_FALSE(Shown(interp, mpP->miRowWarning));
    format.mCDataType.SetBodyFromData(0);
    ParticlePanel_cls::UpdateFormatPanel(*mpP, mpPane);
    EXPECT_TRUE(Shown(interp, mpP->miRowWarning));
    EXPECT_EQ(Undo()->mCurrent, 1);

    // A chosen path is one undoable edit, like a typed one.
    ParticlePanel_cls::SetPathGUI(*mpP, object, "/data/run_0000.bin");
    ParticlePanel_cls::SetPathGUIExporter(*mpP, exporter, "/data/out_0000.bin");
    EXPECT_EQ(mpP->mCPath.GetBodySTR(), "/data/run_0000.bin");
    EXPECT_EQ(Undo()->mCurrent, 3);
    Undo()->Undo();
    Undo()->Undo();
    EXPECT_EQ(mpP->mCPath.GetBodySTR(), "None");
    EXPECT_EQ(mpP->mCPathExporter.GetBodySTR(), "None");
}

TEST_F(ParticlePanels, MaterialPanelsFollowTheirMaterialsAndCurves)
{
    mpP->AddMaterialCommand();
    Pane("particle materials", wxSize(520, 900));
    MultiInputPanel_cls* common = ParticleMaterialPanel_cls::GetPCNewPanelCommon(*mpP, mpPane);
    MultiInputPanel_cls* first = ParticleMaterialPanel_cls::GetPCNewPanelMaterial(*mpP, mpPane, 0);
    MultiInputPanel_cls* second = ParticleMaterialPanel_cls::GetPCNewPanelMaterial(*mpP, mpPane, 1);
    MultiInputPanel_cls* curves = ParticleMaterialPanel_cls::GetPCNewPanelColorCurve(*mpP, mpPane);
    ShowAll({common, first, second, curves});
    EXPECT_EQ(first->GetName(), "Material.0");
    EXPECT_EQ(second->GetName(), "Material.1");

    // "+" and "Delete" on the last material's panel only; the per-material ids by index.
    EXPECT_FALSE(Id(first, 5300)->IsEnabled());
    EXPECT_FALSE(Id(first, 5190)->IsEnabled());
    EXPECT_TRUE(Id(second, 5300)->IsEnabled());
    EXPECT_TRUE(Id(second, 5190)->IsEnabled());
    for (int i : {0, 1}) {
        MultiInputPanel_cls* panel = i == 0 ? first : second;
        for (int base : {5102, 5062, 5072, 5082, 5092}) EXPECT_NE(Id(panel, base + i), nullptr) << base << " " << i;
        EXPECT_EQ(Id(panel, 5102 + 1 - i), nullptr);
    }
    EXPECT_NE(Id(curves, 5178), nullptr);
    EXPECT_TRUE(Id(curves, 5189)->IsEnabled());
    EXPECT_FALSE(Id(curves, 5188)->IsEnabled());  // one curve: not deleted
    EXPECT_NE(Id(common, 5208), nullptr);
    EXPECT_EQ(Id(common, 5209), nullptr);  // one texture slot

    MaterialParticle_cls* m0 = mpP->GetPCMaterial(0);
    MaterialParticle_cls* m1 = mpP->GetPCMaterial(1);
    // Constant colour: dependency and index visible but disabled; no script line even for
    // the script dependency.
    m0->mCColorCurveDepend.SetBodyFromData(10);
    ParticleMaterialPanel_cls::HideAndShowMaterial(*m0, first);
    EXPECT_TRUE(Shown(first, m0->miRowDepend));
    EXPECT_FALSE(Enabled(first, m0->miRowDepend));
    EXPECT_FALSE(Enabled(first, m0->miRowDepend + 1));
    EXPECT_FALSE(Shown(first, m0->miRowScript));
    m0->mCColorCurveType.SetBodyFromData(1);
    EXPECT_TRUE(ParticleMaterialPanel_cls::HideAndShowMaterial(*m0, first));
    EXPECT_TRUE(Enabled(first, m0->miRowDepend));
    EXPECT_TRUE(Shown(first, m0->miRowScript));
    // Points: lighting lines only with the pseudo-sphere shader.
    m0->mCShaderTypePoint.SetBodyFromData(2);
    ParticleMaterialPanel_cls::HideAndShowMaterial(*m0, first);
    EXPECT_TRUE(Shown(first, m0->miRowAmbient) && Shown(first, m0->miRowDiffuse) && Shown(first, m0->miRowSpecular));
    m0->mCShaderTypePoint.SetBodyFromData(1);
    ParticleMaterialPanel_cls::HideAndShowMaterial(*m0, first);
    EXPECT_FALSE(Shown(first, m0->miRowAmbient) || Shown(first, m0->miRowDiffuse) || Shown(first, m0->miRowSpecular));
    EXPECT_FALSE(Shown(first, m0->miRowFlat));
    EXPECT_FALSE(Shown(first, m0->miRowLOD));
    // A sphere: flat and the sphere size shown, toon only with the toon shader.
    m1->mCBaseType.SetBodyFromData(2);
    ParticleMaterialPanel_cls::HideAndShowMaterial(*m1, second);
    EXPECT_TRUE(Shown(second, m1->miRowFlat));
    EXPECT_TRUE(Shown(second, m1->miRowSizePoint + 1));
    EXPECT_FALSE(Shown(second, m1->miRowSizePoint));
    EXPECT_FALSE(Shown(second, m1->miRowToon));
    EXPECT_FALSE(Shown(second, m1->miRowLOD));
    m1->mCShaderTypeSphere.SetBodyFromData(2);
    ParticleMaterialPanel_cls::HideAndShowMaterial(*m1, second);
    EXPECT_TRUE(Shown(second, m1->miRowToon));

    // Object rules: the point-size rows follow the point materials, the depth the spheres.
    ParticleMaterialPanel_cls::HideAndShowMaterialCommon(*mpP, mpPane);
    EXPECT_TRUE(Shown(common, mpP->miRowPointSizeLine));
    EXPECT_TRUE(Shown(common, mpP->miRowSphereDepth));
    EXPECT_FALSE(Enabled(common, mpP->miRowDistance));
    m0->mCBaseType.SetBodyFromData(1);
    m1->mCBaseType.SetBodyFromData(1);
    mpP->mCDependDistance.SetBodyFromData(1);
    EXPECT_TRUE(ParticleMaterialPanel_cls::HideAndShowMaterialCommon(*mpP, mpPane));
    EXPECT_FALSE(Shown(common, mpP->miRowPointSizeLine));
    EXPECT_FALSE(Shown(common, mpP->miRowPointSize));
    EXPECT_FALSE(Shown(common, mpP->miRowSphereDepth));
    EXPECT_TRUE(Enabled(common, mpP->miRowDistance));
    m0->mCBaseType.SetBodyFromData(0);
    m1->mCBaseType.SetBodyFromData(2);
    ParticleMaterialPanel_cls::HideAndShowMaterialCommon(*mpP, mpPane);
    for (auto [m, panel] : {std::pair{m0, first}, {m1, second}}) ParticleMaterialPanel_cls::HideAndShowMaterial(*m, panel);

    // Texture paths by load status, swatches by the colours.
    mpP->mCTexturePath[0].SetBodyFromData("/no/such/texture.png");
    m0->mCEmit.SetBodyFromData("1 0 0");
    ParticleMaterialPanel_cls::UpdateButtonColorMaterial(*mpP, mpPane);
    const wxColour error = ClassProvider_cls::GetPCColorProvider()->GetColor("Error");
    EXPECT_EQ(common->mVCInputItem[(size_t)mpP->miRowTexture[0] + 1].mpCWindow->GetBackgroundColour(), error);
    EXPECT_EQ(first->mVCInputItem[(size_t)m0->miRowEmitSwatch].mpCWindow->GetBackgroundColour(), wxColour(255, 0, 0));
    for (MultiInputPanel_cls* p : {common, first, second, curves}) p->UpdateValues(-1);
    Relayout();
    wtest::SaveShot(mpFrame, "particle_material_panels");
    mpP->mCTexturePath[0].SetBodyFromData("None");
    ParticleMaterialPanel_cls::UpdateButtonColorMaterial(*mpP, mpPane);
    EXPECT_EQ(common->mVCInputItem[(size_t)mpP->miRowTexture[0] + 1].mpCWindow->GetBackgroundColour(), *wxWHITE);

    // A colour typed into a swatch row changes only the panel's copy: the page keys it.
    Undo()->Clear();
    InputItem_cls* emit = first->GetPCInputItem(&m0->mCEmit);
    ASSERT_EQ(emit->mVpCWindow.size(), 3u);
    mMouse.TypeInto(dynamic_cast<wxTextCtrl*>(emit->mVpCWindow[1]), "0.5");
    EXPECT_EQ(m0->mCEmit.GetBodyFLOATARRAY(), (std::vector<float>{1.0f, 0.5f, 0.0f}));
    EXPECT_EQ(Undo()->mCurrent, 0);
    mpP->SyncMaterialParticle();
    EXPECT_EQ(Undo()->mCurrent, 2);  // R and B differ from the group's 0.5 grey, G does not
}

TEST_F(ParticlePanels, ButtonsAtTheLimitsOfTexturesCurvesAndMaterials)
{
    mpP->AddTextureCommand();
    mpP->AddTextureCommand();
    for (int k = 1; k < 9; k++) mpP->ProcNewColorCurve(wxString::Format("Curve.%d", k));
    while (mpP->GetNumMaterial() < Particle_cls::MAX_MATERIAL) mpP->AddMaterialCommand();
    Pane("particle limits", wxSize(520, 560));
    MultiInputPanel_cls* common = ParticleMaterialPanel_cls::GetPCNewPanelCommon(*mpP, mpPane);
    MultiInputPanel_cls* last = ParticleMaterialPanel_cls::GetPCNewPanelMaterial(*mpP, mpPane, 9);
    MultiInputPanel_cls* curves = ParticleMaterialPanel_cls::GetPCNewPanelColorCurve(*mpP, mpPane);
    ShowAll({common, curves, last});
    // Three slots: each has its "..", the last one "+" (which then adds nothing) and "Delete".
    for (int i = 0; i < 3; i++) EXPECT_NE(Id(common, 5208 + i), nullptr) << i;
    std::vector<wxWindow*> adds, deletes;
    for (wxWindow* w : common->GetChildren()) {
        if (w->GetId() == 5206) adds.push_back(w);
        if (w->GetId() == 5207) deletes.push_back(w);
    }
    ASSERT_EQ(adds.size(), 3u);
    EXPECT_FALSE(adds[0]->IsEnabled());
    EXPECT_TRUE(adds[2]->IsEnabled());
    EXPECT_FALSE(deletes[0]->IsEnabled());
    EXPECT_TRUE(deletes[2]->IsEnabled());
    // Nine curves: "+" off, "Delete" on; ids 5178 to 5186.
    EXPECT_FALSE(Id(curves, 5189)->IsEnabled());
    EXPECT_TRUE(Id(curves, 5188)->IsEnabled());
    EXPECT_NE(Id(curves, 5186), nullptr);
    // Ten materials: the last panel has no "+" to give.
    EXPECT_FALSE(Id(last, 5300)->IsEnabled());
    EXPECT_TRUE(Id(last, 5190)->IsEnabled());
    EXPECT_NE(Id(last, 5111), nullptr);

    // A click on a curve's strip sends its button event to the page.
    int sent = -1;
    mpFrame->Bind(wxEVT_BUTTON, [&sent](wxCommandEvent& e) { sent = e.GetId(); });
    wxWindow* strip = Id(curves, 5186);
    mMouse.Click(strip, wxPoint(strip->GetClientSize().x / 2, strip->GetClientSize().y / 2));
    wtest::Pump(100);
    EXPECT_EQ(sent, 5186);
    wtest::SaveShot(mpFrame, "particle_material_limits");
}
