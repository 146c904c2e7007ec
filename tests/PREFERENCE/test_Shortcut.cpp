/*
 * Checks Shortcut_cls, the table of keyboard shortcuts: kind 0 builds the 68-row frame table with
 * its menu and ribbon command maps, kinds 1 and 7 the 4-row text table. Rows are found by
 * position, by exact name or by command id; GetShortcutEnum matches a key, its modifiers and a
 * window name against the rows and returns a command id, and the string getters render keys for
 * menus and the preference list. A table is written as a "Shortcut::<type>" block and read back
 * row by name through ReadStrLine, alone through ReadBlock and within a whole project through the
 * registry fixture. The last tests cover the text presets of SetTextDefault and the key editor's
 * conflict handling through FindConflict and SetRowKey.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "support/ModelRegistryFixture.h"
#include "PREFERENCE/clsPreference.h"
#include "PREFERENCE/clsShortcut.h"
#include "TIME/ProjectText.h"
#include "TIME/clsUndoManager.h"
#include "support/LogCapture.h"
#include "support/ScratchRoot.h"

namespace {

// One row's key and modifiers as a single value, so whole tables compare in one EXPECT_EQ.
struct RowKey {
    int key;
    bool shift, ctrl, alt;
    bool operator==(const RowKey& o) const
    {
        return key == o.key && shift == o.shift && ctrl == o.ctrl && alt == o.alt;
    }
};

// Collects key and modifiers of every row in table order; names and ids are left out.
std::vector<RowKey> Keys(const Shortcut_cls& t)
{
    std::vector<RowKey> keys;
    for (const ShortcutItem_cls& r : t.mVCItem) keys.push_back({r.mKey, r.mbShift, r.mbCtrl, r.mbAlt});
    return keys;
}

TEST(Shortcut, DefaultMainTableRowsAndMaps)
{
    Shortcut_cls t(0);
    ASSERT_EQ(t.GetRowNum(), 68);
    EXPECT_EQ(t.mstrType, "Frame");
    // 16 ribbon and 53 menu commands sum to 69 for 68 rows, so at least one id sits in both maps,
    // as Delete (id 11) does with menu 6030 and ribbon 5033.
    EXPECT_EQ(t.mVCRbnCommand.size(), 16u);
    EXPECT_EQ(t.mVCMenuCommand.size(), 53u);

    // Spot checks down the table: position, id, name, label, key, flags, scope, maps.
    struct Row {
        int index, id;
        const char *name, *label;
        int key;
        bool s, c, a;
        const char* scope;
        int menu, rbn;
        bool dropdown;
    } rows[] = {
        {0, 1, "Open Project", "Open Project", 79, 0, 1, 0, "", -1, 5005, false},
        {1, 2, "Open Recent", "Open Recent", 80, 1, 1, 1, "", -1, 5006, false},
        {5, 6, "Undo", "Undo", 90, 0, 1, 0, "", -1, 5010, false},
        {8, 9, "Add Objects", "Add Objects", 65, 1, 0, 0, "", -1, 5016, true},
        {10, 11, "Delete", "Delete", 88, 0, 1, 0, "VIEW3D::TIMELINE::OUTLINER::GRAPH::COLOR_CURVE", 6030, 5033, false},
        {15, 17, "Status Info", "Status Info", 340, 1, 0, 1, "", -1, 5043, false},
        {20, 54, "Frame offset +1", "Frame offset +1", 316, 0, 0, 0, "", 6180, -1, false},
        {23, 57, "Frame offset -10", "Frame offset -10", 314, 0, 1, 0, "", 6183, -1, false},
        {26, 60, "Escape", "Escape", 27, 0, 0, 0, "", 6042, -1, false},
        {30, 64, "View3D", "View 3D", 344, 1, 0, 0, "", 6048, -1, false},
        {34, 68, "Console", "Console", 343, 1, 0, 0, "", 6052, -1, false},
        {36, 19, "Panel Manage Buttons", "Panel Mange Buttons", 78, 1, 0, 1,
         "VIEW3D::TIMELINE::GRAPH::COLOR_CURVE::OUTLINER::PROPERTY", 6098, -1, false},
        {40, 12, "Object Deselect", "Object Deselect", 65, 0, 0, 0, "VIEW3D::OUTLINER::TIMELINE", 6171, -1, false},
        {52, 34, "Pivot to view center", "Pivot to view center", 44, 0, 0, 0, "VIEW3D", 6119, -1, false},
        {57, 39, "View Left", "View Letf", 327, 0, 1, 0, "", 6124, -1, false},
        {60, 42, "Toogle Perspective", "Toggle Perspective", 329, 0, 0, 0, "", 6127, -1, false},
        {61, 43, "Zoom Plus", "Zoom Plus", 94, 0, 0, 0, "TIMELINE::COLOR_CURVE::GRAPH", 6092, -1, false},
        {67, 49, "Paste CVS", "Paste CVS", 86, 1, 1, 0, "", 6096, -1, false},
    };
    // Row index and command id are independent (row 20 carries id 54), so GetPCItem is asked by
    // index, the two maps by id and GetIndexFromBase by name; -1 in the table stands for an id
    // absent from that map, and dropdown is checked only where a ribbon entry exists.
    for (const Row& r : rows) {
        const ShortcutItem_cls* item = t.GetPCItem(r.index);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->mId, r.id) << r.name;
        EXPECT_EQ(item->mstrName, r.name);
        EXPECT_EQ(item->mstrLabel, r.label);
        EXPECT_EQ((RowKey{item->mKey, item->mbShift, item->mbCtrl, item->mbAlt}), (RowKey{r.key, r.s, r.c, r.a})) << r.name;
        EXPECT_EQ(item->mstrScope, r.scope) << r.name;
        const MenuCommandItem_cls* m = t.GetPCMenuCommand(r.id);
        EXPECT_EQ(m ? m->mMenuId : -1, r.menu) << r.name;
        const RbnCommandItem_cls* b = t.GetPCRbnCommand(r.id);
        EXPECT_EQ(b ? b->mRbnId : -1, r.rbn) << r.name;
        if (b) {
            EXPECT_EQ(b->mbDropdown, r.dropdown) << r.name;
        }
        EXPECT_EQ(t.GetIndexFromBase(r.name), r.index);
    }

    // Ids, names and key combinations each occur once; every row is mapped somewhere.
    std::set<int> ids;
    std::set<wxString> names;
    std::set<std::tuple<int, bool, bool, bool>> combos;
    for (const ShortcutItem_cls& r : t.mVCItem) {
        ids.insert(r.mId);
        names.insert(r.mstrName);
        combos.insert({r.mKey, r.mbShift, r.mbCtrl, r.mbAlt});
        EXPECT_TRUE(t.GetPCMenuCommand(r.mId) || t.GetPCRbnCommand(r.mId)) << r.mstrName;
    }
    // A set keeps one copy of each value, so a size of 68 for 68 rows means no id, name or
    // combination repeats.
    EXPECT_EQ(ids.size(), 68u);
    EXPECT_EQ(names.size(), 68u);
    EXPECT_EQ(combos.size(), 68u);

    // Every template builds the same rows again; the maps stay as they are.
    const std::vector<RowKey> fresh = Keys(t);
    // Row 3's key is spoiled first so the comparison proves SetDefault rewrites it; the map sizes
    // staying 16 and 53 show that building again does not append to the maps.
    t.mVCItem[3].mKey = 1;
    t.SetDefault(0);
    t.SetDefault(5);
    EXPECT_EQ(Keys(t), fresh);
    EXPECT_EQ(t.mVCRbnCommand.size(), 16u);
    EXPECT_EQ(t.mVCMenuCommand.size(), 53u);

    // An empty label falls back to the name.
    t.Add(99, "Extra", "", 0, false, false, false, "");
    EXPECT_EQ(t.mVCItem.back().mstrLabel, "Extra");
    EXPECT_EQ(t.GetIndexFromBase("extra"), -1);  // names are compared exactly
}

TEST(Shortcut, TextTableAndSpecialKeys)
{
    Shortcut_cls t(1);
    EXPECT_EQ(t.mstrType, "Text");
    ASSERT_EQ(t.GetRowNum(), 4);
    EXPECT_TRUE(t.mVCRbnCommand.empty() && t.mVCMenuCommand.empty());
    // Kill Line's key -1 marks a row without a key; the text table's ids run from 69 to 72.
    EXPECT_EQ((Keys(t)), (std::vector<RowKey>{{313, 0, 0, 0}, {312, 0, 0, 0}, {65, 0, 1, 0}, {-1, 0, 0, 0}}));
    EXPECT_EQ(t.mVCItem[3].mstrName, "Kill Line");
    EXPECT_EQ(t.mVCItem[0].mId, 69);
    EXPECT_EQ(t.mVCItem[3].mId, 72);

    struct Special {
        int index, code;
        const char *shortName, *choice;
    } specials[] = {
        {1, 340, "F1", "F1"},         {12, 351, "F12", "F12"},    {13, 314, "LEFT", "LEFT"},
        {14, 316, "RIGHT", "RIGHT"},  {15, 32, "SPACE", "SPACE"}, {16, 27, "ESC", "ESCAPE"},
        {17, 13, "RET", "ENTER"},     {18, 324, "NUM0", "NUM 0"}, {23, 329, "NUM5", "NUM 5"},
        {27, 333, "NUM9", "NUM 9"},   {28, 313, "HOME", "HOME"},  {29, 312, "END", "END"},
    };
    // Each special key is reachable four ways: its choice index maps to a code and back, the code
    // to the short name used in key texts, and the index to the longer name of the editor's choice
    // list; indexes 1 to 12 are F1 to F12, codes 340 to 351.
    for (const Special& s : specials) {
        EXPECT_EQ(Shortcut_cls::GetSpecialKeyFromIndex(s.index), s.code);
        EXPECT_EQ(Shortcut_cls::GetSpecialKeyIndex(s.code), s.index);
        EXPECT_EQ(Shortcut_cls::GetStrSpecialKey(s.code), s.shortName);
        EXPECT_EQ(Shortcut_cls::GetStrSpecialKeyChoice(s.index), s.choice);
    }
    // Index 0 is the choice for an ordinary key, and anything without a special entry gives 0 or
    // an empty name: index 30 is past the list, code 65 has no entry.
    EXPECT_EQ(Shortcut_cls::GetStrSpecialKeyChoice(0), "Basic Key");
    EXPECT_EQ(Shortcut_cls::GetSpecialKeyIndex(315), 0);  // the Up arrow has no short name
    EXPECT_EQ(Shortcut_cls::GetSpecialKeyFromIndex(30), 0);
    EXPECT_EQ(Shortcut_cls::GetSpecialKeyFromIndex(0), 0);
    EXPECT_EQ(Shortcut_cls::GetStrSpecialKey(65), "");
}

TEST(Shortcut, MatchingByKeyFlagsAndScope)
{
    Shortcut_cls t(0);
    struct Case {
        int key;
        bool s, c, a;
        const char* window;
        int id;
    } cases[] = {
        {79, 0, 1, 0, "VIEW3D", 1},   // Open Project is live everywhere
        {79, 1, 1, 0, "frame", -1},   // an extra modifier prevents the match
        {79, 0, 0, 0, "frame", -1},   // a missing one too
        {88, 0, 1, 0, "VIEW3D", 11},  // Delete in a panel of its scope
        {88, 0, 1, 0, "frame", -1},   // ... but not in the main window
        {88, 0, 1, 0, "", 11},        // an empty window name ignores every scope
        {78, 0, 0, 1, "GRAPH", 18},   // a plain substring of the scope text
        {78, 0, 0, 1, "RAPH::COL", 18},
        {78, 0, 0, 1, "PROPERTY", -1},
        {340, 0, 0, 0, "x", 14},  // the five F1 rows differ only in modifiers
        {340, 0, 1, 0, "x", 13},
        {340, 0, 0, 1, "x", 15},
        {340, 0, 1, 1, "x", 16},
        {340, 1, 0, 1, "x", 17},
        {97, 0, 0, 0, "VIEW3D", -1},  // lower-case codes are no letters here
    };
    // Modifiers must match exactly, in both directions. A non-empty window name must occur as a
    // plain substring of the row's scope text, so the fragment "RAPH::COL" is enough for id 18,
    // and "frame" is in no scope list shown here.
    for (const Case& c : cases)
        EXPECT_EQ(t.GetShortcutEnum(c.key, c.s, c.c, c.a, c.window), c.id) << c.key << " " << c.window;

    // Rows with id -1 are passed over; the first matching row wins.
    t.mVCItem[0].mId = -1;
    EXPECT_EQ(t.GetShortcutEnum(79, false, true, false, ""), -1);
    t.Add(77, "Second", "", 79, false, true, false, "");
    EXPECT_EQ(t.GetShortcutEnum(79, false, true, false, ""), 77);
    // GetType answers the same question for a single row: the row's id on a match, and -1 for the
    // row whose id was cleared.
    EXPECT_EQ(t.mVCItem[0].GetType(79, false, true, false, ""), -1);
    EXPECT_EQ(t.mVCItem[10].GetType(88, false, true, false, "TIMELINE"), 11);

    // "Kill Line" has no key until one is given; its empty scope takes every window.
    Shortcut_cls text(1);
    // Kill Line's key is -1, and asking for -1 still finds nothing, so a row without a key never
    // matches.
    EXPECT_EQ(text.GetShortcutEnum(-1, false, false, false, "CONSOLE"), -1);
    // The last argument -1 names no row to clear; afterwards key 0 does not match, even when asked
    // for 0.
    t.SetRowKey(t.GetIndexFromBase("Help"), 0, false, false, false, -1);  // cleared by the editor
    EXPECT_EQ(t.GetShortcutEnum(0, false, false, false, ""), -1);
    text.mVCItem[3].mKey = 75;
    text.mVCItem[3].mbCtrl = true;
    EXPECT_EQ(text.GetShortcutEnum(75, false, true, false, "TEXT_EDITOR"), 72);
    EXPECT_EQ(Shortcut_cls(7).GetShortcutEnum(65, false, true, false, ""), 71);  // kind 1 and up are text tables
}

TEST(Shortcut, KeyTextsAndMenuStrings)
{
    Shortcut_cls t(0);
    struct Case {
        const char* name;
        const char* keys;
    } cases[] = {
        {"Open Project", "Ctrl-O"},     {"Open Recent", "Alt-Shift-Ctrl-P"},
        {"Save Project as", "Alt-Ctrl-S"}, {"Status Info", "Alt-Shift-F1"},
        {"Frame offset -10", "Ctrl-LEFT"}, {"View Back", "Ctrl-NUM1"},
        {"Add Objects", "Shift-A"},     {"Pivot to view center", ","},
        {"Escape", "ESC"},              {"Zoom Plus", "^"},
    };
    // Key texts put Alt first, then Shift, then Ctrl, each followed by '-', then the key: special
    // keys by their short names (NUM1, LEFT, ESC), others by their character.
    for (const Case& c : cases) EXPECT_EQ(t.GetStrShortcut(t.GetIndexFromBase(c.name)), c.keys) << c.name;
    // Index 68 is one past the last row; indexes outside the table give an empty text.
    EXPECT_EQ(t.GetStrShortcut(68), "");
    EXPECT_EQ(t.GetStrShortcut(-1), "");

    // GetMenuString takes a menu id and returns the row's label, not its name, then a TAB and the
    // key text.
    EXPECT_EQ(t.GetMenuString(6171), "Object Deselect\tA");
    EXPECT_EQ(t.GetMenuString(6124), "View Letf\tCtrl-NUM3");
    EXPECT_EQ(t.GetMenuString(5005), "");  // ribbon tools are no menu items
    // GetStrFullString looks a row up by command id; the flag decides whether the TAB and key text
    // follow.
    EXPECT_EQ(t.GetStrFullString(1, true), "Open Project\tCtrl-O");
    EXPECT_EQ(t.GetStrFullString(1, false), "Open Project");
    EXPECT_EQ(t.GetStrFullString(1000, true), "Find");
    // Key 0 and key -1 both mean no key, so the TAB and key text are left off.
    for (int noKey : {0, -1}) {
        t.mVCItem[40].mKey = noKey;
        EXPECT_EQ(t.GetMenuString(6171), "Object Deselect") << noKey;
    }

    // Keys without a glyph never put a control character (or a second TAB) into a menu.
    struct Odd {
        int code;
        const char* text;
    } odd[] = {{9, "Key9"}, {127, "Key127"}, {315, "Key315"}, {0x3042, "\xe3\x81\x82"}, {0xE9, "\xc3\xa9"},
               {-5, ""},    {0x7FFFFFFF, "Key2147483647"}};
    // Codes without a visible glyph (9, 127, and 315, a special key with no short name) become
    // "Key" plus the decimal code, including the largest int; other codes above ASCII come back as
    // that character; a negative code gives an empty text.
    for (const Odd& o : odd) EXPECT_EQ(Shortcut_cls::GetStrKey(o.code), wxString::FromUTF8(o.text)) << o.code;

    // The preference list's five columns.
    EXPECT_EQ(t.GetVstrItem(15), (std::vector<wxString>{"shift", " ", "alt", "F1", "Status Info"}));
    EXPECT_EQ(t.GetVstrItem(2), (std::vector<wxString>{" ", "ctrl", " ", "S", "Save Project"}));
    EXPECT_EQ(Shortcut_cls(1).GetVstrItem(3), (std::vector<wxString>{" ", " ", " ", "", "Kill Line"}));
}

// ---------------------------------------------------------------------------------------------
// The text block

std::vector<RowKey> ReadBlock(Shortcut_cls& t, const std::string& text, std::string* left = nullptr)
{
    // ReadStrLine reads from a wide stream, so the UTF-8 text is widened first; the first line is
    // split at its first "::" into the tag and the rest.
    std::wistringstream stream(wxString::FromUTF8(text).ToStdWstring());
    std::wstring first;
    std::getline(stream, first);
    wxString rest(first);
    wxString tag = t.PopStrItemFromStrLine(rest, "::");
    t.ReadStrLine(stream, tag, rest);
    if (left) {
        // Reading may have run the stream to its end, setting eofbit and failbit; clearing them
        // lets the loop collect whatever lines ReadStrLine left unread.
        stream.clear();
        std::wstring l, all;
        while (std::getline(stream, l)) all += l + L"\n";
        *left = wxString(all).utf8_string();
    }
    return Keys(t);
}

TEST(ShortcutText, BlockRoundTripsByteForByte)
{
    Shortcut_cls t(0);
    wxString fresh;
    t.Serialize(fresh);
    EXPECT_TRUE(fresh.StartsWith("Shortcut::Frame\nOpen Project\n0 1 0 79\nOpen Recent\n1 1 1 80\n"));
    EXPECT_TRUE(fresh.EndsWith("Paste CVS\n1 1 0 86\nShortcut::Close\n"));
    // The block is a "Shortcut::<type>" line, then per row a name line and a values line "shift
    // ctrl alt key", then "Shortcut::Close": 2 + 2 * 68 = 138 newlines.
    EXPECT_EQ(fresh.Freq('\n'), 2 + 2 * 68);

    Shortcut_cls changed(0);
    // Every field of every row is changed (Delete's key 88 to -1, the others to 0, shift flipped,
    // alt set), so an equal text proves each row was read back.
    for (ShortcutItem_cls& r : changed.mVCItem) {
        r.mKey = r.mKey == 88 ? -1 : 0;
        r.mbShift = !r.mbShift;
        r.mbAlt = true;
    }
    ReadBlock(changed, fresh.utf8_string());
    wxString again;
    changed.Serialize(again);
    EXPECT_EQ(again, fresh);

    Shortcut_cls text(1);
    wxString textBlock;
    text.Serialize(textBlock);
    EXPECT_EQ(textBlock,
              "Shortcut::Text\nBeginning of Line\n0 0 0 313\nEnd of Line\n0 0 0 312\n"
              "Select All\n0 1 0 65\nKill Line\n0 0 0 -1\nShortcut::Close\n");
}

TEST(ShortcutText, ReaderTakesOnlyItsOwnBlockAndSkipsWhatItDoesNotKnow)
{
    const std::vector<RowKey> fresh = Keys(Shortcut_cls(1));
    struct Case {
        const char* what;
        std::string text;
        std::vector<RowKey> keys;  // of the text table afterwards
        const char* left;          // the lines left for the project reader
    } cases[] = {
        {"a block of the other table", "Shortcut::Frame\nSelect All\n1 1 1 1\nShortcut::Close\nx\n", fresh,
         "Select All\n1 1 1 1\nShortcut::Close\nx\n"},
        {"another tag", "ConfItemList::Text\nSelect All\n1 1 1 1\n", fresh, "Select All\n1 1 1 1\n"},
        {"rows by name, in any order",
         "Shortcut::Text\nKill Line\n0 1 0 75\nBeginning of Line\n1 0 1 36\nShortcut::Close\nnext\n",
         {{36, 1, 0, 1}, {312, 0, 0, 0}, {65, 0, 1, 0}, {75, 0, 1, 0}}, "next\n"},
        {"an unknown name skips its two lines",
         "Shortcut::Text\nNo Such Row\n0 1 0 75\nSelect All\n0 0 1 66\nShortcut::Close\n",
         {{313, 0, 0, 0}, {312, 0, 0, 0}, {66, 0, 0, 1}, {-1, 0, 0, 0}}, ""},
        {"runs of blanks, trailing text and extra fields",
         "Shortcut::Text\nSelect All\n  1   0 1x  70abc 99\nShortcut::Close\n",
         {{313, 0, 0, 0}, {312, 0, 0, 0}, {70, 1, 0, 1}, {-1, 0, 0, 0}}, ""},
        {"fields without numbers keep their values",
         "Shortcut::Text\nSelect All\n1 x\nKill Line\n\nShortcut::Close\n",
         {{313, 0, 0, 0}, {312, 0, 0, 0}, {65, 1, 1, 0}, {-1, 0, 0, 0}}, ""},
        {"out-of-range numbers keep their values",
         "Shortcut::Text\nSelect All\n0 0 0 99999999999\nShortcut::Close\n",
         {{313, 0, 0, 0}, {312, 0, 0, 0}, {65, 0, 0, 0}, {-1, 0, 0, 0}}, ""},
        {"a later name wins", "Shortcut::Text\nKill Line\n0 1 0 75\nKill Line\n0 0 1 76\n",
         {{313, 0, 0, 0}, {312, 0, 0, 0}, {65, 0, 1, 0}, {76, 0, 0, 1}}, ""},
        {"a name on the last line", "Shortcut::Text\nKill Line", fresh, ""},
        {"names are exact", "Shortcut::Text\nkill line\n0 1 0 75\n Kill Line\n0 1 0 75\nShortcut::Close\n",
         fresh, ""},
        {"a missing close line ends at the next tagged line, which is handed on",
         "Shortcut::Text\nKill Line\n0 1 0 75\nConfItemList::Begin::Preference\nMemoryLimitMB=7\n",
         {{313, 0, 0, 0}, {312, 0, 0, 0}, {65, 0, 1, 0}, {75, 0, 1, 0}},
         "ConfItemList::Begin::Preference\nMemoryLimitMB=7\n"},
        {"a tagged values line is handed on too",
         "Shortcut::Text\nKill Line\nShortcut::Frame\nHelp\n", fresh, "Shortcut::Frame\nHelp\n"},
    };
    // Each case reads into a new text table and checks the keys and the lines left in the stream.
    // A values line is read field by field from leading digits: "1x" reads 1, "70abc" reads 70,
    // fields after the fourth are ignored, and a field with no number or a value out of int range
    // keeps the row's value, so "1 x" turns Select All into 1 1 0 65.
    for (const Case& c : cases) {
        Shortcut_cls t(1);
        std::string left;
        EXPECT_EQ(ReadBlock(t, c.text, &left), c.keys) << c.what;
        EXPECT_EQ(left, c.left) << c.what;
    }
}

// ---------------------------------------------------------------------------------------------
// With the registry: the project reader, the writer and the preset

using ShortcutProject = ModelRegistryFixture;

TEST_F(ShortcutProject, ProjectSectionsInTheirPlacesAndAnUnclosedBlockSwallowsNothing)
{
    const wxString saved = ClassProvider_cls::GetPCProjectReader()->GetStrProject();
    const int pref = saved.Find("ConfItemList::Begin::Preference\n");
    const int mouse = saved.Find("ConfItemList::Begin::MousePreference\n");
    const int frame = saved.Find("Shortcut::Frame\n");
    const int text = saved.Find("Shortcut::Text\n");
    const int time = saved.Find("ConfItemList::Begin::TimeCtrl");
    // Find gives -1 for text not found, so pref >= 0 and the chain of < checks prove that all five
    // sections are present and in this order.
    EXPECT_TRUE(pref >= 0 && pref < mouse && mouse < frame && frame < text && text < time)
        << pref << " " << mouse << " " << frame << " " << text << " " << time;

    Shortcut_cls* keys = ClassProvider_cls::GetPCShortcut();
    Shortcut_cls* textKeys = ClassProvider_cls::GetPCTextShortcut();
    // The frame block has no close line: it has to end at the "Shortcut::Text" line, which is then
    // read as its own block, and the preference block after it is still read.
    ReadProjectText(
        "Shortcut::Frame\nHelp\n0 0 0 72\n"
        "Shortcut::Text\nKill Line\n0 1 0 75\nShortcut::Close\n"
        "ConfItemList::Begin::Preference\nMemoryLimitMB=77\nConfItemList::End\n");
    // Row 12 of the frame table is Help, so the key read for Help landed there.
    EXPECT_EQ(keys->mVCItem[12].mKey, 72);
    EXPECT_EQ(textKeys->mVCItem[3].mKey, 75);
    EXPECT_EQ(ClassProvider_cls::GetPCPreference()->mCMemoryLimitMB.GetBodyINT(), 77);

    // Read back, the saved text restores every key.
    ReadProjectText(saved.utf8_string());
    // Reading the saved text and saving again gives the same text, so the keys and the memory
    // limit changed above are all restored.
    EXPECT_EQ(ClassProvider_cls::GetPCProjectReader()->GetStrProject(), saved);
}

TEST_F(ShortcutProject, EmacsPresetSetsTheTextKeysAndKeepsTheUndoHistory)
{
    Shortcut_cls* t = ClassProvider_cls::GetPCTextShortcut();
    UndoManager_cls* undo = ClassProvider_cls::GetPCUndo();
    // One undo entry exists before the preset, so the counts after it show that the preset adds
    // none and leaves mCurrent at 1.
    ClassProvider_cls::GetPCPreference()->mCMemoryLimitMB.PushCommandPair("300");
    ASSERT_EQ(undo->mVstrDo.size(), 1u);

    // Preset 1 gives Ctrl with keys 65, 69, 72 and 75, in row order.
    const std::vector<RowKey> emacs = {{65, 0, 1, 0}, {69, 0, 1, 0}, {72, 0, 1, 0}, {75, 0, 1, 0}};
    t->SetTextDefault(1);
    EXPECT_EQ(Keys(*t), emacs);
    EXPECT_EQ(undo->mVstrDo.size(), 1u);
    EXPECT_EQ(undo->mCurrent, 1);

    t->SetTextDefault(2);  // no such template
    EXPECT_EQ(Keys(*t), emacs);
    t->SetTextDefault(0);
    EXPECT_EQ(Keys(*t), Keys(Shortcut_cls(1)));

    {
        // Started elsewhere, the program still finds its own preset; a preset in the working
        // directory comes first, and only its text block counts.
        hvtest::ScratchRoot root;
        // Inside ScratchRoot, with no preset file written yet, preset 1 still loads the same keys.
        t->SetTextDefault(1);
        EXPECT_EQ(Keys(*t), emacs);
        root.Write("Resource/SHORTCUT/TextEmacs.txt",
                   "ConfItemList::Begin::Preference\nMemoryLimitMB=5\nConfItemList::End\n"
                   "Shortcut::Frame\nHelp\n0 0 0 72\nShortcut::Close\n"
                   "Shortcut::Text\nSelect All\n0 0 1 83\nShortcut::Close\n");
        // The scratch preset also has a preference block and a frame block; only its text block is
        // applied, so Help keeps 340 and the memory limit stays 300.
        t->SetTextDefault(1);
        EXPECT_EQ(t->mVCItem[2].mKey, 83);
        EXPECT_EQ(t->mVCItem[0].mKey, 65);  // rows the file does not name keep their keys
        EXPECT_EQ(ClassProvider_cls::GetPCShortcut()->mVCItem[12].mKey, 340);
        EXPECT_EQ(ClassProvider_cls::GetPCPreference()->mCMemoryLimitMB.GetBodyINT(), 300);
    }

    // A preset that is nowhere changes nothing.
    t->SetTextDefault(0);
    // msstrTextPreset is the static path of the preset file; it is put back before the check so a
    // failing expectation cannot leave it changed for later tests.
    const wxString old = Shortcut_cls::msstrTextPreset;
    Shortcut_cls::msstrTextPreset = "Resource/SHORTCUT/NoSuchPreset.txt";
    t->SetTextDefault(1);
    Shortcut_cls::msstrTextPreset = old;
    EXPECT_EQ(Keys(*t), Keys(Shortcut_cls(1)));
}

// ---------------------------------------------------------------------------------------------
// Key changes from the editor

TEST(ShortcutEdit, KeysFromTheEditorControls)
{
    struct Case {
        int choice;
        const char* text;
        int key;
    } cases[] = {
        {0, "n", 78}, {0, "a", 65}, {0, "^", 94}, {0, "xyz", 88}, {0, "", 0},
        {17, "", 13}, {23, "", 329}, {3, "x", 342}, {30, "x", 0}, {-1, "x", 0},
    };
    // Choice 0 takes the first character of the text, upper-cased, as the key ("xyz" gives 88,
    // empty gives 0); a special choice ignores the text and gives its code (3 gives 342, two past
    // F1's 340); choices outside the list, here 30 and -1, give 0.
    for (const Case& c : cases) EXPECT_EQ(Shortcut_cls::GetKeyFromEditor(c.choice, c.text), c.key) << c.choice << c.text;
}

TEST(ShortcutEdit, ConflictsIgnoreScopesAndTakeTheKeyAway)
{
    Shortcut_cls t(0);
    const int open = t.GetIndexFromBase("Open Project");
    const int outPoint = t.GetIndexFromBase("Set workarea out point");
    // FindConflict gives the index of another row with the same key and modifiers, whatever their
    // scopes; the asking row itself and key 0 never count, and -1 means no conflict.
    EXPECT_EQ(t.FindConflict(open, 78, false, false, false), outPoint);
    EXPECT_EQ(t.FindConflict(open, 88, false, true, false), t.GetIndexFromBase("Delete"));
    EXPECT_EQ(t.FindConflict(open, 79, false, true, false), -1);  // its own key
    EXPECT_EQ(t.FindConflict(open, 0, true, false, false), -1);   // no key, no conflict
    EXPECT_EQ(t.FindConflict(open, 12345, false, false, false), -1);

    // The last argument names the row whose key is taken away: it is left with key 0 and no
    // modifiers and recorded in mIndexCleared, after which plain 78 finds Open Project (id 1).
    t.SetRowKey(open, 78, false, false, false, outPoint);
    EXPECT_EQ(t.mIndexCleared, outPoint);
    EXPECT_EQ((RowKey{t.mVCItem[outPoint].mKey, t.mVCItem[outPoint].mbShift, t.mVCItem[outPoint].mbCtrl,
                      t.mVCItem[outPoint].mbAlt}),
              (RowKey{0, 0, 0, 0}));
    EXPECT_EQ(t.GetShortcutEnum(78, false, false, false, "frame"), 1);

    // A row without key keeps no modifiers.
    t.SetRowKey(open, 0, true, true, false, -1);
    EXPECT_EQ(t.mIndexCleared, -1);
    EXPECT_EQ((RowKey{t.mVCItem[open].mKey, t.mVCItem[open].mbShift, t.mVCItem[open].mbCtrl, t.mVCItem[open].mbAlt}),
              (RowKey{0, 0, 0, 0}));
}

}  // namespace
