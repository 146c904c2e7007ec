// The scene's widgets in real windows: the world's "Fog" and "Render" panels with their rows
// shown by the fog type, the "Interpolate" panel, and the in-place rename box of the object
// lists, typed into and left with Enter, Escape and a click elsewhere.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstring>
#include <memory>

#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsRenderProp.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsWorld.h"
#include "TIME/clsUndoManager.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsSceneObjPanel.h"
#include "WIDGETCTRL/SCENE/clsSceneObjViewerBase.h"
#include "WIDGETCTRL/SCENE/clsWorldPanel.h"
#include "SceneWindowFixture.h"
#include "WidgetTestUtil.h"
#include "clsMain.h"

namespace {

class SceneWidgets : public SceneWindowFixture {};

// Whether a line of the panel shows its fields.
bool LineShown(MultiInputPanel_cls* panel, int line)
{
    wxWindow* field = panel->mVCInputItem[(size_t)line + 1].mpCWindow;
    if (!field && !panel->mVCInputItem[(size_t)line + 1].mVpCWindow.empty()) {
        field = panel->mVCInputItem[(size_t)line + 1].mVpCWindow[0];
    }
    return field && field->IsShown();
}

TEST_F(SceneWidgets, FogPanelShowsItsLinesByTheFogType)
{
    Read("SceneObjCtrl::New::World_cls::ANY::World\n");
    World_cls* world = static_cast<World_cls*>(Scene()->GetPCFromName("World"));
    mpFrame = wtest::NewShownFrame("world", wxSize(420, 360));
    wxSize size(400, 340);
    MNumPainBase_cls* pane = new MNumPainBase_cls(mpFrame, size, false);
    MultiInputPanel_cls* first = WorldPanel_cls::GetPCNewPanelFog(*world, pane);
    const int firstOption = world->mRowOption;
    first->Destroy();
    MultiInputPanel_cls* fog = WorldPanel_cls::GetPCNewPanelFog(*world, pane);
    MultiInputPanel_cls* render = WorldPanel_cls::GetPCNewPanelRender(*world, pane);
    EXPECT_EQ(fog->GetName(), "Fog");
    EXPECT_EQ(render->GetName(), "Render");
    EXPECT_EQ(world->mRowOption, firstOption);  // the rows of the panel built last
    EXPECT_EQ(render->mVCInputItem.size(), 1u);
    EXPECT_EQ(render->mVCInputItem[0].mpCConfItem, &world->mpCRenderProp->mCEnsembleSampleFactor);
    // Laid out as the object page lays out its pane.
    wxArrayString closed;
    pane->SetMNum(fog, closed, "Fog", true, false);
    pane->SetMNum(render, closed, "Render", true, false);
    wxBoxSizer* column = new wxBoxSizer(wxVERTICAL);
    pane->InitLayoutNumPanels(column);
    pane->SetSizer(column);
    Show(pane);
    pane->LayoutNumPanels(true);

    const int lines[] = {world->mRowDistance, world->mRowFogColor, world->mRowObjColor, world->mRowOption};
    auto shownLines = [&] {
        int n = 0;
        for (int line : lines) n += LineShown(fog, line) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(shownLines(), 0);
    EXPECT_FALSE(LineShown(fog, world->mRowStartEnd));
    EXPECT_TRUE(fog->mVCInputItem[1].mpCWindow->IsShown());  // the type is always there

    struct {
        const char* type;
        int shown;
        bool startEnd;
    } cases[] = {{"1", 4, false}, {"3", 4, true}, {"0", 0, false}, {"3", 4, true}};
    for (const auto& c : cases) {
        Read(wxString("ConfItemList::Begin::SceneObj::World::FogProp\nFogType=") + c.type + "\nConfItemList::End\n");
        EXPECT_TRUE(WorldPanel_cls::HideAndShowFog(*world, fog)) << c.type;
        EXPECT_FALSE(WorldPanel_cls::HideAndShow(*world, fog)) << c.type;  // nothing left to change
        EXPECT_EQ(shownLines(), c.shown) << c.type;
        EXPECT_EQ(LineShown(fog, world->mRowStartEnd), c.startEnd) << c.type;
    }
    pane->LayoutNumPanels(true);
    mpFrame->Layout();
    wtest::Pump(100);

    // The colour buttons take the colours of their items.
    Read("ConfItemList::Begin::SceneObj::World::FogProp\nFogColor=1 0 0\nObjColor=0 0 1\nConfItemList::End\n");
    WorldPanel_cls::UpdateButtonColor(*world, pane);
    EXPECT_EQ(fog->mVCInputItem[(size_t)world->mRowFogColorButton].mpCWindow->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(fog->mVCInputItem[(size_t)world->mRowObjColorButton].mpCWindow->GetBackgroundColour(), wxColour(0, 0, 255));

    fog->UpdateValues(-1);  // as the page's refresh does
    wtest::SaveShot(mpFrame, "scene_world_fog_panel");

    // A click on "Overwrite BG" is an undoable edit of the world's fog.
    Undo()->Clear();
    wxCheckBox* overwrite = dynamic_cast<wxCheckBox*>(fog->mVCInputItem[(size_t)world->mRowOption + 1].mpCWindow);
    ASSERT_TRUE(overwrite);
    mMouse.Click(overwrite, wxPoint(8, overwrite->GetClientSize().y / 2));
    wtest::Pump(100);
    EXPECT_TRUE(world->mpCFogProp->mCFogOverwrite.GetBodyBOOL());
    ASSERT_FALSE(Undo()->mVstrUndo.empty());
    EXPECT_TRUE(Undo()->mVstrUndo.back().StartsWith("ConfItemList::Begin::SceneObj::World::FogProp\nFogOverwrite=0"));
}

TEST_F(SceneWidgets, InterpolatePanelEditsTheSwitchWithoutUndo)
{
    Read("SceneObjCtrl::New::Primitive_cls::Box::Box\n");
    SceneObj_cls* box = Scene()->GetPCFromName("Box");
    mpFrame = wtest::NewShownFrame("interpolate", wxSize(320, 120));
    MultiInputPanel_cls* panel = SceneObjPanel_cls::GetPCNewPanelInterpolateBase(*box, mpFrame);
    Show(panel);
    EXPECT_EQ(panel->GetName(), "Interpolate");
    wxCheckBox* check = dynamic_cast<wxCheckBox*>(panel->mVCInputItem[1].mpCWindow);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->GetLabel(), "Use Image Interpolation");
    EXPECT_TRUE(check->GetValue());
    Undo()->Clear();
    mMouse.Click(check, wxPoint(8, check->GetClientSize().y / 2));
    wtest::Pump(100);
    EXPECT_FALSE(box->mCUseImageInterp.GetBodyBOOL());
    EXPECT_EQ(Undo()->mCurrent, 0);
    wtest::SaveShot(mpFrame, "scene_interpolate_panel");
}

// An object list as the outliner draws one: a row per object, and the three handlers that
// forward to the rename part.
class NameList : public wxPanelEX, public SceneObjViewerBase_cls {
public:
    explicit NameList(wxWindow* parent) : wxPanelEX(parent, wxID_ANY)
    {
        mFuncRenamer = wxCommandEventHandler(NameList::OnRenameEnter);
        mFuncRenamerFocus = wxFocusEventHandler(NameList::OnRenameFocus);
        mFuncRenamerKey = wxKeyEventHandler(NameList::OnRenameKey);
        Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
            ProcRenamerIdle(this, this);
            e.Skip();
        });
    }
    void SetRows(const wxArrayString& names)
    {
        mAstrItemName = names;
        mVRectItem.clear();
        for (size_t i = 0; i < names.size(); i++) mVRectItem.push_back(wxRect(10, 40 + 22 * (int)i, 60, 18));
    }
    void OnRenameEnter(wxCommandEvent& e) { ProcRenamer(e); }
    void OnRenameFocus(wxFocusEvent& e) { ProcRenamerFocus(e); }
    void OnRenameKey(wxKeyEvent& e) { ProcRenamerKey(e); }
};

