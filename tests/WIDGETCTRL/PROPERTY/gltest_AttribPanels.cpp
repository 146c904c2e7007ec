// The panels of materials, in a real window: rows as a person sees
// them, clicks on the check boxes and buttons, and screenshots to look at.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

#include "../WidgetTestUtil.h"
#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialCustomGridPanel.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialOptionPanel.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialTexturePanel.h"
#include "clsMain.h"

namespace {

// Undo and redo run the stored texts through the dispatcher; the test's material stands in
// for the object that would hand them on.
Attribute_cls* GpMaterial = nullptr;
// Forwards a dispatcher line to the test's material through the qualified
// Attribute_cls::ReadStrLine. It returns false while no material is set, so lines that arrive
// outside a test are refused.
bool ReceiveMaterialLine(std::wistream& stream, const wxString& tag, const wxString& rest)
{
    return GpMaterial && GpMaterial->Attribute_cls::ReadStrLine(stream, tag, rest);
}

// Each test gets a fresh controller, provider singleton and shown frame with a vertical sizer.
// Button events bubble up from any child to the frame and are logged in mButtons.
class AttribPanels : public testing::Test {
protected:
    // GpMaterial is set before the receiver is installed, so an undo replayed at any point reaches
    // the material.
    void SetUp() override
    {
        wtest::InstallArtProvider();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        GpMaterial = &mMaterial;
        ProjectReader_cls::SetExtraReceiver(ReceiveMaterialLine);
        mpFrame = wtest::NewShownFrame("material", wxSize(460, 420));
        mpFrame->SetSizer(new wxBoxSizer(wxVERTICAL));
        mpFrame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { mButtons.push_back(e.GetId()); });
    }
    // Destroy only schedules the frame's deletion. Pumping lets it happen while the provider and
    // receiver still exist; only then are they removed, in the reverse order of SetUp.
    void TearDown() override
    {
        mpFrame->Destroy();
        wtest::Pump(20);
        ProjectReader_cls::SetExtraReceiver(nullptr);
        GpMaterial = nullptr;
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    // The 120 ms pump lets the panel get its size and paint before any click or screenshot.
    void Place(wxWindow* panel)
    {
        mpFrame->GetSizer()->Add(panel, 0, wxEXPAND);
        mpFrame->Layout();
        wtest::Pump(120);
    }
    // Centre is in client coordinates: a client size of 80 by 24 gives (40, 12).
    static wxPoint Centre(wxWindow* w) { return wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2); }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }

    std::unique_ptr<Main_cls> mpMain;
    Material_cls mMaterial{"Box", "Primitive_cls"};
    wxFrame* mpFrame = nullptr;
    // Button ids in the order their clicks arrived.
    std::vector<int> mButtons;
    wtest::Mouse mMouse;
};

// The two flags choose the rows. Both false gives an empty panel; false, true gives three rows,
// with DepthMask at 1 and Wireframe at 2; both true gives six.
TEST_F(AttribPanels, OptionPanelTogglesItsItemsAsUndoableCommands)
{
    MultiInputPanel_cls* none = MaterialOptionPanel_cls::GetPCNewPanelOption(mMaterial, mpFrame, false, false);
    EXPECT_EQ(none->GetName(), "Option");
    EXPECT_TRUE(none->mVCInputItem.empty());
    none->Destroy();
    MultiInputPanel_cls* depth = MaterialOptionPanel_cls::GetPCNewPanelOption(mMaterial, mpFrame, false, true);
    ASSERT_EQ(depth->mVCInputItem.size(), 3u);
    EXPECT_EQ(depth->mVCInputItem[1].mpCConfItem, &mMaterial.mCDepthMask);
    EXPECT_EQ(depth->mVCInputItem[2].mpCConfItem, &mMaterial.mCWireframe);
    depth->Destroy();

    MultiInputPanel_cls* panel = MaterialOptionPanel_cls::GetPCNewPanelOption(mMaterial, mpFrame, true, true);
    Place(panel);
    ASSERT_EQ(panel->mVCInputItem.size(), 6u);
    wxCheckBox* cull = dynamic_cast<wxCheckBox*>(panel->mVCInputItem[1].mpCWindow);
    ASSERT_NE(cull, nullptr);
    EXPECT_EQ(cull->GetLabel(), "Cull Back");
    EXPECT_TRUE(cull->GetValue());
    wtest::SaveShot(mpFrame, "material_option_panel");

    Undo()->Clear();
    // Clicking at x = 8 hits the box itself rather than its label.
    mMouse.Click(cull, wxPoint(8, cull->GetClientSize().y / 2));
    EXPECT_EQ(mMaterial.mCCullBack.GetBodySTR(), "0");
    ASSERT_EQ(Undo()->mVstrDo.size(), 1u);
    // The one edit is recorded as a Begin/End block addressed to the material's path.
    EXPECT_EQ(Undo()->mVstrDo[0], "ConfItemList::Begin::SceneObj::Box::Material\nCullBack=0\nConfItemList::End\n");
    // Undo replays the text through ReceiveMaterialLine, which restores the item to 1.
    Undo()->Undo();
    EXPECT_EQ(mMaterial.mCCullBack.GetBodySTR(), "1");
}

