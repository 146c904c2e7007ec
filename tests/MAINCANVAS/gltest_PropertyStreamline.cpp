// A streamline object as a person makes and edits it: the ribbon's tool adds it, the outliner
// picks it, and its panels on the object, material, format and information pages take a path
// from the file dialog, add and delete materials, pick the emission colour's swatch, switch
// the polygon lines with their mapping row, and reload.
#include "PropertyFixture.h"

#include <wx/ctrlsub.h>
#include <wx/sizer.h>

#include <string>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialStreamline.h"
#include "SCENEOBJ/DATAVIEWER/clsStreamline.h"
#include "SIMDATA/clsStreamlineSequence.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/DATAPANEL/clsStreamlinePanel.h"
#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "WIDGETCTRL/EX/clswxColourDialogEX.h"
#include "clsFrameMain.h"

namespace {

class PropertyStreamlineTest : public PropertyTest {
protected:
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    void Press(wxWindow* page, int id)
    {
        wxWindow* w = Find(page, id);
        ASSERT_TRUE(w) << id;
        Reveal(w);
        mMouse.Click(w, wxPoint(w->GetSize().x / 2, w->GetSize().y / 2));
        wtest::Pump(80);
        Flush();
    }
    MultiInputPanel_cls* MaterialPanel(const wxString& name) { return mpMaterial->mpCMNumPain->GetPCMNum(name); }
    // Whether the control of the panel's row is there to be used.
    static bool Usable(MultiInputPanel_cls* panel, int row)
    {
        wxWindow* w = panel->mVCInputItem.at((size_t)row).mpCWindow;
        return w && w->IsShown() && w->IsEnabled();
    }
};

TEST_F(PropertyStreamlineTest, RibbonToolAddsAnObjectWhosePanelsEditIt)
{
    ASSERT_EQ((int)ID_RBN_STREAMLINE, 5037);
    WidgetCommon_cls::SendRbnEvent(mpFrame, ID_RBN_STREAMLINE);
    wtest::Pump(200);
    auto* lines = dynamic_cast<Streamline_cls*>(mpScene->GetPCFromName("Streamline"));
    ASSERT_NE(lines, nullptr);
    Pick("Streamline");
    ShowPage(PROPERTY_PAGE_OBJECT);
    EXPECT_EQ(Panels(mpProperty->mpCObject), "Streamline");
    wtest::SaveShot(mpProperty, "property_streamline_object");
    ShowPage(PROPERTY_PAGE_MATERIAL);
    EXPECT_EQ(Panels(mpMaterial), "LineProperty,Material.0,StreamlineShader,Texture,ColorCurve,Option");
    wtest::SaveShot(mpProperty, "property_streamline_material");
    ShowPage(PROPERTY_PAGE_FORMAT);
    EXPECT_EQ(Panels(mpFormat), "Interpolate,Format.Main");
    wtest::SaveShot(mpProperty, "property_streamline_format");

    // The path dialog starts the sequence; one undo step, as if typed.
    ShowPage(PROPERTY_PAGE_OBJECT);
    const wxString file = mDir.Write("flow.txt", "0 0 0 0 0\n1 0 0 0.5 0\n2 0 0 1 0\n0 1 0 0 1\n1 1 0 1 1\n");
    Undo()->Clear();
    {
        FileDialogAnswer answer(mMouse, file);
        Press(mpProperty->mpCObject, ID_BTN_STREAMLINE_PATH);
        wtest::Pump(200);
        EXPECT_TRUE(answer.shown);
        EXPECT_EQ(answer.message, "Select File Sequence");
    }
    EXPECT_EQ(lines->mCPath.GetBodySTR(), file);
    EXPECT_EQ(Undo()->mCurrent, 1);
    lines->mCDataSequence.SetBodyFromData(0LL);
    lines->PrepareDraw(0, 0);
    ShowPage(PROPERTY_PAGE_INFO);
    Flush();
    EXPECT_TRUE(Text().Contains("vertexNum = 7")) << Text();
    ShowPage(PROPERTY_PAGE_OBJECT);
    Press(mpProperty->mpCObject, ID_BTN_STREAMLINE_RELOAD);
    EXPECT_TRUE(lines->mStrPathChecked.empty());

    // "+" on the only material adds Material.1; its panel then carries "+" and "Delete", the
    // first panel neither. "Delete" removes the last one again.
    ShowPage(PROPERTY_PAGE_MATERIAL);
    MultiInputPanel_cls* first = MaterialPanel("Material.0");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Usable(first, 2));
    EXPECT_FALSE(Usable(first, 3));
    Press(mpMaterial, ID_BTN_STREAMLINE_MATERIAL_ADD);
    ASSERT_EQ(lines->GetNumMaterial(), 2);
    EXPECT_EQ(Panels(mpMaterial), "LineProperty,Material.0,Material.1,StreamlineShader,Texture,ColorCurve,Option");
    first = MaterialPanel("Material.0");
    MultiInputPanel_cls* second = MaterialPanel("Material.1");
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(Usable(first, 2));
    EXPECT_FALSE(Usable(first, 3));
    EXPECT_TRUE(Usable(second, 2));
    EXPECT_TRUE(Usable(second, 3));
    wtest::SaveShot(mpProperty, "property_streamline_two_materials");
    Press(mpMaterial, ID_BTN_STREAMLINE_MATERIAL_DELETE);
    EXPECT_EQ(lines->GetNumMaterial(), 1);
    Undo()->Undo();
    Flush();
    EXPECT_EQ(lines->GetNumMaterial(), 2);

