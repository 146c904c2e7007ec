// The property window at the width the program's own start-up layout gives it: every control of
// its pages lies inside the window, the small ones at the right end of wide rows included
// (the streamline material's swatch, "+" and delete buttons, the texture check box, the render
// page's background colours); labels give way first when the window is narrower, and a
// window narrower than the rows need scrolls sideways to their last controls. Screenshots go
// under the temporary folder (hv_app_shots/).
#include <gtest/gtest.h>
#include <wx/stattext.h>

#include <vector>

#include "APP/ProgramWindowFixture.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyMaterial.h"
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/DATAPANEL/clsStreamlinePanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

using apptest::SaveAppShot;

wxString Describe(wxWindow* w)
{
    wxString text = w->GetClassInfo()->GetClassName();
    if (auto* c = dynamic_cast<wxControl*>(w)) text << " \"" << c->GetLabel() << "\"";
    for (wxWindow* p = w->GetParent(); p; p = p->GetParent())
        if (dynamic_cast<MultiInputPanel_cls*>(p)) return text << " in " << p->GetName();
    return text;
}

// The shown windows below the top window that stick out sideways of a parent's client area.
void CollectCutOff(wxWindow* w, wxWindow* top, std::vector<wxString>& out)
{
    for (wxWindow* c : w->GetChildren()) {
        if (!c->IsShown() || c->IsTopLevel()) continue;
        const wxRect r(c->GetScreenPosition(), c->GetSize());
        for (wxWindow* a = c->GetParent(); a; a = a->GetParent()) {
            const wxRect area(a->ClientToScreen(wxPoint(0, 0)), a->GetClientSize());
            if (r.x < area.x || r.GetRight() > area.GetRight()) {
                out.push_back(wxString::Format("%s at x %d..%d outside %s (x %d..%d)", Describe(c), r.x, r.GetRight(),
                                               a->GetName(), area.x, area.GetRight()));
                break;
            }
            if (a == top) break;
        }
        CollectCutOff(c, top, out);
    }
}

class PropertyRowsFit : public ProgramWindowFixture {
protected:
    void SetUp() override
    {
        ProgramWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        wtest::Pump(100);
        mpProperty = PanelOfType<Property_cls>(_PANEL_PROPERTY);
        ASSERT_NE(mpProperty, nullptr);
        mpScene = ClassProvider_cls::GetPCSceneObjCtrl();
    }
    // A streamline object with two materials: the second one's "+" and delete are usable.
    Streamline_cls* AddLines()
    {
        mpScene->AppendSceneObjCommand("Streamline", "Lines");
        auto* lines = dynamic_cast<Streamline_cls*>(mpScene->GetPCFromName("Lines"));
        if (lines) lines->AddMaterialCommand();
        return lines;
    }
    void Show(const wxString& object, int page)
    {
        if (!object.empty()) mpProperty->SelectObject(object);
        mpMain->UpdatePanelsFlush();
        mpProperty->SelectPage(page);
        mpProperty->HideAndShow();
        mpProperty->Scroll(0, 0);
        wtest::Pump(150);
    }
    // Empty when nothing sticks out; else the count and the first few windows that do.
    wxString CutOff()
    {
        std::vector<wxString> out;
        CollectCutOff(mpProperty, mpProperty, out);
        if (out.empty()) return wxString();
        wxString text = wxString::Format("%d windows cut off:", (int)out.size());
        for (size_t i = 0; i < out.size() && i < 6; ++i) text << "\n  " << out[i];
        return text;
    }
    wxWindow* Control(MultiInputPanel_cls* panel, int id)
    {
        wxWindow* w = panel ? panel->FindWindow(id) : nullptr;
        return w && w->IsShown() ? w : nullptr;
    }
    // The shown controls the issue was about: both materials' swatches, the second material's
    // "+" and delete, the texture check box and the two background colours.
    std::vector<wxWindow*> SmallControls(Streamline_cls* lines)
    {
        MNumPainBase_cls* pane = mpProperty->mpCMaterial->mpCMNumPain;
        std::vector<wxWindow*> out;
        if (!pane) return out;
        MultiInputPanel_cls* second = pane->GetPCMNum("Material.1");
        out.push_back(Control(pane->GetPCMNum("Material.0"), ID_BTN_STREAMLINE_EMIT_COLOR));
        out.push_back(Control(second, ID_BTN_STREAMLINE_EMIT_COLOR + 1));
        out.push_back(Control(second, ID_BTN_STREAMLINE_MATERIAL_ADD));
        out.push_back(Control(second, ID_BTN_STREAMLINE_MATERIAL_DELETE));
        MultiInputPanel_cls* texture = pane->GetPCMNum("Texture");
        InputItem_cls* use = texture ? texture->GetPCInputItem(&lines->GetPCMaterial(0)->mCTextureUse) : nullptr;
        out.push_back(use ? use->mpCWindow : nullptr);
        return out;
    }
    static bool Inside(wxWindow* w, wxWindow* top)
    {
        const wxRect area(top->ClientToScreen(wxPoint(0, 0)), top->GetClientSize());
        const wxRect r(w->GetScreenPosition(), w->GetSize());
        return r.x >= area.x && r.GetRight() <= area.GetRight();
    }

