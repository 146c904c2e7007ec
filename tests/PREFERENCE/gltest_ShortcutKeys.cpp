// Key presses become posted menu and ribbon commands; menus and ribbon tools show the keys.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/artprov.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/ribbon/toolbar.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <memory>
#include <vector>

#include "PREFERENCE/clsShortcut.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "WIDGETCTRL/WidgetTestUtil.h"
#include "support/LogCapture.h"
#include "support/TestUtil.h"

namespace {

// Every command that reaches a window, as "<window name>:<kind><id>" with m for menu,
// r for a ribbon click and d for a ribbon drop-down.
std::vector<wxString> GSeen;

void Record(wxWindow* w)
{
    w->Bind(wxEVT_MENU, [w](wxCommandEvent& e) { GSeen.push_back(w->GetName() + wxString::Format(":m%d", e.GetId())); });
    w->Bind(wxEVT_RIBBONTOOLBAR_CLICKED,
            [w](wxRibbonToolBarEvent& e) { GSeen.push_back(w->GetName() + wxString::Format(":r%d", e.GetId())); });
    w->Bind(wxEVT_RIBBONTOOLBAR_DROPDOWN_CLICKED,
            [w](wxRibbonToolBarEvent& e) { GSeen.push_back(w->GetName() + wxString::Format(":d%d", e.GetId())); });
}

// A main window (the toolkit's default frame name "frame") with typed panels by name.
class KeyFrame : public wxFrame {
public:
    KeyFrame() : wxFrame(nullptr, wxID_ANY, "keys", wxPoint(0, 0), wxSize(400, 300))
    {
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        for (const char* name : {"VIEW3D", "GRAPH", "CONSOLE", "TEXT_EDITOR"}) {
            auto* p = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxSize(80, 80), wxWANTS_CHARS, name);
            sizer->Add(p, 1, wxEXPAND);
            Record(p);
            mPanels.push_back(p);
        }
        SetSizer(sizer);
        Record(this);
    }
    wxWindow* Panel(const char* name) { return FindWindowByName(name, this); }
    std::vector<wxPanel*> mPanels;
};

wxKeyEvent Key(int code, bool shift, bool ctrl, bool alt)
{
    wxKeyEvent e(wxEVT_KEY_DOWN);
    e.m_keyCode = code;
    e.SetShiftDown(shift);
    e.SetControlDown(ctrl);
    e.SetAltDown(alt);
    return e;
}

class ShortcutKeysTest : public testing::Test {
protected:
    void SetUp() override
    {
        GSeen.clear();
        mpFrame = new KeyFrame;
    }
    void TearDown() override
    {
        wxTheApp->ProcessPendingEvents();
        mpFrame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }
    // Dispatches the key in the window and returns what the window's call gave.
    bool Press(wxWindow* window, int code, bool shift, bool ctrl, bool alt)
    {
        return ShortcutGUI_cls::ProcShortcutKey(&mTable, Key(code, shift, ctrl, alt), window);
    }
    Shortcut_cls mTable{0};
    KeyFrame* mpFrame = nullptr;
};

