// Menu items labelled from the main window's shortcut table: every key text stays visible, and
// the toolkit is never handed one it cannot take as an accelerator (it would print a debug line
// for every such item: keypad digits, plain arrow keys).
#include <gtest/gtest.h>
#include <wx/menu.h>

#include "PREFERENCE/clsShortcut.h"
#include "WIDGETCTRL/PREFERENCE/clsShortcutGUI.h"
#include "support/LogCapture.h"

namespace {

TEST(MenuLabels, EveryCommandShowsItsKeyAndTheToolkitParsesOnlyWhatItTakes)
{
    Shortcut_cls table(0);
    ASSERT_FALSE(table.mVCMenuCommand.empty());
    hvtest::LogCapture log;
    wxMenu menu;
    int keypad = 0, tabbed = 0;
    for (const MenuCommandItem_cls& m : table.mVCMenuCommand) {
        if (menu.FindItem(m.mMenuId)) continue;
        ShortcutGUI_cls::SetMenuItem(&table, &menu, m.mMenuId, "");
        const wxString full = table.GetMenuString(m.mMenuId);
        const wxString shown = menu.FindItem(m.mMenuId)->GetItemLabel();
        if (!full.Contains("\t")) {
            EXPECT_EQ(shown, full);
            continue;
        }
        const wxString key = full.AfterLast('\t');
        EXPECT_TRUE(shown.StartsWith(full.BeforeLast('\t'))) << shown;
        EXPECT_TRUE(shown.EndsWith(key)) << shown;
        if (shown.Contains("\t")) ++tabbed;
        if (key.StartsWith("NUM")) {
            ++keypad;
            EXPECT_FALSE(shown.Contains("\t")) << shown;
        }
    }
    EXPECT_GE(keypad, 4);  // the view menu's keypad views
    EXPECT_GT(tabbed, 0);  // keys with modifiers keep the toolkit's column
    EXPECT_TRUE(log.mMessages.empty()) << log.All();

    // The same for a check item and for keys typed in the editor.
    const struct {
        const char* key;
        bool taken;
    } cases[] = {{"Ctrl+Z", true}, {"F5", true}, {"Delete", true}, {"Right", false}, {"Left", false},
                 {"Shift+Right", true}, {"NUM1", false}, {"", false}};
    for (const auto& c : cases) EXPECT_EQ(ShortcutGUI_cls::IsToolkitAccel(c.key), c.taken) << c.key;
    EXPECT_TRUE(log.mMessages.empty()) << log.All();
}

}  // namespace
