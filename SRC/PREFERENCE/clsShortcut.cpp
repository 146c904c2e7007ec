/*
 * Builds and serves the keyboard shortcut tables. The constructor fills either the "Frame" table,
 * with its default rows and the maps from command number to ribbon tool and menu id, or the "Text"
 * table. Key presses are matched row by row through GetShortcutEnum and ShortcutItem_cls::GetType.
 * Serialize writes each row as a name line and a values line inside a "Shortcut::<type>" block,
 * and ReadStrLine finds rows again by name, so the rows must already exist before a block is read.
 * The editing helpers turn the editor's controls into key codes, find clashes and move a key from
 * one row to another.
 */
#include "PREFERENCE/clsShortcut.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#include <climits>
#include <istream>
#include <sstream>
#include <string>

#include "CORE/clsIdRanges.h"
#include "CORE/clsMisc.h"
#include "CORE/clsUseGZ.h"

// A relative path; GetStrPresetPath resolves it against the working directory, then the
// executable's folder and the folders above it.
wxString Shortcut_cls::msstrTextPreset = "Resource/SHORTCUT/TextEmacs.txt";

namespace {

// One special key: its toolkit code, the short text used in menus and lists (GetStrSpecialKey),
// and the text of the editor's key choice (GetStrSpecialKeyChoice).
struct SpecialKey {
    int code;
    const char* shortName;
    const char* choice;
};

// Indexed 1 to 29 (entry 0 unused); the order is also that of the editor's key choice.
const SpecialKey GSpecialKey[Shortcut_cls::SPECIAL_KEY_NUM + 1] = {
    {0, "", "Basic Key"},
    {340, "F1", "F1"},     {341, "F2", "F2"},     {342, "F3", "F3"},     {343, "F4", "F4"},
    {344, "F5", "F5"},     {345, "F6", "F6"},     {346, "F7", "F7"},     {347, "F8", "F8"},
    {348, "F9", "F9"},     {349, "F10", "F10"},   {350, "F11", "F11"},   {351, "F12", "F12"},
    {314, "LEFT", "LEFT"}, {316, "RIGHT", "RIGHT"}, {32, "SPACE", "SPACE"},
    {27, "ESC", "ESCAPE"}, {13, "RET", "ENTER"},
    {324, "NUM0", "NUM 0"}, {325, "NUM1", "NUM 1"}, {326, "NUM2", "NUM 2"}, {327, "NUM3", "NUM 3"},
    {328, "NUM4", "NUM 4"}, {329, "NUM5", "NUM 5"}, {330, "NUM6", "NUM 6"}, {331, "NUM7", "NUM 7"},
    {332, "NUM8", "NUM 8"}, {333, "NUM9", "NUM 9"},
    {313, "HOME", "HOME"}, {312, "END", "END"},
};

// Close line of every block; Serialize writes it last and the line reader in ReadStrLine stops on
// it.
const wxString GstrClose = "Shortcut::Close";

// The leading decimal integer of a field ("12abc" is 12); false when it has none. Values
// beyond the int range give no number.
bool LeadingInt(const wxString& field, int& value)
{
    // A leading sign is consumed first, so "-" or "+" alone has no digits and gives false.
    size_t i = 0;
    bool negative = false;
    if (i < field.length() && (field[i] == '-' || field[i] == '+')) negative = field[i++] == '-';
    long long n = 0;
    size_t digits = 0;
    for (; i < field.length() && field[i] >= '0' && field[i] <= '9'; i++, digits++) {
        n = n * 10 + (field[i] - '0');
        // Stops a long digit run before the long long can overflow; INT_MAX + 1 is let through so
        // that "-2147483648" can still become INT_MIN after the negation.
        if (n > (long long)INT_MAX + 1) return false;
    }
    if (!digits) return false;
    if (negative) n = -n;
    if (n < INT_MIN || n > INT_MAX) return false;
    value = (int)n;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ShortcutItem_cls

ShortcutItem_cls::ShortcutItem_cls(int id, const wxString& name, const wxString& label, int key,
                                   bool shift, bool ctrl, bool alt, const wxString& scope)
    : mId(id), mstrName(name), mstrLabel(label), mstrScope(scope), mKey(key), mbShift(shift),
      mbCtrl(ctrl), mbAlt(alt)
{
}

int ShortcutItem_cls::GetType(int key, bool shift, bool ctrl, bool alt, const wxString& windowName) const
{
    // A row without key matches nothing, also a press that the toolkit reports with code 0.
    if (!HasKey()) return -1;
    if (key != mKey || shift != mbShift || ctrl != mbCtrl || alt != mbAlt) return -1;
    // An empty window name or an empty scope makes the row live in every window.
    if (windowName.empty() || mstrScope.empty()) return mId;
    // A plain substring test: "GRAPH" is live in "VIEW3D::GRAPH::COLOR_CURVE".
    return mstrScope.Find(windowName) != wxNOT_FOUND ? mId : -1;
}

// ---------------------------------------------------------------------------------------------
// Shortcut_cls: rows and defaults

Shortcut_cls::Shortcut_cls(int kind) : mKind(kind)
{
    // Any kind other than 0 builds the text table.
    if (kind == 0) {
        mstrType = "Frame";
        SetDefault(0);
        const int rbn = ID_RIBBON_FIRST, view = ID_MENU_VIEW3D_FIRST, key = ID_MENU_TIMELINE_KEY_FIRST;
        // Commands 1 to 8 click ribbon tools rbn+0 to rbn+7; command 9 opens the drop-down of
        // rbn+11 instead.
        for (int i = 0; i < 8; i++) AddRbnCommand(1 + i, rbn + i, false);
        AddRbnCommand(9, rbn + 11, true);
        AddRbnCommand(10, rbn + 27, false);
        AddRbnCommand(11, rbn + 28, false);
        for (int i = 0; i < 5; i++) AddRbnCommand(13 + i, rbn + 34 + i, false);

        // Menu map entries: the command number first, then the menu id whose text GetMenuString
        // builds from that command's row.
        AddMenuCommand(60, ID_MENU_ESCAPE_FIRST);
        AddMenuCommand(18, ID_MENU_PANEL_SHOW_FIRST);
        AddMenuCommand(19, ID_MENU_PANEL_SHOW_FIRST + 1);
        for (int i = 0; i < 3; i++) AddMenuCommand(20 + i, view + 5 + i);
        AddMenuCommand(12, ID_MENU_DESELECT_FIRST);
        for (int i = 0; i < 3; i++) AddMenuCommand(23 + i, view + 15 + i);
        for (int i = 0; i < 6; i++) AddMenuCommand(26 + i, view + 9 + i);
        for (int i = 0; i < 11; i++) AddMenuCommand(32 + i, view + 18 + i);
        AddMenuCommand(43, key);
        AddMenuCommand(44, key + 1);
        AddMenuCommand(45, ID_MENU_COLOR_CLIPBOARD_FIRST + 2);
        AddMenuCommand(46, ID_MENU_COLOR_CLIPBOARD_FIRST + 3);
        for (int i = 0; i < 3; i++) AddMenuCommand(47 + i, key + 2 + i);
        // Main-frame commands: a ribbon tool's id + 997.
        AddMenuCommand(11, rbn + 28 + 997);
        for (int i = 0; i < 8; i++) AddMenuCommand(50 + i, ID_MENU_TIMELINE_EDIT_FIRST + i);
        AddMenuCommand(58, rbn + 9 + 997);
        AddMenuCommand(59, rbn + 10 + 997);
        for (int i = 0; i < 8; i++) AddMenuCommand(61 + i, ID_MENU_PANEL_FIRST + i);
    } else {
        mstrType = "Text";
        SetTextDefault(0);
    }
}

void Shortcut_cls::Add(int id, wxString name, wxString label, int key, bool shift, bool ctrl,
                       bool alt, wxString scope)
{
    // An empty label falls back to the name, so every row has text to show.
    if (label.empty()) label = name;
    mVCItem.emplace_back(id, name, label, key, shift, ctrl, alt, scope);
}

void Shortcut_cls::AddRbnCommand(int command, int rbnId, bool dropdown)
{
    mVCRbnCommand.emplace_back(command, rbnId, dropdown);
}

void Shortcut_cls::AddMenuCommand(int command, int menuId)
{
    mVCMenuCommand.emplace_back(command, menuId);
}

void Shortcut_cls::SetDefault(int templateIndex)
{
    (void)templateIndex;  // there is one main-window key set
    // Cleared first: GetIndexFromBase finds only the first row of a name, so rows left from an
    // earlier call would hide the new ones.
    mVCItem.clear();
    const bool N = false, Y = true;
    const wxString view = "VIEW3D";
    const wxString zoom = "TIMELINE::COLOR_CURVE::GRAPH";
    // Only the label is translated; the name stays untranslated because project text and presets
    // find rows by it.
    auto T = [](const char* text) { return wxGetTranslation(text); };
    auto row = [&](int id, const char* name, int key, bool s, bool c, bool a, const wxString& scope) {
        Add(id, name, T(name), key, s, c, a, scope);
    };
    //  id  name                          key  shift ctrl alt  scope
    row(1, "Open Project", 79, N, Y, N, "");
    row(2, "Open Recent", 80, Y, Y, Y, "");
    row(3, "Save Project", 83, N, Y, N, "");
    row(4, "Save Project as", 83, N, Y, Y, "");
    row(5, "Scene Configure", 75, N, Y, N, "");
    // Undo and Redo get their label as it stands, untranslated.
    Add(6, "Undo", "Undo", 90, N, Y, N, "");
    Add(7, "Redo", "Redo", 89, N, Y, N, "");
    row(8, "Preference", 80, N, Y, Y, "");
    row(9, "Add Objects", 65, Y, N, N, "");
    row(10, "Duplicate", 68, Y, N, N, "");
    row(11, "Delete", 88, N, Y, N, "VIEW3D::TIMELINE::OUTLINER::GRAPH::COLOR_CURVE");
    // Rows 13 to 17 share F1 (340) and differ only by modifiers; GetShortcutEnum returns the first
    // row that matches, so each combination must stay distinct.
    row(13, "Info", 340, N, Y, N, "");
    row(14, "Help", 340, N, N, N, "");
    row(15, "Show Tooltip", 340, N, N, Y, "");
    row(16, "OpenGL Info", 340, N, Y, Y, "");
    row(17, "Status Info", 340, Y, N, Y, "");
    row(50, "Show time dependent item", 85, N, N, N, "");
    row(51, "Toggle shy mode", 83, N, N, Y, "TIMELINE");
    row(52, "Set workarea in point", 66, N, N, N, "");
    row(53, "Set workarea out point", 78, N, N, N, "");
    // The label joins a translated prefix and an untranslated suffix, for example "Frame offset
    // +1".
    const wxString offset = T("Frame offset");
    // 316 and 314 are RIGHT and LEFT in GSpecialKey; Ctrl on the same keys steps by 10.
    Add(54, "Frame offset +1", offset + " +1", 316, N, N, N, "");
    Add(55, "Frame offset -1", offset + " -1", 314, N, N, N, "");
    Add(56, "Frame offset +10", offset + " +10", 316, N, Y, N, "");
    Add(57, "Frame offset -10", offset + " -10", 314, N, Y, N, "");
    row(58, "Clear Cache Texture", 344, N, N, N, "");
    row(59, "Clear Cache VBO", 344, N, Y, N, "");
    row(60, "Escape", 27, N, N, N, "");
    row(61, "Timeline", 341, Y, N, N, "");
    row(62, "Outliner", 348, Y, N, N, "");
    row(63, "Property", 346, Y, N, N, "");
    Add(64, "View3D", T("View 3D"), 344, Y, N, N, "");
    row(65, "Graph Editor", 345, Y, N, N, "");
    row(66, "Color Curve", 342, Y, N, N, "");
    row(67, "Text Editor", 350, Y, N, N, "");
    row(68, "Console", 343, Y, N, N, "");
    // Rows are appended out of id order; matching and the preference list both follow row order,
    // not id order.
    row(18, "Numerical Panel", 78, N, N, Y, "VIEW3D::GRAPH::COLOR_CURVE");
    Add(19, "Panel Manage Buttons", T("Panel Mange Buttons"), 78, Y, N, Y,
        "VIEW3D::TIMELINE::GRAPH::COLOR_CURVE::OUTLINER::PROPERTY");
    // Rows scoped to "VIEW3D" fire only when the window name occurs in that text, or when the name
    // is empty.
    row(20, "Look at Active Object", 70, N, N, N, view);
    row(21, "Follow Camera", 70, N, Y, N, view);
    row(22, "Lock to Camera", 70, N, Y, Y, view);
    row(12, "Object Deselect", 65, N, N, N, "VIEW3D::OUTLINER::TIMELINE");
    // 82 and 83 also serve Save Project and Rotate with other modifiers or scopes, so bare R and S
    // in the view do not clash with Ctrl-S.
    row(23, "Translate", 71, N, N, N, view);
    row(24, "Rotate", 82, N, N, N, view);
    row(25, "Scale", 83, N, N, N, view);
    row(26, "Snap to X", 88, N, N, N, view);
    row(27, "Snap to Y", 89, N, N, N, view);
    row(28, "Snap to Z", 90, N, N, N, view);
    row(29, "Lock X", 88, Y, N, N, view);
    row(30, "Lock Y", 89, Y, N, N, view);
    row(31, "Lock Z", 90, Y, N, N, view);
    row(32, "Pivot to origin", 46, N, N, N, view);
    row(33, "Pivot to active", 46, N, Y, N, view);
    row(34, "Pivot to view center", 44, N, N, N, view);
    row(35, "Fix pivot to active", 46, N, Y, Y, "");
    // 325 is NUM1 in the special-key table; Ctrl on the same pad key gives the opposite view.
    row(36, "View Front", 325, N, N, N, "");
    row(37, "View Back", 325, N, Y, N, "");
    row(38, "View Right", 327, N, N, N, "");
    // Saved shortcut files and translation catalogues carry these two texts as spelled here.
    Add(39, "View Left", T("View Letf"), 327, N, Y, N, "");
    row(40, "View Top", 331, N, N, N, "");
    row(41, "View Bottom", 331, N, Y, N, "");
    Add(42, "Toogle Perspective", T("Toggle Perspective"), 329, N, N, N, "");
    // Zoom rows are live in the timeline, colour-curve and graph windows only.
    row(43, "Zoom Plus", 94, N, N, N, zoom);
    row(44, "Zoom Minus", 45, N, N, N, zoom);
    row(45, "Copy Color Curve", 67, N, Y, Y, "");
    row(46, "Paste Color Curve", 86, N, Y, Y, "");
    row(47, "Copy Key", 67, N, Y, N, "");
    row(48, "Paste Key", 86, N, Y, N, "");
    row(49, "Paste CVS", 86, Y, Y, N, "");
}

void Shortcut_cls::SetTextDefault(int templateIndex)
{
    // Template 0 rebuilds the four rows from scratch; templates 1 and up never clear the rows.
    if (templateIndex == 0) {
        mVCItem.clear();
        Add(69, "Beginning of Line", wxGetTranslation("Beginning of Line"), 313, false, false, false, "");
        Add(70, "End of Line", wxGetTranslation("End of Line"), 312, false, false, false, "");
        Add(71, "Select All", wxGetTranslation("Select All"), 65, false, true, false, "");
        // Key -1 means no key: HasKey is false, so GetType never matches this row and
        // GetStrFullString gives its label alone.
        Add(72, "Kill Line", wxGetTranslation("Kill Line"), -1, false, false, false, "");
        return;
    }
    if (templateIndex != 1) return;

    // The preset is read for this table's block only; it is no project, so nothing else is
    // touched and the undo history stays.
    const wxString path = GetStrPresetPath(msstrTextPreset);
    // A preset that cannot be found leaves the rows unchanged without a warning.
    if (path.empty()) return;
    std::string bytes;  // the file's bytes only, plain or gzip alike
    // Reading is capped at UseGZ_cls::mscTextMaxBytes; a failure leaves the rows as they were and
    // logs the library's last error.
    if (!UseGZ_cls::CopyToText(&bytes, path, UseGZ_cls::mscTextMaxBytes)) {
        wxLogWarning(_("The key preset cannot be read: %s\n"), UseGZ_cls::GetStrLastError());
        return;
    }
    wxString text = Misc_cls::FromUTF8Text(bytes.data(), bytes.size());
    // When UTF-8 decoding gives nothing from non-empty bytes, Latin-1 is used instead, which maps
    // every byte to a character.
    if (text.empty() && !bytes.empty()) text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
    // Carriage returns are dropped so that files with CRLF endings give names that compare equal
    // to the rows' names.
    text.Replace("\r", "");
    std::wistringstream stream(text.ToStdWstring());
    std::wstring line;
    // Each line is split into a tag and a remainder; ReadStrLine acts only on its own
    // "Shortcut::<type>" line and then reads the rest of the block from the same stream.
    while (std::getline(stream, line)) {
        wxString rest(line);
        wxString tag = PopStrItemFromStrLine(rest, "::");
        ReadStrLine(stream, tag, rest);
    }
}

wxString Shortcut_cls::GetStrPresetPath(const wxString& relative)
{
    // An absolute path is returned only when the file exists; it is never searched for elsewhere.
    if (wxFileName(relative).IsAbsolute()) return wxFileExists(relative) ? relative : wxString();
    if (wxFileExists(relative)) return relative;
    // The program runs from its source folder as a rule, but may be started from anywhere:
    // the resources then lie beside the executable or one or two folders above it.
    wxFileName dir(wxStandardPaths::Get().GetExecutablePath());
    // Drops the executable's file name, leaving its folder as the first place to look.
    dir.SetFullName("");
    // At most three folders are tried (the executable's, its parent and grandparent), and fewer
    // when the path runs out of folder parts.
    for (int up = 0; up < 3 && dir.GetDirCount() > 0; up++) {
        wxFileName candidate(dir.GetPath() + "/" + relative);
        if (candidate.FileExists()) return candidate.GetFullPath();
        dir.RemoveLastDir();
    }
    return wxString();
}

int Shortcut_cls::GetIndexFromBase(const wxString& name) const
{
    // The first row with that name, or -1; names are compared exactly, case included.
    for (size_t i = 0; i < mVCItem.size(); i++) {
        if (mVCItem[i].mstrName == name) return (int)i;
    }
    return -1;
}

int Shortcut_cls::GetSpecialKeyFromIndex(int index)
{
    // Index 0 ("Basic Key") and out-of-range indices give 0, which means no key.
    return (index >= 1 && index <= SPECIAL_KEY_NUM) ? GSpecialKey[index].code : 0;
}

int Shortcut_cls::GetSpecialKeyIndex(int keyCode)
{
    // The search starts at 1, so 0 is returned only when the code is no special key.
    for (int i = 1; i <= SPECIAL_KEY_NUM; i++) {
        if (GSpecialKey[i].code == keyCode) return i;
    }
    return 0;
}

wxString Shortcut_cls::GetStrSpecialKey(int keyCode)
{
    const int i = GetSpecialKeyIndex(keyCode);
    // Empty for an ordinary key, which lets GetStrKey fall through to the character.
    return i ? wxString(GSpecialKey[i].shortName) : wxString();
}

wxString Shortcut_cls::GetStrSpecialKeyChoice(int index)
{
    // Unlike GetSpecialKeyFromIndex, index 0 is valid here and gives "Basic Key".
    return (index >= 0 && index <= SPECIAL_KEY_NUM) ? wxString(GSpecialKey[index].choice) : wxString();
}

const ShortcutItem_cls* Shortcut_cls::GetPCItem(int rowIndex) const
{
    // Null for an index out of range; the pointer is valid only until mVCItem grows.
    return (rowIndex >= 0 && rowIndex < (int)mVCItem.size()) ? &mVCItem[(size_t)rowIndex] : nullptr;
}

ShortcutItem_cls* Shortcut_cls::GetPCItem(int rowIndex)
{
    return (rowIndex >= 0 && rowIndex < (int)mVCItem.size()) ? &mVCItem[(size_t)rowIndex] : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Matching

int Shortcut_cls::GetShortcutEnum(int key, bool shift, bool ctrl, bool alt, const wxString& windowName) const
{
    // Rows are tried in table order and the first match wins.
    for (const ShortcutItem_cls& item : mVCItem) {
        if (item.mId == -1) continue;
        const int id = item.GetType(key, shift, ctrl, alt, windowName);
        if (id != -1) return id;
    }
    return -1;
}

const MenuCommandItem_cls* Shortcut_cls::GetPCMenuCommand(int command) const
{
    for (const MenuCommandItem_cls& m : mVCMenuCommand) {
        if (m.mCommand == command) return &m;
    }
    return nullptr;
}

const RbnCommandItem_cls* Shortcut_cls::GetPCRbnCommand(int command) const
{
    for (const RbnCommandItem_cls& r : mVCRbnCommand) {
        if (r.mCommand == command) return &r;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Project text

void Shortcut_cls::Serialize(wxString& text) const
{
    // Appended piece by piece: a formatted line per row made writing a table slow.
    text << wxS("Shortcut::") << mstrType << wxS('\n');
    for (const ShortcutItem_cls& item : mVCItem) {
        text << item.mstrName << wxS('\n') << (item.mbShift ? wxS('1') : wxS('0')) << wxS(' ')
             << (item.mbCtrl ? wxS('1') : wxS('0')) << wxS(' ') << (item.mbAlt ? wxS('1') : wxS('0')) << wxS(' ')
             << std::to_wstring(item.mKey) << wxS('\n');
    }
    text << GstrClose << wxS('\n');
}

void Shortcut_cls::ReadStrLine(std::wistream& stream, wxString tag, wxString rest)
{
    // Only the block of this table's own type is taken: a Text table passes over
    // "Shortcut::Frame".
    if (tag != "Shortcut") return;
    if (PopStrItemFromStrLine(rest, "::") != mstrType) return;

    // Reads one line; a line that carries a "::" tag belongs to the next command of the text
    // (a block whose close line is missing ends there): it is put back for the reader.
    auto next = [&stream](wxString& out) -> bool {
        // The position is taken before reading so that a line belonging to the next command can be
        // put back.
        std::wistream::pos_type pos = stream.tellg();
        std::wstring line;
        if (!std::getline(stream, line)) return false;
        out = wxString(line);
        if (out == GstrClose) return false;
        if (out.Find("::") != wxNOT_FOUND) {
            // When the stream cannot report a position, the foreign line stays consumed.
            if (pos != std::wistream::pos_type(-1)) {
                // Stream flags are reset before seeking back so that the seek can take effect.
                stream.clear();
                stream.seekg(pos);
            }
            return false;
        }
        return true;
    };

    wxString line;
    while (next(line)) {
        const int row = GetIndexFromBase(line);
        // An unknown name is skipped alone; its values line, such as "0 1 0 79", is then tried as
        // a name and normally matches no row either.
        if (row < 0) continue;  // a row of another version: its values line is tried as a name
        wxString values;
        // A name with no values line ends the block.
        if (!next(values)) break;
        ShortcutItem_cls& item = mVCItem[(size_t)row];
        wxArrayString fields = wxSplit(values, ' ', '\0');
        // Starts from the row's current values, so missing fields keep them: "1 0" changes shift
        // and ctrl and leaves alt and key.
        int got[4] = {item.mbShift, item.mbCtrl, item.mbAlt, item.mKey};
        int n = 0;
        for (const wxString& f : fields) {
            if (f.empty()) continue;  // runs of blanks are one separator
            if (n >= 4) break;
            int v;
            // A field without a number still takes its position: "x 1 0 79" keeps shift and sets
            // ctrl 1, alt 0, key 79.
            if (LeadingInt(f, v)) got[n] = v;  // a field without a number keeps the value
            n++;
        }
        item.mbShift = got[0] != 0;
        item.mbCtrl = got[1] != 0;
        item.mbAlt = got[2] != 0;
        item.mKey = got[3];
    }
}

// ---------------------------------------------------------------------------------------------
// Texts

wxString Shortcut_cls::GetStrKey(int keyCode)
{
    // 0, -1 and other non-positive codes give empty text.
    if (keyCode <= 0) return wxString();
    wxString special = GetStrSpecialKey(keyCode);
    if (!special.empty()) return special;
    // Control characters have no glyph (a TAB would even split a menu text), and the
    // toolkit's codes of keys without a character lie from 300 on: both show their number.
    const bool control = keyCode < 32 || (keyCode >= 127 && keyCode < 160);
    const bool toolkitKey = keyCode >= 300 && keyCode < 512;
    // For example 9 gives "Key9" and 400 gives "Key400"; surrogate and out-of-range codes are no
    // printable characters and are shown as numbers too.
    if (control || toolkitKey || keyCode > 0x10FFFF || (keyCode >= 0xD800 && keyCode <= 0xDFFF))
        return wxString::Format("Key%d", keyCode);
    // Any other code is shown as its character, for example 65 as "A".
    return wxString(wxUniChar((unsigned)keyCode));
}

wxString Shortcut_cls::GetStrShortcut(int rowIndex) const
{
    const ShortcutItem_cls* item = GetPCItem(rowIndex);
    if (!item) return wxString();
    wxString text;
    // The prefix order is always Alt, Shift, Ctrl, whatever order the keys were pressed in.
    if (item->mbAlt) text += "Alt-";
    if (item->mbShift) text += "Shift-";
    if (item->mbCtrl) text += "Ctrl-";
    return text + GetStrKey(item->mKey);
}

wxString Shortcut_cls::GetStrFullString(int commandId, bool withKey) const
{
    for (size_t i = 0; i < mVCItem.size(); i++) {
        const ShortcutItem_cls& item = mVCItem[i];
        if (item.mId != commandId) continue;
        if (!item.HasKey() || !withKey) return item.mstrLabel;
        // The TAB separates the label from the key text, for example "Open Project\tCtrl-O".
        return item.mstrLabel + "\t" + GetStrShortcut((int)i);
    }
    // "Find" is returned for an id that has no row.
    return "Find";
}

wxString Shortcut_cls::GetMenuString(int menuId) const
{
    for (const MenuCommandItem_cls& m : mVCMenuCommand) {
        // The first map entry for the menu id decides.
        if (m.mMenuId == menuId) return GetStrFullString(m.mCommand, true);
    }
    return wxString();
}

std::vector<wxString> Shortcut_cls::GetVstrItem(int rowIndex) const
{
    const ShortcutItem_cls* item = GetPCItem(rowIndex);
    // Five empty texts for a bad row, so callers can still take entries 0 to 4.
    if (!item) return std::vector<wxString>(5);
    return {item->mbShift ? "shift" : " ", item->mbCtrl ? "ctrl" : " ", item->mbAlt ? "alt" : " ",
            GetStrKey(item->mKey), item->mstrLabel};
}

// ---------------------------------------------------------------------------------------------
// Editing

int Shortcut_cls::GetKeyFromEditor(int choice, const wxString& text)
{
    // The first character is upper-cased, so "g" gives 71, the same code the defaults use for G.
    if (choice == 0) return text.empty() ? 0 : (int)text.Upper()[0].GetValue();
    return GetSpecialKeyFromIndex(choice);
}

int Shortcut_cls::FindConflict(int rowIndex, int key, bool shift, bool ctrl, bool alt) const
{
    if (key == 0) return -1;
    for (size_t i = 0; i < mVCItem.size(); i++) {
        const ShortcutItem_cls& item = mVCItem[i];
        if (item.mId == -1) continue;
        if (item.mKey != key || item.mbShift != shift || item.mbCtrl != ctrl || item.mbAlt != alt) continue;
        // The first row that holds the combination decides: when that is the edited row, -1 comes
        // back even if a later row holds the same keys.
        return (int)i == rowIndex ? -1 : (int)i;
    }
    return -1;
}

void Shortcut_cls::SetRowKey(int rowIndex, int key, bool shift, bool ctrl, bool alt, int clearedRow)
{
    ShortcutItem_cls* item = GetPCItem(rowIndex);
    if (!item) return;
    // A row without a key keeps no modifiers.
    if (key == 0) shift = ctrl = alt = false;
    // A clearedRow equal to the edited row or out of range clears nothing and leaves mIndexCleared
    // at -1.
    ShortcutItem_cls* other = clearedRow != rowIndex ? GetPCItem(clearedRow) : nullptr;
    if (other) {
        other->mKey = 0;
        other->mbShift = other->mbCtrl = other->mbAlt = false;
    }
    mIndexCleared = other ? clearedRow : -1;
    item->mKey = key;
    item->mbShift = shift;
    item->mbCtrl = ctrl;
    item->mbAlt = alt;
}
