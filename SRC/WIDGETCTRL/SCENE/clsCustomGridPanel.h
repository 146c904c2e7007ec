// The custom grid's input panel "Custom Grid".
#pragma once

class CustomGrid_cls;
class MultiInputPanel_cls;
class wxWindow;

enum {
    ID_BTN_GRID_FONT = 5201,
};

class CustomGridPanel_cls {
public:
    // The caller owns the panel.
    static MultiInputPanel_cls* GetPCNewPanel(CustomGrid_cls& grid, wxWindow* parent);
};