    Property_cls* mpProperty = nullptr;
    SceneObjCtrl_cls* mpScene = nullptr;
};

TEST_F(PropertyRowsFit, EveryControlLiesInsideTheWindowAtTheDefaultWidth)
{
    Streamline_cls* lines = AddLines();
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetNumMaterial(), 2);
    mpScene->AppendSceneObjCommand("Particle", "Dots");
    mpScene->AppendSceneObjCommand("VolumeBox", "Vol");
    mpScene->AppendSceneObjCommand("Isosurface", "Iso");
    mpScene->AppendSceneObjCommand("HeightField", "Field");
    mpScene->AppendSceneObjCommand("MeshObj", "Mesh");
    mpScene->AppendPrimitiveCommand(1, "Ball");
    mpScene->AppendSceneObjCommand("Camera", "Cam");
    mpScene->AppendLightCommand(1, "Lamp");
    wtest::Pump(100);
    // The layout's right column, less the sash.
    EXPECT_LT(mpProperty->GetClientSize().x, 345);

    Show("", PROPERTY_PAGE_RENDER);
    SaveAppShot(mpProperty, "property_fit_render");
    MultiInputPanel_cls* bg = mpProperty->mpCRender->mpCBG;
    for (int id : {(int)ID_BTN_RENDER_GLBG, (int)ID_BTN_RENDER_MASKBG}) {
        wxWindow* colour = Control(bg, id);
        ASSERT_NE(colour, nullptr) << id;
        EXPECT_TRUE(Inside(colour, mpProperty)) << id;
    }
    EXPECT_EQ(CutOff(), "") << "render page";

    Show("Lines", PROPERTY_PAGE_MATERIAL);
    SaveAppShot(mpProperty, "property_fit_streamline_material");
    const std::vector<wxWindow*> small = SmallControls(lines);
    for (size_t i = 0; i < small.size(); ++i) {
        ASSERT_NE(small[i], nullptr) << i;
        EXPECT_TRUE(small[i]->IsEnabled()) << i;
        EXPECT_TRUE(Inside(small[i], mpProperty)) << Describe(small[i]);
    }
    EXPECT_EQ(CutOff(), "") << "streamline material page";

    // Nothing sticks out on the pages of the other object types either.
    const struct {
        const char* object;
        int page;
    } pages[] = {
        {"Lines", PROPERTY_PAGE_OBJECT},  {"Lines", PROPERTY_PAGE_FORMAT},   {"Dots", PROPERTY_PAGE_OBJECT},
        {"Dots", PROPERTY_PAGE_MATERIAL}, {"Dots", PROPERTY_PAGE_FORMAT},    {"Vol", PROPERTY_PAGE_OBJECT},
        {"Vol", PROPERTY_PAGE_MATERIAL},  {"Vol", PROPERTY_PAGE_FORMAT},     {"Iso", PROPERTY_PAGE_OBJECT},
        {"Field", PROPERTY_PAGE_OBJECT},  {"Field", PROPERTY_PAGE_MATERIAL}, {"Mesh", PROPERTY_PAGE_OBJECT},
        {"Mesh", PROPERTY_PAGE_MATERIAL}, {"Ball", PROPERTY_PAGE_OBJECT},    {"Ball", PROPERTY_PAGE_MATERIAL},
        {"Cam", PROPERTY_PAGE_OBJECT},    {"Lamp", PROPERTY_PAGE_OBJECT},    {"Lamp", PROPERTY_PAGE_MATERIAL},
    };
    for (const auto& p : pages) {
        Show(p.object, p.page);
        const wxString name = wxString::Format("property_fit_%s_%s", p.object, Property_cls::msPageName[p.page]);
        SaveAppShot(mpProperty, name);
        EXPECT_EQ(CutOff(), "") << name;
    }
}