TEST_F(ShortcutKeysTest, KeysPostMenuCommandsToPanelsAndRibbonCommandsToTheMainWindowOnly)
{
    struct Case {
        const char* window;  // nullptr: the main window
        int code;
        bool shift, ctrl, alt;
        bool result;
        std::vector<wxString> seen;
    } cases[] = {
        {"VIEW3D", 'O', 0, 1, 0, false, {}},          // a ribbon command: left to the main window
        {nullptr, 'O', 0, 1, 0, true, {"frame:r5005"}},
        {nullptr, 'A', 1, 0, 0, true, {"frame:d5016"}},  // the objects drop-down, not a click
        {"VIEW3D", 'X', 0, 1, 0, true, {"VIEW3D:m6030"}},  // posted to the panel
        {nullptr, 'X', 0, 1, 0, false, {}},           // "frame" is not in Delete's scope
        {"GRAPH", 'N', 0, 0, 1, true, {"GRAPH:m6097"}},
        {nullptr, 'O', 1, 1, 0, false, {}},           // Ctrl+Shift+O matches no row
        {"VIEW3D", WXK_ESCAPE, 0, 0, 0, true, {"VIEW3D:m6042"}},
        {"CONSOLE", WXK_ESCAPE, 0, 0, 0, false, {}},
        {"TEXT_EDITOR", 'X', 0, 1, 0, false, {}},
        // The text panels give no shortcut, function keys included; other panels do.
        {"CONSOLE", WXK_F2, 1, 0, 0, false, {}},
        {"TEXT_EDITOR", WXK_F5, 0, 0, 0, false, {}},
        {"VIEW3D", WXK_F2, 1, 0, 0, true, {"VIEW3D:m6045"}},
        {"GRAPH", WXK_F11, 1, 0, 0, true, {"GRAPH:m6051"}},
        {nullptr, 'Q', 0, 0, 0, false, {}},
    };
    for (const Case& c : cases) {
        GSeen.clear();
        wxWindow* w = c.window ? mpFrame->Panel(c.window) : mpFrame;
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(Press(w, c.code, c.shift, c.ctrl, c.alt), c.result) << w->GetName() << " " << c.code;
        EXPECT_TRUE(GSeen.empty()) << "posted, not handled inside the key call";
        wxTheApp->ProcessPendingEvents();
        EXPECT_EQ(GSeen, c.seen) << w->GetName() << " " << c.code;
    }

    // The console still gets its answer from the table; only dispatch stays away from it.
    EXPECT_EQ(ShortcutGUI_cls::GetShortcutEnum(&mTable, Key(WXK_ESCAPE, 0, 0, 0), "CONSOLE"), 60);

    // While a rename box is open no key fires, Escape included.
    mTable.mbRenaming = true;
    EXPECT_FALSE(Press(mpFrame->Panel("VIEW3D"), WXK_ESCAPE, 0, 0, 0));
    EXPECT_FALSE(Press(mpFrame, 'O', 0, 1, 0));
    mTable.mbRenaming = false;
    EXPECT_TRUE(ShortcutGUI_cls::ProcFromList(&mTable, Key('O', 0, 1, 0), mpFrame));
    wxTheApp->ProcessPendingEvents();
    GSeen.clear();
}

TEST_F(ShortcutKeysTest, RealKeyPressesThroughTheKeyHooks)
{
    // The hooks as the panels and the main window have them: a panel consumes a key that it
    // dispatched, the main window lets every key go on.
    wxWindow* view = mpFrame->Panel("VIEW3D");
    view->Bind(wxEVT_CHAR_HOOK, [this, view](wxKeyEvent& e) {
        if (!ShortcutGUI_cls::ProcShortcutKey(&mTable, e, view)) e.Skip();
    });
    mpFrame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        ShortcutGUI_cls::ProcShortcutKey(&mTable, e, mpFrame);
        e.Skip();
    });
    mpFrame->Show();
    mpFrame->Raise();
    view->SetFocus();
    hvtest::WaitUntil([view] {
        wxYield();
        return wxWindow::FindFocus() == view;
    });
    ASSERT_EQ(wxWindow::FindFocus(), view);

    wxUIActionSimulator sim;
    auto press = [&](int key, int mods) {
        GSeen.clear();
        sim.Char(key, mods);
        // The key reaches the window or, when no hook posts anything, nothing comes at all:
        // the sign that the key was handled is the end of a round trip to the X server.
        wtest::Pump(30);
        return GSeen;
    };
    EXPECT_EQ(press('o', wxMOD_CONTROL), std::vector<wxString>{"frame:r5005"});
    EXPECT_EQ(press('x', wxMOD_CONTROL), std::vector<wxString>{"VIEW3D:m6030"});
    EXPECT_EQ(press('a', wxMOD_SHIFT), std::vector<wxString>{"frame:d5016"});
}

