// The "Option" panel of a material's drawing switches.
#pragma once

class MaterialOption_cls;
class MultiInputPanel_cls;
class wxWindow;

class MaterialOptionPanel_cls {
public:
    // "Cull Back" and "Additive" side by side, then "Depth Mask" and "Wire Frame", each pair
    // when asked; edits are undoable commands of the owner's list.
    static MultiInputPanel_cls* GetPCNewPanelOption(MaterialOption_cls& option, wxWindow* parent,
                                                    bool showCullAndAdditive, bool showDepthAndWire);
};
