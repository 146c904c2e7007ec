// A streamline object as a person makes and edits it: the ribbon's tool adds it, the outliner
// picks it, and its panels on the object, material, format and information pages take a path
// from the file dialog, add and delete materials, pick the emission colour's swatch, switch
// the polygon lines with their mapping row, and reload.
#include "PropertyFixture.h"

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

}  // namespace