TEST_F(SceneWidgets, RenameBoxOverTheActiveRow)
{
    for (const char* n : {"Box", "Ball", "Cube"}) Read(wxString("SceneObjCtrl::New::Primitive_cls::Box::") + n + "\n");
    mpFrame = wtest::NewShownFrame("names", wxSize(320, 200));
    NameList* list = new NameList(mpFrame);
    Show(list);
    wxArrayString rows;
    rows.Add("Box");
    rows.Add("Ball");
    list->SetRows(rows);
    EXPECT_EQ(list->GetItemIndexByName("Ball"), 1);
    EXPECT_EQ(list->GetItemIndexByName("ball"), -1);
    EXPECT_EQ(SceneObjViewerBase_cls().GetItemIndexByName("Box"), -1);
    EXPECT_EQ(SceneObjViewerBase_cls::GetRenameRect(wxRect(10, 40, 200, 18)), wxRect(8, 38, 216, 18));

    // The active object has no row: nothing opens, no flag is set.
    Scene()->Select("Cube", false, false, false);
    list->ConstructRenameTextCtrl(list, 0, list);
    EXPECT_EQ(list->mpCTextCtrl, nullptr);
    EXPECT_FALSE(list->mbTextInput);

    // Over Box's row at (10, 40), 60 x 18: the box opens at (8, 38), 120 x 18, name selected.
    Scene()->Select("Box", false, false, false);
    list->ConstructRenameTextCtrl(list, 0, list);
    wtest::Pump(80);
    ASSERT_NE(list->mpCTextCtrl, nullptr);
    EXPECT_EQ(list->mpCTextCtrl->GetPosition(), wxPoint(8, 38));
    EXPECT_EQ(list->mpCTextCtrl->GetSize(), wxSize(120, 18));
    EXPECT_EQ(list->mpCTextCtrl->GetValue(), "Box");
    EXPECT_TRUE(list->mbTextInput);
    EXPECT_TRUE(ClassProvider_cls::GetPCShortcut()->mbRenaming);
    wtest::SaveShot(mpFrame, "scene_rename_box");

    // Typing another object's name and Enter: the free form of it, one undoable step.
    Undo()->Clear();
    mMouse.Text("Ball");
    mMouse.Char(WXK_RETURN);
    wtest::Pump(150);
    EXPECT_NE(Scene()->GetPCFromName("Ball.001"), nullptr);
    EXPECT_EQ(Scene()->GetPCFromName("Box"), nullptr);
    EXPECT_EQ(list->mpCTextCtrl, nullptr);  // gone on the idle event after
    EXPECT_FALSE(list->mbTextInput);
    EXPECT_FALSE(ClassProvider_cls::GetPCShortcut()->mbRenaming);
    Undo()->Undo();
    EXPECT_NE(Scene()->GetPCFromName("Box"), nullptr);

    // Enter with the name unchanged records nothing; Escape renames nothing.
    list->ConstructRenameTextCtrl(list, 0, list);
    wtest::Pump(60);
    const int steps = Undo()->mCurrent;
    mMouse.Char(WXK_RETURN);
    wtest::Pump(100);
    EXPECT_EQ(Undo()->mCurrent, steps);
    list->ConstructRenameTextCtrl(list, 0, list);
    wtest::Pump(60);
    mMouse.Text("Other");
    mMouse.KeyDown(WXK_ESCAPE);
    mMouse.KeyUp(WXK_ESCAPE);
    wtest::Pump(100);
    EXPECT_EQ(list->mpCTextCtrl, nullptr);
    EXPECT_NE(Scene()->GetPCFromName("Box"), nullptr);
    EXPECT_EQ(Scene()->GetPCFromName("Other"), nullptr);
}

}  // namespace
