// Typed panels and the split layout in a real frame: splitting, turning, swapping, retyping and
// destroying through the panels' own buttons, selector and menu commands, and the layout text.
#include <gtest/gtest.h>
#include <wx/bmpcbox.h>
#include <wx/spinctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <memory>
#include <sstream>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "PREFERENCE/clsShortcut.h"
#include "GLCANVAS/clsView3D.h"
#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsPlayCtrl.h"
#include "TIMELINE/clsTimeline.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "WidgetTestUtil.h"
#include "clsMain.h"

namespace {

// A frame that holds a layout as the main frame does: the top node fills it, and command 6043
// recomputes the minimum sizes.
class LayoutFrame : public wxFrame {
public:
    // One top node fills the vertical sizer; the ID_MENU_SPLITTER_SIZE handler stores what
    // SetMinimumSize returns in mLastMinimum, so a test can read the value computed after a split.
    LayoutFrame(wxSize size) : wxFrame(nullptr, wxID_ANY, "layout", wtest::kPlace, size)
    {
        SetSizer(new wxBoxSizer(wxVERTICAL));
        NewTop();
        Bind(wxEVT_MENU, [this](wxCommandEvent&) { mLastMinimum = mpTop->SetMinimumSize(); }, ID_MENU_SPLITTER_SIZE);
    }
    void NewTop()
    {
        // The old node leaves the sizer before Destroy, so the sizer holds no pointer to a window
        // being deleted; the new node gets proportion 1 and wxEXPAND to fill the client area.
        if (mpTop) {
            GetSizer()->Detach(mpTop);
            mpTop->Destroy();
        }
        mpTop = new SplittableWindow_cls(this);
        GetSizer()->Add(mpTop, 1, wxEXPAND);
        Layout();
    }
    // Reads a layout text as the frame reads its layout lines.
    void ReadLayout(const wxString& text)
    {
        // Every read starts from a fresh node, so it replaces the whole layout.
        NewTop();
        std::wistringstream in(text.ToStdWstring());
        std::wstring first;
        // Only the first line is parsed here: two pops take "SplittableWindow" and the node kind
        // off it and leave the rest, such as "V::300", in line; ReadStrLine reads the following
        // lines from the stream, and any other head leaves the new node empty.
        std::getline(in, first);
        wxString line(first);
        wxString head = mpTop->PopStrItemFromStrLine(line, "::");
        wxString item = mpTop->PopStrItemFromStrLine(line, "::");
        if (head == "SplittableWindow") mpTop->ReadStrLine(in, item, line);
        Layout();
    }
    wxString Text()
    {
        // The whole tree's layout text, as the frame writes it.
        wxString out;
        mpTop->Serialize(out);
        return out;
    }
    SplittableWindow_cls* mpTop = nullptr;
    int mLastMinimum = -1;
};

class LayoutTest : public testing::Test {
protected:
    void SetUp() override
    {
        wtest::InstallArtProvider();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        mpFrame = new LayoutFrame(wxSize(640, 480));
        mpFrame->Show();
        wtest::Pump(150);
    }
    void TearDown() override
    {
        mpFrame->Destroy();
        wtest::Pump(40);
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    // Turns the top node into one panel of the key's type, then lays out and pumps so the panel
    // has a size before its buttons are clicked.
    void Single(const char* key)
    {
        mpFrame->mpTop->GeneratePanel(key, true);
        mpFrame->Layout();
        wtest::Pump(100);
    }
    wxPanelEX* PanelOf(SplittableWindow_cls* node) { return node->GetPCPanel(); }
    void ClickButton(wxPanelEX* panel, int id)
    {
        // The button is looked up in the panel's header bar and must be shown on screen for the
        // simulated click to land; the pump afterwards lets posted commands run.
        wxWindow* b = panel->mpCPanelBar->FindWindow(id);
        ASSERT_TRUE(b);
        ASSERT_TRUE(b->IsShownOnScreen());
        mMouse.Click(b, wxPoint(10, 10));
        wtest::Pump(120);
    }

    std::unique_ptr<Main_cls> mpMain;
    LayoutFrame* mpFrame = nullptr;
    wtest::Mouse mMouse;
};

// A vertical split at 300 with an outliner as PanelA and a console as PanelB; each node ends with
// its own Close line, the outer node's last.
const char* const kTenLines =
    "SplittableWindow::SeparatePanel::V::300\n"
    "PanelA\n"
    "SplittableWindow::Panel\n"
    "wxPanelEX::OUTLINER\n"
    "SplittableWindow::Close\n"
    "PanelB\n"
    "SplittableWindow::Panel\n"
    "wxPanelEX::CONSOLE\n"
    "SplittableWindow::Close\n"
    "SplittableWindow::Close\n";

}  // namespace

TEST(PanelTypes, KeysCodesAndLabels)
{
    const char* keys[] = {"TIMELINE",         "OUTLINER",          "PROPERTY",        "VIEW3D",
                          "GRAPH",            "COLOR_CURVE",       "TEXT_EDITOR",     "CONSOLE",
                          "PROPERTY_RENDER",  "PROPERTY_SCENE",    "PROPERTY_OBJECT", "PROPERTY_MATERIAL",
                          "PROPERTY_MODIFIER", "PROPERTY_DATAPROC", "PROPERTY_FORMAT", "PROPERTY_INFO",
                          "CHILDPANEL",       "DUMMY"};
    // Keys map to codes 0 to 17 by position; the lookup is case-sensitive and an unknown key gives
    // -1.
    for (int code = 0; code < 18; ++code) EXPECT_EQ(wxPanelEX::GetPanelTypeFromStr(keys[code]), code);
    EXPECT_EQ(wxPanelEX::GetPanelTypeFromStr("view3d"), -1);
    EXPECT_EQ(wxPanelEX::GetPanelTypeFromStr("Undefiend"), -1);
    // Locale names and icon tags are indexed by the same code; code 8 has no icon tag.
    EXPECT_EQ(wxPanelEX::msVstrPanelNameLocale[3], "View 3D");
    EXPECT_EQ(wxPanelEX::msVstrPanelIconTag[6], "wxART_TEXT");
    EXPECT_TRUE(wxPanelEX::msVstrPanelIconTag[8].empty());
}

TEST_F(LayoutTest, PanelsWriteTheirKeyAndAnUndefinedPanelItsMark)
{
    // A bare wxPanelEX with no type writes the "Undefiend" mark; a typed panel writes its key
    // between its node's Panel and Close lines.
    wxPanelEX* plain = new wxPanelEX(mpFrame, wxID_ANY);
    wxString out;
    plain->Serialize(out);
    EXPECT_EQ(out, "wxPanelEX::Undefiend\n");
    Single("OUTLINER");
    EXPECT_EQ(mpFrame->Text(), "SplittableWindow::Panel\nwxPanelEX::OUTLINER\nSplittableWindow::Close\n");
    EXPECT_EQ(PanelOf(mpFrame->mpTop)->GetName(), "OUTLINER");
    // The header bar reports its panel's type code, 1 for OUTLINER.
    EXPECT_EQ(PanelOf(mpFrame->mpTop)->mpCPanelBar->GetParentPanelType(), 1);
    plain->Destroy();
}

TEST_F(LayoutTest, SplitButtonsNeedRoomAndMakeTwoPanelsOfTheType)
{
    // A pane 150 wide and 400 high splits one above the other but not side by side.
    mpFrame->SetClientSize(150, 400);
    Single("VIEW3D");
    ASSERT_EQ(mpFrame->mpTop->GetClientSize(), wxSize(150, 400));
    // Side by side does not fit in 150 wide and leaves the node whole; one above the other fits in
    // 400 high.
    mpFrame->mpTop->SeparatePanel(true);
    EXPECT_FALSE(mpFrame->mpTop->IsSplit());
    mpFrame->mpTop->SeparatePanel(false);
    EXPECT_TRUE(mpFrame->mpTop->IsSplit());

    // Back to 640 x 480 with a fresh node for the button-driven splits.
    mpFrame->SetClientSize(640, 480);
    mpFrame->NewTop();
    Single("VIEW3D");
    wtest::SaveShot(mpFrame, "layout_single_view3d");
    View3D_cls* first = dynamic_cast<View3D_cls*>(PanelOf(mpFrame->mpTop));
    ASSERT_TRUE(first);
    ClickButton(first, ID_BTN_SEPARATE_V);  // side by side
    SplittableWindow_cls* top = mpFrame->mpTop;
    ASSERT_TRUE(top->IsSplit());
    EXPECT_EQ(top->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[0]), first);  // the old view stays left
    EXPECT_EQ(first->mpCOwner, top->mpCChildSWindow[0]);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[1])->mPanelType, _PANEL_VIEW3D);
    EXPECT_EQ(top->GetMinimumPaneSize(), 80);  // recomputed by the posted 6043
    // The posted recompute after this first split reports 166; after the second split it reports
    // 252 and the top node's minimum pane size grows from 80 to 166.
    EXPECT_EQ(mpFrame->mLastMinimum, 166);
    // The new sash starts near the middle, within 4 pixels.
    EXPECT_NEAR(top->GetSashPosition(), top->GetClientSize().x / 2, 4);

    // The right pane splits one above the other: three leaves.
    wxPanelEX* right = PanelOf(top->mpCChildSWindow[1]);
    ClickButton(right, ID_BTN_SEPARATE_H);
    SplittableWindow_cls* rightNode = top->mpCChildSWindow[1];
    ASSERT_TRUE(rightNode->IsSplit());
    EXPECT_EQ(rightNode->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(mpFrame->mLastMinimum, 252);
    EXPECT_EQ(top->GetMinimumPaneSize(), 166);
    wtest::SaveShot(mpFrame, "layout_three_views");
    // 17 layout lines and, for each of the three views, its settings block of 34 lines.
    EXPECT_EQ(mpFrame->Text().Freq('\n'), 17u + 3 * 34);
}

