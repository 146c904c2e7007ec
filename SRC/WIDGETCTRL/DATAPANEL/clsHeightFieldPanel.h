// The height field's panels: its own panel on the object page (file, offset, rim and channel,
// options, reload), its interpolation panel on the format page, and the visibility of the
// texture section on the material page. The pages map the button ids back to the object.
#pragma once
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class HeightField_cls;
class MultiInputPanel_cls;
class wxWindow;

enum {
    ID_BTN_HEIGHTFIELD_RELOAD = ID_DATA_FILE_BTN_FIRST,
    ID_BTN_HEIGHTFIELD_PATH = ID_DATA_PATH_BTN_FIRST,
};

class HeightFieldPanel_cls {
public:
    // The caller owns the panels; the first carries the object's name.
    static MultiInputPanel_cls* GetPCNewPanel(HeightField_cls& hf, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelInterpolate(HeightField_cls& hf, wxWindow* parent);
    // A chosen path into the panel's "Path=" row as a typed, undoable edit; a panel without
    // that row is left alone.
    static void SetPathGUI(HeightField_cls& hf, MultiInputPanel_cls* panel, wxString path);
    // The texture section from row `first` on: "Clear" enabled, the offset and interpolation
    // lines shown only with a texture path; the mapping row always hidden (the grid maps the
    // texture itself). True when a row's visibility changed.
    static bool HideAndShowTexture(HeightField_cls& hf, MultiInputPanel_cls* panel, int first);
};