    // The first material's swatch opens the colour dialog on the shown emission; confirmed, the
    // colour is keyed into its group as one undo step and painted on the swatch.
    MaterialStreamline_cls* m = lines->GetPCMaterial(0);
    wxTimer closer;
    wxColourDialogEX* colours = ClassProvider_cls::GetPCColourDialog();
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (colours->IsModal()) colours->EndModal(wxID_OK);
    });
    closer.Start(150);
    m->mCEmit.SetBodyFromData("1 0.5 0");
    const int steps = Undo()->mCurrent;
    Press(mpMaterial, ID_BTN_STREAMLINE_EMIT_COLOR);
    wtest::Pump(400);
    closer.Stop();
    EXPECT_GT(Undo()->mCurrent, steps);
    std::vector<double> emission = m->GetPCParamGroup("Emission")->GetVInterpolatedValue(0.0, false, nullptr, false);
    ASSERT_EQ(emission.size(), 3u);
    EXPECT_NEAR(emission[0], 1.0, 0.01);
    EXPECT_NEAR(emission[1], 0.5, 0.01);
    EXPECT_NEAR(emission[2], 0.0, 0.01);
    m->mCEmit.SetBodyFromData("1 0.5 0");
    StreamlinePanel_cls::UpdateButtonColor(*lines, mpMaterial->mpCMNumPain);
    first = MaterialPanel("Material.0");
    const wxColour swatch = first->mVCInputItem.at((size_t)m->mIndexSwatch).mpCWindow->GetBackgroundColour();
    EXPECT_EQ(swatch, wxColour(255, 127, 0));

    // Polygon lines bring the "Mapping Type" row of the first material.
    MultiInputPanel_cls* shader = MaterialPanel("StreamlineShader");
    ASSERT_NE(shader, nullptr);
    EXPECT_FALSE(shader->mVCInputItem.at((size_t)lines->mIndexMappingRow).mpCWindow->IsShown());
    lines->mCStreamlineShader.PushCommandPair("1");
    Flush();
    shader = MaterialPanel("StreamlineShader");
    EXPECT_TRUE(shader->mVCInputItem.at((size_t)lines->mIndexMappingRow).mpCWindow->IsShown());
    wtest::SaveShot(mpProperty, "property_streamline_polygon_lines");
}