TEST_F(LayoutTest, TenLineExampleReadsAndWritesBackByteForByte)
{
    // Reading and writing back must reproduce the text exactly, sash 300 included.
    mpFrame->ReadLayout(kTenLines);
    wtest::Pump(100);
    SplittableWindow_cls* top = mpFrame->mpTop;
    ASSERT_TRUE(top->IsSplit());
    EXPECT_EQ(top->GetSplitMode(), wxSPLIT_VERTICAL);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[0])->mPanelType, _PANEL_OUTLINER);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[1])->mPanelType, _PANEL_CONSOLE);
    EXPECT_EQ(top->GetMinimumPaneSize(), 80);
    EXPECT_EQ(top->GetSashPosition(), 300);
    EXPECT_EQ(mpFrame->Text(), kTenLines);
    wtest::SaveShot(mpFrame, "layout_outliner_console");
}

TEST_F(LayoutTest, BrokenLayoutTextNeverLeavesALeafWithoutAPanel)
{
    // Inputs: an undefined type, a truncated node, an unknown direction "Q", a split with one
    // child, and a line that is no node.
    const char* broken[] = {
        "SplittableWindow::Panel\nwxPanelEX::Undefiend\nSplittableWindow::Close\n",
        "SplittableWindow::Panel\nwxPanelEX::CHILDPANEL\n",  // truncated
        "SplittableWindow::SeparatePanel::Q::12\nPanelA\nSplittableWindow::Panel\nwxPanelEX::GRAPH\n"
        "SplittableWindow::Close\nPanelB\nSplittableWindow::Panel\nwxPanelEX::TIMELINE\n"
        "SplittableWindow::Close\nSplittableWindow::Close\n",
        "SplittableWindow::SeparatePanel::H::x\nPanelA\nSplittableWindow::Panel\nwxPanelEX::GRAPH\n"
        "SplittableWindow::Close\nSplittableWindow::Close\n",  // no second child
        "SplittableWindow::SeparatePanel::H::7\nPanelA\nnot a node\nPanelB\n",
    };
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        mpFrame->ReadLayout(text);
        wxString out = mpFrame->Text();
        // Whatever the input, no leaf is written with Close straight after Panel, and the top node
        // ends unsplit.
        EXPECT_FALSE(out.Contains("SplittableWindow::Panel\nSplittableWindow::Close")) << out;
        EXPECT_TRUE(out.StartsWith("SplittableWindow::")) << out;
        EXPECT_FALSE(mpFrame->mpTop->IsSplit());
    }
    mpFrame->ReadLayout(broken[0]);
    // An undefined panel type is read back as DUMMY.
    EXPECT_EQ(mpFrame->Text(), "SplittableWindow::Panel\nwxPanelEX::DUMMY\nSplittableWindow::Close\n");
}

