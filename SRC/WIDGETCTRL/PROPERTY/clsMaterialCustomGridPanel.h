// The colour panel of a custom grid's material: "Emit" with its colour button, and "Alpha
// Factor". The page that hosts it handles the button (id 5062) and keys the edits.
#pragma once
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class MaterialCustomGrid_cls;
class MNumPainBase_cls;
class MultiInputPanel_cls;
class wxWindow;

enum {
    ID_BTN_GRID_EMIT_COLOR = ID_MATERIAL_ROW_BTN_FIRST,
};

class MaterialCustomGridPanel_cls {
public:
    // Remembers the panel's name and its colour button's row in the material.
    static MultiInputPanel_cls* GetPCNewPanelMaterial(MaterialCustomGrid_cls& material, wxWindow* parent, wxString name);
    // Paints the colour button of the material's panel in the pane in the "Emit=" colour.
    static void UpdateButtonColor(MaterialCustomGrid_cls& material, MNumPainBase_cls* pane);
};
