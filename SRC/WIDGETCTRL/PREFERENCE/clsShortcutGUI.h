// The window side of the shortcut tables: key events in, posted menu and ribbon commands out,
// and the menu items and ribbon help strings that show each command's current key.
//
// Key hooks call ProcShortcutKey with the main-window table and the window that got the key:
// a typed panel or an editor consumes the key on 1, the main window lets it go on in every
// case. While the focus is in a field that takes typed text, no key is a shortcut: the hooks
// pass it on to the field. Text controls ask GetShortcutEnum of the text-editing table
// themselves.
#pragma once
#include <wx/string.h>

class Shortcut_cls;
class wxKeyEvent;
class wxMenu;
class wxMenuItem;
class wxRibbonToolBar;
class wxWindow;
class wxListCtrlEX;

class ShortcutGUI_cls {
public:
    // Id of the first row matching the event's key code and Shift, Ctrl and Alt state in a
    // window of that name; -1 when none.
    static int GetShortcutEnum(const Shortcut_cls* table, const wxKeyEvent& event, const wxString& windowName);
    // Posts the command found for the key to the window: a menu command to any window, a
    // ribbon command only to the main window ("frame"). 1 when an event was posted.
    static bool ProcFromList(const Shortcut_cls* table, const wxKeyEvent& event, wxWindow* window);
    // As ProcFromList, but 0 while a rename box is open, in the console and text editor, and
    // while the focus is in a field that takes typed text.
    static bool ProcShortcutKey(const Shortcut_cls* table, const wxKeyEvent& event, wxWindow* window);
    // True while the keyboard focus is in an editable text field: a text control, the text of a
    // combo box or of a spin control.
    static bool IsTypingFocus();

    // Menu items labelled with the command's label, TAB and key text.
    // The menu text of the command: label, tab and key text when the toolkit can take the key
    // as an accelerator (it shows it right-aligned); otherwise (keypad keys, plain arrows) the
    // key text follows the label after spaces, so that the toolkit does not try to parse it.
    static wxString GetStrMenuLabel(const Shortcut_cls* table, int menuId);
    static bool IsToolkitAccel(const wxString& keyText);
    static void SetMenuCheckItem(const Shortcut_cls* table, wxMenu* menu, int menuId, bool state);
    static wxMenuItem* GetPNewMenuItem(const Shortcut_cls* table, wxMenu* menu, int menuId);
    static void SetMenuItem(const Shortcut_cls* table, wxMenu* menu, int menuId, wxString art);

    // Help strings of the mapped tools on one ribbon tool bar.
    static void ClearRbnHelpString(const Shortcut_cls* table, wxRibbonToolBar* toolBar);
    static void SetRbnHelpString(const Shortcut_cls* table, wxRibbonToolBar* toolBar, bool show);

    // The editor of one row: a modal dialog with the key choice, a character field and the
    // three modifier boxes. A combination held by another row is taken from it only when the
    // user agrees. 1 when a row changed; then the table's mIndexCleared names the other row
    // that lost its key, or is -1. Keys are not recorded for undo.
    static bool PopupEditor(Shortcut_cls* table, int rowIndex, wxWindow* parent);
    // Fills a report list with the five columns and one line per row, in table order.
    static void SetList(const Shortcut_cls* table, wxListCtrlEX* list);
    // Rewrites the line of a row; -1 rewrites every line.
    static void UpdateListItem(const Shortcut_cls* table, wxListCtrlEX* list, int rowIndex);
};