TEST_F(LayoutTest, TurnSwapRetypeAndDestroyFromThePanelsOwnControls)
{
    mpFrame->ReadLayout(kTenLines);
    wtest::Pump(100);
    SplittableWindow_cls* top = mpFrame->mpTop;
    wxPanelEX* outliner = PanelOf(top->mpCChildSWindow[0]);

    // Commands sent to a panel act on the split node above it: the direction command turns
    // vertical to horizontal, the swap exchanges the two children.
    WidgetCommon_cls::SendMenuEvent(outliner, ID_MENU_SEPARATION_DIRECTION);
    wtest::Pump(80);
    EXPECT_EQ(top->GetSplitMode(), wxSPLIT_HORIZONTAL);
    WidgetCommon_cls::SendMenuEvent(outliner, ID_MENU_SEPARATION_SWAP);
    wtest::Pump(80);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[0])->mPanelType, _PANEL_CONSOLE);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[1]), outliner);
    // The splitter's second window is the swapped child node, so the node array and the splitter
    // agree.
    EXPECT_EQ(top->GetWindow2(), top->mpCChildSWindow[1]);

    // The type selector of the outliner's header: the same type posts nothing, another type
    // replaces the panel after the selector's handler has returned.
    wxBitmapComboBox* selector = wxDynamicCast(outliner->mpCPanelBar->FindWindow(ID_PANEL_TYPE_SELECTOR), wxBitmapComboBox);
    ASSERT_TRUE(selector);
    EXPECT_EQ(selector->GetValue(), "Outliner");
    // A selector event naming the current type leaves the panel in place.
    wxCommandEvent same(wxEVT_COMBOBOX, ID_PANEL_TYPE_SELECTOR);
    same.SetString("Outliner");
    selector->GetEventHandler()->ProcessEvent(same);
    wtest::Pump(60);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[1]), outliner);
    // A real click opens the drop-down; Up and Return pick the type above and replace the panel
    // once the handler has returned.
    mMouse.Click(selector, wxPoint(selector->GetClientSize().x / 2, selector->GetClientSize().y / 2));
    wtest::Pump(200);
    mMouse.Char(WXK_UP);  // one above "Outliner": "Timeline"
    mMouse.Char(WXK_RETURN);
    wtest::Pump(200);
    wxPanelEX* timeline = PanelOf(top->mpCChildSWindow[1]);
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->mPanelType, _PANEL_TIMELINE);
    EXPECT_EQ(timeline->mpCOwner, top->mpCChildSWindow[1]);
    wtest::SaveShot(mpFrame, "layout_console_timeline");

    // The console's destroy button: the timeline is left alone, in the top node.
    wxPanelEX* console = PanelOf(top->mpCChildSWindow[0]);
    // Destroying the console moves the timeline up into the top node, which is no longer split,
    // and makes that node its owner.
    ClickButton(console, ID_BTN_DESTROY_PANEL);
    wtest::Pump(100);
    EXPECT_FALSE(top->IsSplit());
    EXPECT_EQ(PanelOf(top), timeline);
    EXPECT_EQ(timeline->mpCOwner, top);
    // The timeline writes its settings block between its key and the Close line.
    EXPECT_EQ(mpFrame->Text(),
              "SplittableWindow::Panel\nwxPanelEX::TIMELINE\nConfItemList::Begin::TimeLine\nAAMin=0\nAAMax=100\n"
              "TicMode=0\nSashX=180\nFontSize=1\nKilroy=0\nTimeDepend=0\nSelectOnly=0\nConfItemList::End\n"
              "SplittableWindow::Close\n");
    // The last panel stays; turn and swap have no split to act on.
    ClickButton(timeline, ID_BTN_DESTROY_PANEL);
    // With one panel left, the destroy button, turn and swap change nothing.
    WidgetCommon_cls::SendMenuEvent(timeline, ID_MENU_SEPARATION_DIRECTION);
    WidgetCommon_cls::SendMenuEvent(timeline, ID_MENU_SEPARATION_SWAP);
    wtest::Pump(80);
    EXPECT_EQ(PanelOf(top), timeline);
}