TEST_F(AttribPanels, TexturePanelRowsAndButtons)
{
    // pathRow comes back as the index of the path line.
    ConfItemSTR_cls unused;
    int pathRow = -1;
    MultiInputPanel_cls* panel = MaterialTexturePanel_cls::GetPCNewPanelTexture(mMaterial, mpFrame, unused, pathRow);
    Place(panel);
    EXPECT_EQ(panel->GetName(), "Texture");
    EXPECT_EQ(pathRow, 0);
    // The panel factory records on the material the row offsets of its offset, mapping and
    // interpolate rows.
    EXPECT_EQ(mMaterial.mIndexPanelOffset, 5);
    EXPECT_EQ(mMaterial.mIndexPanelMapping, 8);
    EXPECT_EQ(mMaterial.mIndexPanelInterpolate, 9);
    ASSERT_EQ(panel->mVCInputItem.size(), 12u);
    EXPECT_EQ(panel->mVCInputItem[1].mpCConfItem, &mMaterial.mCTexturePath);
    EXPECT_EQ(panel->mVCInputItem[11].mpCConfItem, &mMaterial.mCTexWrap);
    wxString path = wtest::SaveShot(mpFrame, "material_texture_panel");
    EXPECT_TRUE(wxFileExists(path));

    // The two buttons reach the page as button events with their ids.
    wxWindow* open = panel->mVCInputItem[2].mpCWindow;
    // The open button is row 2 and the clear button is row 3.
    wxWindow* clear = panel->mVCInputItem[3].mpCWindow;
    mMouse.Click(open, Centre(open));
    mMouse.Click(clear, Centre(clear));
    EXPECT_EQ(mButtons, (std::vector<int>{ID_BTN_TEXTURE_OPEN, ID_BTN_TEXTURE_CLEAR}));

    // What the page writes into the path row becomes the material's path, undoably.
    Undo()->Clear();
    // Row pathRow is the line; its field is the next row, which is item 1, bound to mCTexturePath.
    panel->SetItemSTR(pathRow + 1, "/tmp/wood.png");
    EXPECT_EQ(mMaterial.mCTexturePath.GetBodySTR(), "/tmp/wood.png");
    Undo()->Undo();
    EXPECT_EQ(mMaterial.mCTexturePath.GetBodySTR(), "None");
}

// The grid panel sits inside a numeric pane, laid out the way the property pages lay out their
// panels.
TEST_F(AttribPanels, GridColourButtonFollowsTheEmitColour)
{
    MaterialCustomGrid_cls grid("Material", "Grid");
    wxSize size(440, 200);
    MNumPainBase_cls* pane = new MNumPainBase_cls(mpFrame, size, false);
    MultiInputPanel_cls* panel = MaterialCustomGridPanel_cls::GetPCNewPanelMaterial(grid, pane, "Material");
    wxArrayString closed;
    // An empty list of closed names, so the panel is shown open.
    pane->SetMNum(panel, closed, "Material", true, false);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    pane->InitLayoutNumPanels(sizer);
    pane->SetSizer(sizer);
    pane->LayoutNumPanels(true);
    mpFrame->GetSizer()->Add(pane, 1, wxEXPAND);
    mpFrame->Layout();
    wtest::Pump(120);
    EXPECT_EQ(grid.mIndexColorButton, 2);
    ASSERT_EQ(panel->mVCInputItem.size(), 4u);
    // Row 1 is limited to at most 1.0; row 3 has no limit.
    EXPECT_TRUE(panel->mVCInputItem[1].mbLimit);
    EXPECT_EQ(panel->mVCInputItem[1].mdMax, 1.0);
    EXPECT_FALSE(panel->mVCInputItem[3].mbLimit);

    grid.mCEmit.SetBodyFromData("1 0.5 0");
    MaterialCustomGridPanel_cls::UpdateButtonColor(grid, pane);
    wtest::Pump(60);
    // Each channel is scaled by 255 and truncated: 0.5 × 255 = 127.5 shows as 127.
    EXPECT_EQ(panel->mVCInputItem[2].mpCWindow->GetBackgroundColour(), wxColour(255, 127, 0));
    wtest::SaveShot(mpFrame, "material_grid_panel");
    // A pane without the panel changes nothing.
    MaterialCustomGrid_cls other("Material", "Other");
    // No panel in the pane has this name, so the call finds nothing to recolour; the test only
    // needs it to return.
    other.mStrPanelName = "Elsewhere";
    MaterialCustomGridPanel_cls::UpdateButtonColor(other, pane);
}

}  // namespace
