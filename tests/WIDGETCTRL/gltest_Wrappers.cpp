// The window, list, menu and log wrappers in real windows.
#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clsPopupMenuEX.h"
#include "WIDGETCTRL/EX/clsVCenter.h"
#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/EX/clswxFrameEX.h"
#include "WIDGETCTRL/EX/clswxListCtrlEX.h"
#include "WIDGETCTRL/EX/clswxLogGuiEX.h"
#include "WidgetTestUtil.h"

TEST(wxDialogEX, DefaultButtonsAreOkAndCancelInOneRow)
{
    wxDialogEX* dlg = new wxDialogEX(nullptr, wxID_ANY, "dialog", wtest::kPlace);
    wxBoxSizer* sizer = new wxBoxSizer(wxVERTICAL);
    dlg->CreateDefaultButtons(sizer);
    dlg->SetSizerAndFit(sizer);
    // CreateDefaultButtons gives OK the id 5100 and Cancel the id 5101.
    wxButton* ok = wxDynamicCast(dlg->FindWindow(5100), wxButton);
    wxButton* cancel = wxDynamicCast(dlg->FindWindow(5101), wxButton);
    ASSERT_TRUE(ok && cancel);
    EXPECT_EQ(ok->GetLabel(), "OK");
    EXPECT_EQ(cancel->GetLabel(), "Cancel");
    // The outer sizer holds a single item, a horizontal row containing OK first, then Cancel.
    ASSERT_EQ(sizer->GetItemCount(), 1u);
    wxSizer* row = sizer->GetItem((size_t)0)->GetSizer();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->GetItem((size_t)0)->GetWindow(), ok);
    EXPECT_EQ(row->GetItem((size_t)1)->GetWindow(), cancel);
    dlg->Show();
    wtest::Pump();
    // Positions are only real after the dialog is shown and events are pumped.
    EXPECT_LT(ok->GetPosition().x, cancel->GetPosition().x);
    wtest::SaveShot(dlg, "dialog_default_buttons");
    // A top-level window's Destroy only schedules its deletion, so events are pumped afterwards to
    // let the deletion run.
    dlg->Destroy();
    wtest::Pump(20);
}

TEST(wxButtonEX, ClickCarriesTheButtonsText)
{
    wxFrame* frame = wtest::NewShownFrame("button", wxSize(200, 100));
    wxPanel* panel = new wxPanel(frame);
    std::vector<wxString> seen;
    // Button events travel up to the panel, which records the string each one carries.
    panel->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { seen.push_back(e.GetString()); });
    wxButtonEX* b = new wxButtonEX(panel, 7400, "Run", wxPoint(10, 10), wxSize(80, 30));
    // The click's string comes from mstrEventText, not from the label "Run".
    b->mstrEventText = "Lua::Run";
    frame->Layout();
    wtest::Pump();
    wtest::Mouse mouse;
    // Point (40, 15) is the centre of the 80 by 30 button.
    mouse.Click(b, wxPoint(40, 15));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "Lua::Run");
    frame->Destroy();
    wtest::Pump(20);
}

// A narrow button of a set width (the ".." of path rows) still shows its label.
TEST(wxButtonEX, NarrowButtonShowsItsLabel)
{
    wxFrame* frame = wtest::NewShownFrame("narrow button", wxSize(200, 100));
    wxPanel* panel = new wxPanel(frame);
    wxButtonEX* b = new wxButtonEX(panel, wxID_ANY, "..", wxPoint(10, 10), wxSize(30, 28));
    frame->Layout();
    wtest::Pump();
    const wxImage img = wtest::Grab(b);
    wtest::SaveShot(b, "button_narrow");
    // The label's dots are the darkest pixels in the middle of the button.
    int darkest = 3 * 255;
    for (int y = 4; y < img.GetHeight() - 4; y++)
        for (int x = 4; x < img.GetWidth() - 4; x++)
            darkest = std::min(darkest, (int)img.GetRed(x, y) + img.GetGreen(x, y) + img.GetBlue(x, y));
    EXPECT_LT(darkest, 3 * 128) << "no label drawn";
    frame->Destroy();
    wtest::Pump(20);
}

namespace {
class KeptFrame : public wxFrameEX {
public:
    KeptFrame() : wxFrameEX(nullptr, wxID_ANY, "tool", wtest::kPlace, wxSize(200, 150), wxNullBitmap)
    {
        // Routing close requests to wxFrameEX::OnClose is what lets Close hide this frame instead
        // of ending it, while mbKeepOnClose is set.
        Bind(wxEVT_CLOSE_WINDOW, &wxFrameEX::OnClose, this);
    }
};

// InitGUI supplies the frame, and UpdatePanels records each refresh tag, so the test can count
// when OpenWindow refreshes.
class CountingController : public FrameEXController_cls {
public:
    void InitGUI() override { mpCFrame = new KeptFrame; }
    void UpdatePanels(wxString tag) override { mTags.push_back(tag); }
    std::vector<wxString> mTags;
};
}  // namespace