TEST_F(LayoutTest, DestroyingBesideASplitSubtreeMovesItUp)
{
    // Graph on the left; on the right a horizontal split at 150 of an outliner over a console.
    mpFrame->ReadLayout(
        "SplittableWindow::SeparatePanel::V::200\nPanelA\nSplittableWindow::Panel\nwxPanelEX::GRAPH\n"
        "SplittableWindow::Close\nPanelB\nSplittableWindow::SeparatePanel::H::150\nPanelA\n"
        "SplittableWindow::Panel\nwxPanelEX::OUTLINER\nSplittableWindow::Close\nPanelB\n"
        "SplittableWindow::Panel\nwxPanelEX::CONSOLE\nSplittableWindow::Close\nSplittableWindow::Close\n"
        "SplittableWindow::Close\n");
    wtest::Pump(100);
    SplittableWindow_cls* top = mpFrame->mpTop;
    wxPanelEX* graph = PanelOf(top->mpCChildSWindow[0]);
    ASSERT_EQ(graph->mPanelType, _PANEL_GRAPH);
    // Destroying the graph lifts the right subtree into the top node: it takes the subtree's
    // horizontal mode and sash 150, and the moved children get the top node as parent.
    WidgetCommon_cls::SendMenuEvent(graph, ID_MENU_DESTROY_PANEL);
    wtest::Pump(120);
    ASSERT_TRUE(top->IsSplit());
    EXPECT_EQ(top->GetSplitMode(), wxSPLIT_HORIZONTAL);
    EXPECT_EQ(top->GetSashPosition(), 150);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[0])->mPanelType, _PANEL_OUTLINER);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[1])->mPanelType, _PANEL_CONSOLE);
    EXPECT_EQ(PanelOf(top->mpCChildSWindow[0])->mpCOwner, top->mpCChildSWindow[0]);
    EXPECT_EQ(top->mpCChildSWindow[0]->mpCParent, top);
}