TEST_F(PropertyStreamlineTest, MaterialPanelButtonsSwatchAndTextureRows)
{
    mpScene->AppendSceneObjCommand("Streamline", "L");
    auto* lines = dynamic_cast<Streamline_cls*>(mpScene->GetPCFromName("L"));
    ASSERT_NE(lines, nullptr);
    MaterialStreamline_cls* m = lines->GetPCMaterial(0);
    Pick("L");
    ShowPage(PROPERTY_PAGE_MATERIAL);
    MNumPainBase_cls* pane = mpMaterial->mpCMNumPain;
    ASSERT_NE(pane, nullptr);

    // A panel built for index 3 with both flags off: its swatch sends 5065, "+" and "Delete"
    // are there but disabled, and the blend choice offers two entries.
    MultiInputPanel_cls* panel = StreamlinePanel_cls::GetPCNewPanelMaterial(*m, pane, "Material.3", 3, false, false);
    EXPECT_EQ(m->mStrPanelName, "Material.3");
    InputItem_cls& swatch = panel->mVCInputItem.at((size_t)m->mIndexSwatch);
    EXPECT_EQ(swatch.mpCWindow->GetId(), 5065);
    for (int id : {(int)ID_BTN_STREAMLINE_MATERIAL_ADD, (int)ID_BTN_STREAMLINE_MATERIAL_DELETE}) {
        wxWindow* button = panel->FindWindow(id);
        ASSERT_NE(button, nullptr) << id;
        EXPECT_FALSE(button->IsEnabled()) << id;
    }
    auto* blend = dynamic_cast<wxItemContainer*>(panel->GetPCInputItem(&m->mCBlendTypeOwn)->mpCWindow);
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(blend->GetCount(), 2u);
    // The swatch takes the emission's colour once its panel is in the container; a panel name
    // the container does not hold changes nothing.
    wxArrayString closed;
    pane->SetMNum(panel, closed, "Material.3", true, false);
    m->mCEmit.SetBodyFromData("1 0.5 0");
    StreamlinePanel_cls::UpdateButtonColor(*m, pane);
    EXPECT_EQ(swatch.mpCWindow->GetBackgroundColour(), wxColour(255, 127, 0));
    m->mStrPanelName = "Elsewhere";
    m->mCEmit.SetBodyFromData("0 0 1");
    StreamlinePanel_cls::UpdateButtonColor(*m, pane);
    EXPECT_EQ(swatch.mpCWindow->GetBackgroundColour(), wxColour(255, 127, 0));

    // A path given to a panel without the object's "Path=" row changes nothing.
    StreamlinePanel_cls::SetPathGUI(*lines, panel, "/elsewhere");
    EXPECT_EQ(lines->mCPath.GetBodySTR(), "None");

    // The first material's texture rows: hidden without a texture; with one, "Clear" is
    // enabled and the offset and interpolation rows show, the mapping row never does.
    MultiInputPanel_cls* texture = pane->GetPCMNum("Texture");
    ASSERT_NE(texture, nullptr);
    const int first = mpMaterial->miRowTexture;
    // A line row shows through the items of its sizer.
    auto shown = [&](int row) {
        InputItem_cls& item = texture->mVCInputItem.at((size_t)row);
        if (item.mpCWindow) return item.mpCWindow->IsShown();
        if (!item.mpCSizer) return false;
        for (wxSizerItem* it : item.mpCSizer->GetChildren())
            if (it->IsShown()) return true;
        return false;
    };
    StreamlinePanel_cls::HideAndShowTexture(*lines, texture, first);
    EXPECT_FALSE(texture->mVCInputItem.at((size_t)first + 3).mpCWindow->IsEnabled());
    EXPECT_FALSE(shown(m->mIndexPanelOffset));
    EXPECT_FALSE(shown(m->mIndexPanelInterpolate));
    m->mCTexturePath.SetBodyFromData("/tmp/any.png");
    EXPECT_TRUE(StreamlinePanel_cls::HideAndShowTexture(*lines, texture, first));
    EXPECT_TRUE(texture->mVCInputItem.at((size_t)first + 3).mpCWindow->IsEnabled());
    EXPECT_TRUE(shown(m->mIndexPanelOffset));
    EXPECT_TRUE(shown(m->mIndexPanelInterpolate));
    EXPECT_FALSE(shown(m->mIndexPanelMapping));
}

}  // namespace
