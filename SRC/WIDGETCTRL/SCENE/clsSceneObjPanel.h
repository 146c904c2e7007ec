// Input panels that every scene object offers.
#pragma once

class MultiInputPanel_cls;
class SceneObj_cls;
class wxWindow;

class SceneObjPanel_cls {
public:
    // The "Interpolate" panel: one check row "Use Image Interpolation" bound to
    // "UseImageInterp=", edited without undo. The caller owns the panel.
    static MultiInputPanel_cls* GetPCNewPanelInterpolateBase(SceneObj_cls& object, wxWindow* parent);
};