TEST_F(LayoutTest, RefreshesAndNotificationsReachTheRightPanels)
{
    // The DUMMY top node serves as parent for the hidden nodes built below.
    mpFrame->ReadLayout("SplittableWindow::Panel\nwxPanelEX::DUMMY\nSplittableWindow::Close\n");
    // One panel of every selectable type, built beside the layout and dispatched to one by one.
    std::vector<wxPanelEX*> panels;
    // Codes 0 to 7 are built in order, so panels[code] holds the panel of that code.
    for (int code = 0; code < 8; ++code) {
        SplittableWindow_cls* node = new SplittableWindow_cls(mpFrame->mpTop);
        node->Hide();
        node->GeneratePanel(wxPanelEX::msVstrPanelName[code], true);
        panels.push_back(node->GetPCPanel());
    }
    // A panel records only notices it handles: "DeleteObject" reaches all but codes 3 and 7,
    // "SelectParamGroup" reaches the graph but not the timeline, and an unknown notice changes
    // nothing.
    for (wxPanelEX* p : panels) p->ProcAfterMath("DeleteObject", "Box");
    const bool reached[] = {true, true, true, false, true, true, true, false};
    for (int code = 0; code < 8; ++code) EXPECT_EQ(panels[code]->mstrLastNotice == "DeleteObject", reached[code]) << code;
    for (wxPanelEX* p : panels) p->ProcAfterMath("SelectParamGroup", "");
    EXPECT_EQ(panels[_PANEL_GRAPH]->mstrLastNotice, "SelectParamGroup");
    EXPECT_EQ(panels[_PANEL_TIMELINE]->mstrLastNotice, "DeleteObject");
    for (wxPanelEX* p : panels) p->ProcAfterMath("Unknown", "");
    EXPECT_EQ(panels[_PANEL_GRAPH]->mstrLastNotice, "SelectParamGroup");

    // A target list separated by "::" matches each named key, "ALL" matches any panel, and another
    // panel's key does not.
    EXPECT_TRUE(panels[_PANEL_TIMELINE]->IsUpdateTarget("CONSOLE::TIMELINE"));
    // The timeline's play strip is refreshed with the timeline.
    Timeline_cls* timeline = static_cast<Timeline_cls*>(panels[_PANEL_TIMELINE]);
    ASSERT_TRUE(timeline->mpCPlayCtrl);
    // The sub-frame maximum becomes 7; an update naming only OUTLINER leaves the play strip as it
    // was, one naming TIMELINE refreshes it.
    ClassProvider_cls::GetPCTimeCtrl()->mCSubFrameMax.SetBodyFromData((long long)7);
    timeline->UpdatePanels("OUTLINER", false);
    EXPECT_NE(timeline->mpCPlayCtrl->mpCAnimInterp->GetValue(), 7);
    timeline->UpdatePanels("CONSOLE::TIMELINE", false);
    EXPECT_EQ(timeline->mpCPlayCtrl->mpCAnimInterp->GetValue(), 7);
    EXPECT_TRUE(panels[_PANEL_OUTLINER]->IsUpdateTarget("ALL"));
    EXPECT_FALSE(panels[_PANEL_OUTLINER]->IsUpdateTarget("TIMELINE"));

    // The panel menu: "Show Undo" only for the text editor and its header.
    auto firstIsUndo = [](wxPanelEX* p) {
        // The returned menu is deleted by the test through unique_ptr.
        std::unique_ptr<wxMenu> menu(p->GetPNewPanelMenu());
        return menu->FindItemByPosition(0)->GetId() == ID_MENU_SHOW_UNDO;
    };
    for (int code = 0; code < 8; ++code) EXPECT_EQ(firstIsUndo(panels[code]), code == _PANEL_TEXT_EDITOR) << code;
    EXPECT_TRUE(firstIsUndo(panels[_PANEL_TEXT_EDITOR]->mpCPanelBar));
    // The second item of a 3D view's menu is the "ManagePanel" submenu with 12 items, among them
    // 6045 and 6055.
    std::unique_ptr<wxMenu> menu(panels[_PANEL_VIEW3D]->GetPNewPanelMenu());
    wxMenuItem* manage = menu->FindItemByPosition(1);
    ASSERT_TRUE(manage->IsSubMenu());
    EXPECT_EQ(manage->GetItemLabelText(), "ManagePanel");
    EXPECT_EQ(manage->GetSubMenu()->GetMenuItemCount(), 12u);
    EXPECT_TRUE(manage->GetSubMenu()->FindItem(6045));
    EXPECT_TRUE(manage->GetSubMenu()->FindItem(6055));

    // Zoom buttons act on the timeline and the outliner only.
    static_cast<Timeline_cls*>(panels[_PANEL_TIMELINE])->mCFontSize.SetBodyFromData((long long)6);
    // At font size 6 zoom-plus leaves the size at 6, and zoom-minus lowers it to 5.
    WidgetCommon_cls::SendBtnEvent(panels[_PANEL_TIMELINE], ID_BTN_ZOOM_P);
    wtest::Pump(40);
    EXPECT_EQ(static_cast<Timeline_cls*>(panels[_PANEL_TIMELINE])->mCFontSize.GetBodyINT(), 6);
    WidgetCommon_cls::SendBtnEvent(panels[_PANEL_TIMELINE], ID_BTN_ZOOM_M);
    wtest::Pump(40);
    EXPECT_EQ(static_cast<Timeline_cls*>(panels[_PANEL_TIMELINE])->mCFontSize.GetBodyINT(), 5);
    // The console takes text input from the start.
    EXPECT_TRUE(panels[_PANEL_CONSOLE]->mbTextInput);
}

