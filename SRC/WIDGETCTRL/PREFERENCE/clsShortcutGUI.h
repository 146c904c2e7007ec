// The window side of the shortcut tables: key events in, posted menu and ribbon commands out,
// and the menu items and ribbon help strings that show each command's current key.
//
// Key hooks call ProcShortcutKey with the main-window table and the window that got the key:
// a typed panel or an editor consumes the key on 1, the main window lets it go on in every
// case. Text controls ask GetShortcutEnum of the text-editing table themselves.
#pragma once
#include <wx/string.h>

class Shortcut_cls;
class wxKeyEvent;
class wxMenu;
class wxMenuItem;
class wxRibbonToolBar;
class wxWindow;

class ShortcutGUI_cls {
public:
    // Id of the first row matching the event's key code and Shift, Ctrl and Alt state in a
    // window of that name; -1 when none.
    static int GetShortcutEnum(const Shortcut_cls* table, const wxKeyEvent& event, const wxString& windowName);
    // Posts the command found for the key to the window: a menu command to any window, a
    // ribbon command only to the main window ("frame"). 1 when an event was posted.
    static bool ProcFromList(const Shortcut_cls* table, const wxKeyEvent& event, wxWindow* window);
    // As ProcFromList, but 0 while a rename box is open and in the console and text editor.
    static bool ProcShortcutKey(const Shortcut_cls* table, const wxKeyEvent& event, wxWindow* window);

    // Menu items labelled with the command's label, TAB and key text.
    static void SetMenuCheckItem(const Shortcut_cls* table, wxMenu* menu, int menuId, bool state);
    static wxMenuItem* GetPNewMenuItem(const Shortcut_cls* table, wxMenu* menu, int menuId);
    static void SetMenuItem(const Shortcut_cls* table, wxMenu* menu, int menuId, wxString art);

    // Help strings of the mapped tools on one ribbon tool bar.
    static void ClearRbnHelpString(const Shortcut_cls* table, wxRibbonToolBar* toolBar);
    static void SetRbnHelpString(const Shortcut_cls* table, wxRibbonToolBar* toolBar, bool show);
};
