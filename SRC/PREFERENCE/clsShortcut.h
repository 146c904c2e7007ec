// Keyboard shortcut tables: rows binding a key and the Shift, Ctrl and Alt flags to a
// numbered command. Kind 0 is the main-window table "Frame" with its maps from command to
// menu item and ribbon tool; kind 1 the text-editing table "Text". Each table writes a
// "Shortcut::<type>" block into the project text and reads it back.
//
// Key codes are the toolkit's key-down codes as plain ints (upper-case codes for letters,
// 340-351 F1-F12, 324-333 the number pad, ...); 0 and -1 mean no key. Turning a key event
// into them, posting the commands and building menus belong to the widget side
// (WIDGETCTRL/PREFERENCE/clsShortcutGUI.h).
#pragma once
#include <wx/string.h>

#include <iosfwd>
#include <vector>

#include "CORE/clsParser.h"

class ShortcutItem_cls {
public:
    ShortcutItem_cls(int id, const wxString& name, const wxString& label, int key, bool shift,
                     bool ctrl, bool alt, const wxString& scope);

    // The id when key and flags are equal and the window name is empty, the scope is empty
    // or the name occurs in the scope text; else -1.
    int GetType(int key, bool shift, bool ctrl, bool alt, const wxString& windowName) const;
    bool HasKey() const { return mKey != 0 && mKey != -1; }

    int mId;
    wxString mstrName;   // identity in project text and presets; never translated
    wxString mstrLabel;  // shown in menus, help strings and lists
    wxString mstrScope;  // "::"-joined window names; empty for every window
    int mKey;
    bool mbShift;
    bool mbCtrl;
    bool mbAlt;
};

class RbnCommandItem_cls {
public:
    RbnCommandItem_cls(int command, int rbnId, bool dropdown)
        : mCommand(command), mRbnId(rbnId), mbDropdown(dropdown) {}
    int mCommand;
    int mRbnId;
    bool mbDropdown;  // the key opens the tool's drop-down instead of clicking it
};

class MenuCommandItem_cls {
public:
    MenuCommandItem_cls(int command, int menuId) : mCommand(command), mMenuId(menuId) {}
    int mCommand;
    int mMenuId;
};

class Shortcut_cls : public Parser_cls {
public:
    explicit Shortcut_cls(int kind);

    void Add(int id, wxString name, wxString label, int key, bool shift, bool ctrl, bool alt,
             wxString scope);
    void AddRbnCommand(int command, int rbnId, bool dropdown);
    void AddMenuCommand(int command, int menuId);

    // The 68 default main-window rows; every template number builds the same table.
    void SetDefault(int templateIndex);
    // 0: the four default text-editing rows; 1: applies the Emacs-like preset file on top of
    // the current rows; anything else: nothing.
    void SetTextDefault(int templateIndex);

    int GetIndexFromBase(const wxString& name) const;
    static int GetSpecialKeyFromIndex(int index);
    static int GetSpecialKeyIndex(int keyCode);
    static wxString GetStrSpecialKey(int keyCode);
    // The editor's key-choice entries: "Basic Key", then special keys 1 to 29.
    static wxString GetStrSpecialKeyChoice(int index);
    static constexpr int SPECIAL_KEY_NUM = 29;

    // Id of the first matching row (rows with id -1 are passed over), or -1.
    int GetShortcutEnum(int key, bool shift, bool ctrl, bool alt, const wxString& windowName) const;
    // First menu-map or ribbon-map entry of a command, or null.
    const MenuCommandItem_cls* GetPCMenuCommand(int command) const;
    const RbnCommandItem_cls* GetPCRbnCommand(int command) const;

    // Project text block and its receiver.
    void Serialize(wxString& text) const;
    void ReadStrLine(std::wistream& stream, wxString tag, wxString rest);

    // "Alt-Shift-Ctrl-" prefixes and the key of the row at that position.
    wxString GetStrShortcut(int rowIndex) const;
    static wxString GetStrKey(int keyCode);
    // Label, or label, TAB and key text; "Find" for an id without a row.
    wxString GetStrFullString(int commandId, bool withKey) const;
    // Full string of the command mapped to a menu id; empty for an unmapped id.
    wxString GetMenuString(int menuId) const;
    // The five texts of a row's line in the preference list.
    std::vector<wxString> GetVstrItem(int rowIndex) const;

    // The key that the editor's controls give: choice 0 takes the first character of the
    // text upper-cased (0 when empty), 1 to 29 a special key, anything else 0.
    static int GetKeyFromEditor(int choice, const wxString& text);
    // The row, other than the edited one and rows with id -1, that already holds the key and
    // the effective flags (none when the key is 0); -1 when there is none.
    int FindConflict(int rowIndex, int key, bool shift, bool ctrl, bool alt) const;
    // Stores a key into a row; a row without key keeps no modifiers. With a conflicting row
    // index that row loses its key, and mIndexCleared names it.
    void SetRowKey(int rowIndex, int key, bool shift, bool ctrl, bool alt, int clearedRow);

    // Where a preset file is looked for: the working directory, then beside the executable
    // and up to two folders above it; empty when it is nowhere.
    static wxString GetStrPresetPath(const wxString& relative);
    static wxString msstrTextPreset;  // "Resource/SHORTCUT/TextEmacs.txt"

    int GetRowNum() const { return (int)mVCItem.size(); }
    const ShortcutItem_cls* GetPCItem(int rowIndex) const;
    ShortcutItem_cls* GetPCItem(int rowIndex);

    std::vector<ShortcutItem_cls> mVCItem;
    std::vector<RbnCommandItem_cls> mVCRbnCommand;
    std::vector<MenuCommandItem_cls> mVCMenuCommand;
    int mKind;
    wxString mstrType;
    int mIndexCleared = -1;
    bool mbRenaming = false;  // an in-place rename box is open: no frame shortcut fires
};
