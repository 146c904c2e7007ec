// The text object's input panel "Text": the file link or the typed text, the font, scale,
// tracking and options.
#pragma once
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class MultiInputPanel_cls;
class TextObj_cls;
class wxWindow;

enum {
    ID_BTN_TEXT_FONT = ID_DATA_FILE_BTN_FIRST + 8,
    ID_BTN_TEXT_PATH,
};

class TextObjPanel_cls {
public:
    // The caller owns the panel; the object keeps its path and text rows.
    static MultiInputPanel_cls* GetPCNewPanel(TextObj_cls& text, wxWindow* parent);
    // The path line while "TextExternal=" is on, the typed text enabled while it is off; true
    // when the path line changed visibility.
    static bool HideAndShow(TextObj_cls& text, MultiInputPanel_cls* panel);
    static void SetPathGUI(TextObj_cls& text, MultiInputPanel_cls* panel, wxString path);
};
