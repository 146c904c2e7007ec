// The light's input panel: type and fade, fade distance, spot cone, soft size, options and
// the cube-map switch, its rows shown by the type and the fade type.
#pragma once

class LightSource_cls;
class MultiInputPanel_cls;
class wxWindow;

class LightSourcePanel_cls {
public:
    // The caller owns the panel; the light keeps the rows of the last one built.
    static MultiInputPanel_cls* GetPCNewPanel(LightSource_cls& light, wxWindow* parent);
    // The cube-map row for point and spot lights, the spot row for spot lights, the fade row
    // while there is fade; true when any changed.
    static bool HideAndShow(LightSource_cls& light, MultiInputPanel_cls* panel);
};