TEST(FrameEXController, OpensOnceRefreshesWhenHiddenAndCloseOnlyHides)
{
    CountingController c;
    EXPECT_FALSE(c.IsGUIShownOnScreen());
    // The first OpenWindow builds the frame through InitGUI, refreshes it once with "ALL", and
    // shows it floating on its parent with a wheat background.
    c.OpenWindow();
    wtest::Pump(150);
    ASSERT_TRUE(c.mpCFrame);
    EXPECT_EQ(c.mTags, std::vector<wxString>{"ALL"});
    EXPECT_TRUE(c.IsGUIShownOnScreen());
    EXPECT_TRUE(c.mpCFrame->HasFlag(wxFRAME_FLOAT_ON_PARENT));
    EXPECT_EQ(c.mpCFrame->GetBackgroundColour(), wxColour("WHEAT"));
    wxFrameEX* first = c.mpCFrame;

    // A frame already on screen is not refreshed again.
    c.OpenWindow();  // on screen: only raised
    EXPECT_EQ(c.mTags.size(), 1u);

    // Closing only hides the frame, so the same pointer is reused by the next OpenWindow.
    first->Close();
    wtest::Pump(100);
    EXPECT_FALSE(c.IsGUIShownOnScreen());
    c.OpenWindow();
    wtest::Pump(150);
    EXPECT_EQ(c.mpCFrame, first);  // the same frame, refreshed before it shows again
    EXPECT_EQ(c.mTags, (std::vector<wxString>{"ALL", "ALL"}));
    EXPECT_TRUE(c.IsGUIShownOnScreen());

    // Clears mbKeepOnClose before the last Close, unlike the earlier Close, which only hid the
    // frame.
    first->mbKeepOnClose = false;
    first->Close();
    wtest::Pump(50);
}

TEST(VCenter, CentresTheWindowVertically)
{
    wxFrame* frame = wtest::NewShownFrame("center", wxSize(200, 100));
    wxPanel* panel = new wxPanel(frame);
    wxPanel* child = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(30, 20));
    // VCenter_cls stretches the child to the panel's width, keeps its 20-pixel height and centres
    // it; for a client height of 80 the child's top is at 30, with one pixel allowed for rounding.
    panel->SetSizer(new VCenter_cls(child));
    frame->Layout();
    wtest::Pump();
    int h = panel->GetClientSize().y;
    EXPECT_EQ(child->GetSize().x, panel->GetClientSize().x);
    EXPECT_EQ(child->GetSize().y, 20);
    EXPECT_NEAR(child->GetPosition().y, (h - 20) / 2, 1);
    frame->Destroy();
    wtest::Pump(20);
}

TEST(wxListCtrlEX, RowsGoBeforeTheSelectionAndRightClicksReachTheParent)
{
    wxFrame* frame = wtest::NewShownFrame("list", wxSize(320, 240));
    wxPanel* panel = new wxPanel(frame);
    int rightUps = 0;
    panel->Bind(wxEVT_RIGHT_UP, [&](wxMouseEvent&) { ++rightUps; });
    wxListCtrlEX* list = new wxListCtrlEX(panel, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), wxLC_REPORT);
    list->AppendColumn("Command");
    list->AppendColumn("Key");
    list->AppendColumn("Mod");
    // With nothing selected, index -1 appends, giving rows Open, Save and Quit.
    for (const char* name : {"Open", "Save", "Quit"}) list->AddListItem(-1, {name, "k", "m"});
    EXPECT_EQ(list->GetItemText(2), "Quit");
    list->SetItemState(2, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    // With row 2 selected, index -1 inserts before the selection, so Undo takes row 2 and Quit
    // moves to row 3.
    list->AddListItem(-1, {"Undo", "z", "Ctrl"});
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_EQ(list->GetItemText(2), "Undo");
    EXPECT_EQ(list->GetItemText(2, 2), "Ctrl");
    EXPECT_EQ(list->GetItemText(3), "Quit");

    // Two texts set only columns 0 and 1.
    list->SetListItem(0, {"Open Project", "o"});
    EXPECT_EQ(list->GetItemText(0), "Open Project");
    EXPECT_EQ(list->GetItemText(0, 1), "o");
    EXPECT_EQ(list->GetItemText(0, 2), "m");  // fewer texts leave the rest alone
    frame->Layout();
    wtest::Pump();
    wtest::SaveShot(frame, "list_ctrl_ex");

    wtest::Mouse mouse;
    // One right click lands on a row and one on the empty area below the rows, and both must reach
    // the panel's right-up handler.
    mouse.MoveTo(list, wxPoint(50, 40));
    mouse.Down(40, wxMOUSE_BTN_RIGHT);
    mouse.Up(80, wxMOUSE_BTN_RIGHT);
    mouse.MoveTo(list, wxPoint(50, 180));  // below the rows
    mouse.Down(40, wxMOUSE_BTN_RIGHT);
    mouse.Up(80, wxMOUSE_BTN_RIGHT);
    EXPECT_EQ(rightUps, 2);
    frame->Destroy();
    wtest::Pump(20);
}

