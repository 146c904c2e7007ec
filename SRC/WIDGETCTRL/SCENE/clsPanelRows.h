// Small helpers the scene objects' panels share: a choice list from the string tables, a
// row shown or hidden by index, and the row bound to an item.
#pragma once
#include <wx/string.h>

class ConfItem_cls;
class InputItem_cls;
class MultiInputPanel_cls;
class wxWindow;

class PanelRows_cls {
public:
    // The next row's choices: the string table's list of the key (its first count entries
    // when count is not negative).
    static void SetChoices(MultiInputPanel_cls* panel, const char* key, int count = -1);
    // Shows or hides the row (a line with its fields); true when that changed anything.
    static bool ShowRow(MultiInputPanel_cls* panel, int row, bool show);
    // The row by index, and the window of its field; null when there is no such row.
    static InputItem_cls* GetPCRow(MultiInputPanel_cls* panel, int row);
    static wxWindow* GetPCRowWindow(MultiInputPanel_cls* panel, int row);
    // The index of the row bound to the item; -1 when there is none.
    static int GetRowOf(MultiInputPanel_cls* panel, ConfItem_cls* item);
    // The font button of a bitmap row: the font pictures with a border of four pixels.
    static void SetFontButton(MultiInputPanel_cls* panel, int row);
    // A bitmap row as a close button (delete, clear) that sends its clicks to the panel's
    // parent, with a disabled look and the given border.
    static void SetCloseButton(MultiInputPanel_cls* panel, int row, int borderX, int borderY);
    // Writes a path into the row bound to the item as a typed edit (one undoable change).
    // Nothing happens without such a row, or for a path holding a line break, which no line
    // of project text could carry.
    static void SetPathGUI(MultiInputPanel_cls* panel, ConfItem_cls* item, wxString path);
};