TEST_F(LayoutTest, FrameShortcutsReachPanelsUnlessTheyTakeText)
{
    Single("VIEW3D");
    wxPanelEX* view = PanelOf(mpFrame->mpTop);
    auto press = [&](wxPanelEX* panel) {
        // Shift+Alt+N: "Panel Manage Buttons", posted as menu command 6098 to the panel.
        wxKeyEvent key(wxEVT_CHAR_HOOK);
        key.m_keyCode = 'N';
        key.m_shiftDown = true;
        key.m_altDown = true;
        key.SetEventObject(panel);
        panel->GetEventHandler()->ProcessEvent(key);
        wtest::Pump(40);
    };
    press(view);
    EXPECT_FALSE(view->mpCPanelBar->mbItemShown);  // folded by the shortcut
    view->mbTextInput = true;  // an in-place field of the panel takes the keys
    // While mbTextInput or mbRenaming is set the shortcut is not applied and the bar stays folded;
    // with both cleared it toggles the bar back.
    press(view);
    EXPECT_FALSE(view->mpCPanelBar->mbItemShown);
    view->mbTextInput = false;
    ClassProvider_cls::GetPCShortcut()->mbRenaming = true;  // a rename box is open
    press(view);
    EXPECT_FALSE(view->mpCPanelBar->mbItemShown);
    ClassProvider_cls::GetPCShortcut()->mbRenaming = false;
    press(view);
    EXPECT_TRUE(view->mpCPanelBar->mbItemShown);

    mpFrame->NewTop();
    Single("CONSOLE");
    wxPanelEX* console = PanelOf(mpFrame->mpTop);
    // The console's mbTextInput is set, so the shortcut never reaches it and its bar stays shown.
    EXPECT_TRUE(console->mbTextInput);
    press(console);
    EXPECT_TRUE(console->mpCPanelBar->mbItemShown);
}