TEST(PopupMenuEX, ShowsHelpWhileOpenAndRestoresTheStatusText)
{
    wxFrame* frame = wtest::NewShownFrame("menu", wxSize(300, 120));
    frame->CreateStatusBar();
    frame->SetStatusText("ready");
    PopupMenuEX_cls* menu = new PopupMenuEX_cls(frame);
    menu->Append(6001, "Open", "Opens a project");
    menu->Append(6002, "Plain");
    // The menu event is built with the menu attached and processed at once on the menu itself,
    // standing in for what the menu receives when it opens, highlights and closes.
    auto send = [&](wxEventType type, int id) {
        wxMenuEvent e(type, id, menu);
        menu->ProcessEvent(e);
    };
    wxStatusBar* bar = frame->GetStatusBar();
    // Opening the menu clears the status text before any item is highlighted.
    send(wxEVT_MENU_OPEN, 0);
    EXPECT_EQ(bar->GetStatusText(0), "");
    send(wxEVT_MENU_HIGHLIGHT, 6001);
    EXPECT_EQ(bar->GetStatusText(0), "Opens a project");
    // Neither an item without help text nor id -1 overwrites the last help text.
    send(wxEVT_MENU_HIGHLIGHT, 6002);  // no help text: unchanged
    EXPECT_EQ(bar->GetStatusText(0), "Opens a project");
    send(wxEVT_MENU_HIGHLIGHT, -1);
    EXPECT_EQ(bar->GetStatusText(0), "Opens a project");
    // Closing restores the text that was there before the menu opened and clears mbStatusPushed.
    send(wxEVT_MENU_CLOSE, 0);
    EXPECT_EQ(bar->GetStatusText(0), "ready");
    EXPECT_FALSE(menu->mbStatusPushed);
    delete menu;
    frame->Destroy();
    wtest::Pump(20);
}

TEST(wxLogGuiEX, KeepsFlushedMessagesOldestFirstWithinABound)
{
    wxLogGuiEX* log = new wxLogGuiEX;
    // SetActiveTarget returns the previous target, which is put back before the log is deleted.
    wxLog* old = wxLog::SetActiveTarget(log);
    wxLogMessage("first");
    // Each flush passes the buffered messages on, and GetLog keeps them oldest first; the messages
    // are matched with Contains, not equality.
    wxLog::FlushActive();
    wxLogWarning("second");
    wxLog::FlushActive();
    wxArrayString kept = log->GetLog();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_TRUE(kept[0].Contains("first"));
    EXPECT_TRUE(kept[1].Contains("second"));
    log->ClearBuffer();
    EXPECT_TRUE(log->GetLog().empty());

    for (size_t i = 0; i < wxLogGuiEX::LOG_KEEP_MAX + 5; ++i) wxLogMessage("line %zu", i);
    wxLog::FlushActive();
    kept = log->GetLog();
    EXPECT_EQ(kept.size(), wxLogGuiEX::LOG_KEEP_MAX);
    EXPECT_EQ(kept[0], "line 5");
    EXPECT_EQ(kept.back(), wxString::Format("line %zu", wxLogGuiEX::LOG_KEEP_MAX + 4));
    wxLog::SetActiveTarget(old);
    delete log;
}

TEST(wxLogGuiEX, TheRegistryInstallsItLastAndDetachesItAtShutdown)
{
    wxLog* before = wxLog::GetActiveTarget();
    // Creating the registry installs its wxLogGuiEX as the active target and sets the log level to
    // debug; deleting the registry clears its pointer and puts back the previous target.
    ClassProvider_cls::CreateSingleton();
    ASSERT_TRUE(ClassProvider_cls::GetPCwxLogGuiEX());
    EXPECT_EQ(wxLog::GetActiveTarget(), ClassProvider_cls::GetPCwxLogGuiEX());
    EXPECT_EQ(wxLog::GetLogLevel(), (wxLogLevel)wxLOG_Debug);
    wxLogMessage("kept for the console");
    wxLog::FlushActive();
    EXPECT_EQ(ClassProvider_cls::GetPCwxLogGuiEX()->GetLog().size(), 1u);
    ClassProvider_cls::DeleteSingleton();
    EXPECT_EQ(ClassProvider_cls::GetPCwxLogGuiEX(), nullptr);
    EXPECT_EQ(wxLog::GetActiveTarget(), before);
}
