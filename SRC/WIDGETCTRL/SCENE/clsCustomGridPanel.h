// The custom grid's input panel "Custom Grid".
#pragma once
#include "CORE/clsIdRanges.h"

class CustomGrid_cls;
class MultiInputPanel_cls;
class wxWindow;

enum {
    ID_BTN_GRID_FONT = ID_DATA_FILE_BTN_LAST,
};

class CustomGridPanel_cls {
public:
    // The caller owns the panel.
    static MultiInputPanel_cls* GetPCNewPanel(CustomGrid_cls& grid, wxWindow* parent);
};