TEST(ShortcutMenus, MenuItemsCarryLabelAndKey)
{
    Shortcut_cls table(0);
    wxMenu menu;
    ShortcutGUI_cls::SetMenuItem(&table, &menu, 6171, "");
    ShortcutGUI_cls::SetMenuCheckItem(&table, &menu, 6097, true);
    ShortcutGUI_cls::SetMenuCheckItem(&table, &menu, 6098, false);
    ShortcutGUI_cls::SetMenuItem(&table, &menu, 6182, wxART_GO_FORWARD);
    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    EXPECT_EQ(menu.FindItem(6171)->GetItemLabel(), "Object Deselect\tA");
    EXPECT_EQ(menu.FindItem(6182)->GetItemLabel(), "Frame offset +10\tCtrl-RIGHT");
    EXPECT_TRUE(menu.FindItem(6097)->IsCheckable());
    EXPECT_TRUE(menu.IsChecked(6097));
    EXPECT_FALSE(menu.IsChecked(6098));
    EXPECT_EQ(menu.FindItem(6171)->GetHelp(), "");

    // A changed key shows in every menu built afterwards.
    table.SetRowKey(table.GetIndexFromBase("Object Deselect"), 'D', false, true, false, -1);
    wxMenu later;
    ShortcutGUI_cls::SetMenuItem(&table, &later, 6171, "");
    EXPECT_EQ(later.FindItem(6171)->GetItemLabel(), "Object Deselect\tCtrl-D");

    std::unique_ptr<wxMenuItem> loose(ShortcutGUI_cls::GetPNewMenuItem(&table, &later, 6030));
    EXPECT_EQ(loose->GetItemLabel(), "Delete\tCtrl-X");
    EXPECT_EQ(later.GetMenuItemCount(), 1u);  // not appended
}

TEST(ShortcutMenus, RibbonHelpStringsOnTheirOwnToolBarOnly)
{
    Shortcut_cls table(0);
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "ribbon");
    auto* bar = new wxRibbonBar(frame);
    auto* page = new wxRibbonPage(bar, wxID_ANY, "Home");
    auto* panel = new wxRibbonPanel(page, wxID_ANY, "File");
    auto* files = new wxRibbonToolBar(panel);
    wxBitmap icon(16, 16);
    files->AddTool(5005, icon);
    files->AddDropdownTool(5016, icon);
    files->AddTool(9999, icon, "own help");
    auto* other = new wxRibbonToolBar(panel);
    other->AddTool(5039, icon, "kept");
    auto* none = new wxRibbonToolBar(panel);
    none->AddTool(9998, icon, "untouched");
    bar->Realize();

    ShortcutGUI_cls::SetRbnHelpString(&table, files, true);
    EXPECT_EQ(files->GetToolHelpString(5005), "Open Project\tCtrl-O");
    EXPECT_EQ(files->GetToolHelpString(5016), "Add Objects\tShift-A");
    EXPECT_EQ(files->GetToolHelpString(9999), "own help");
    EXPECT_EQ(other->GetToolHelpString(5039), "kept");
    ShortcutGUI_cls::SetRbnHelpString(&table, none, true);
    EXPECT_EQ(none->GetToolHelpString(9998), "untouched");

    table.SetRowKey(0, 0, false, false, false, -1);  // a row without key shows its label alone
    ShortcutGUI_cls::SetRbnHelpString(&table, files, true);
    EXPECT_EQ(files->GetToolHelpString(5005), "Open Project");

    ShortcutGUI_cls::SetRbnHelpString(&table, files, false);
    EXPECT_EQ(files->GetToolHelpString(5005), "");
    ShortcutGUI_cls::SetRbnHelpString(&table, other, true);
    ShortcutGUI_cls::ClearRbnHelpString(&table, other);
    EXPECT_EQ(other->GetToolHelpString(5039), "");
    EXPECT_EQ(files->GetToolHelpString(9999), "own help");
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

}  // namespace