TEST_F(PropertyRowsFit, LabelsGiveWayFirstAndATooNarrowWindowScrollsSideways)
{
    Streamline_cls* lines = AddLines();
    ASSERT_NE(lines, nullptr);
    Show("", PROPERTY_PAGE_RENDER);
    MNumPainBase_cls* pane = mpProperty->mpCRender->mpCMNumPain;
    MultiInputPanel_cls* output = pane->GetPCMNum("Output");
    ASSERT_NE(output, nullptr);
    auto row = [](MultiInputPanel_cls* panel, const wxString& label) -> InputItem_cls* {
        for (InputItem_cls& r : panel->mVCInputItem)
            if (r.mpCLabel && r.mstrLabel == label) return &r;
        return nullptr;
    };
    InputItem_cls* size = row(output, "Template");
    InputItem_cls* type = row(output, "ImageType");
    InputItem_cls* alpha = row(pane->GetPCMNum("BG"), "BG Alpha");
    ASSERT_TRUE(size && type && alpha);
    // The row's drop-downs, and the windows that follow the label in its line.
    const size_t sizeRow = (size_t)(size - output->mVCInputItem.data());
    wxWindow* sizeType = output->mVCInputItem.at(sizeRow + 1).mpCWindow;
    wxWindow* sizeIndex = nullptr;
    for (size_t i = sizeRow + 2; i < output->mVCInputItem.size() && !sizeIndex; ++i) {
        wxWindow* w = output->mVCInputItem[i].mpCWindow;
        if (w && w->IsShown()) sizeIndex = w;
    }
    ASSERT_TRUE(sizeType && sizeIndex);

    // At the default width the two drop-downs of "Template" keep their width and the label
    // column of their panel gives way, the same for every row of the panel; the panel above
    // has room for its whole label column.
    const int half = MultiInputPanel_cls::GetLabelMinWidth(120);
    EXPECT_LT(size->mpCLabel->GetSize().x, 120);
    EXPECT_GE(size->mpCLabel->GetSize().x, half);
    EXPECT_EQ(type->mpCLabel->GetSize().x, size->mpCLabel->GetSize().x);
    EXPECT_EQ(alpha->mpCLabel->GetSize().x, 120);
    EXPECT_GE(sizeType->GetSize().x, 120);
    EXPECT_GE(sizeIndex->GetSize().x, 120);
    EXPECT_TRUE(Inside(sizeIndex, mpProperty));

    // Narrower than the rows need even with the narrowest labels: the window scrolls sideways
    // to the last controls instead of cutting them off.
    SplittableWindow_cls* top = mpFrame->mpCSplittableWindow;
    ASSERT_TRUE(top->IsSplit());
    top->SetSashPosition(top->GetClientSize().x - 240);
    wtest::Pump(250);
    ASSERT_LT(mpProperty->GetClientSize().x, 250);
    ASSERT_GT(mpProperty->GetVirtualSize().x, mpProperty->GetClientSize().x);
    EXPECT_EQ(size->mpCLabel->GetSize().x, half);
    int ux = 0, uy = 0;
    mpProperty->GetScrollPixelsPerUnit(&ux, &uy);
    ASSERT_GT(ux, 0);
    auto toTheRight = [&] {
        mpProperty->Scroll(mpProperty->GetVirtualSize().x / ux + 1, 0);
        wtest::Pump(100);
    };
    toTheRight();
    EXPECT_TRUE(Inside(sizeIndex, mpProperty));
    SaveAppShot(mpProperty, "property_fit_narrow_render");

    Show("Lines", PROPERTY_PAGE_MATERIAL);
    const std::vector<wxWindow*> small = SmallControls(lines);
    ASSERT_NE(small.at(3), nullptr);
    EXPECT_FALSE(Inside(small[3], mpProperty));
    toTheRight();
    SaveAppShot(mpProperty, "property_fit_narrow_streamline_material");
    for (wxWindow* w : small) {
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(Inside(w, mpProperty)) << Describe(w);
    }
}

}  // namespace
