// The camera's input panels: "Camera", "Stereogram" and "Focal Blur", with their rows shown by
// the projection kind, the stereo type and the focus type.
#pragma once
#include "CORE/clsIdRanges.h"

class Camera_cls;
class MultiInputPanel_cls;
class wxWindow;

enum {
    ID_BTN_FOCAL_BLUR_OBJECT = ID_PANEL_HEAD_BTN_FIRST,
};

class CameraPanel_cls {
public:
    // The caller owns the panels; the camera keeps the rows of the last ones built.
    static MultiInputPanel_cls* GetPCNewPanelCamera(Camera_cls& camera, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelStereo(Camera_cls& camera, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelFocalBlur(Camera_cls& camera, wxWindow* parent);
    // Each true when a row changed visibility.
    static bool HideAndShowCamera(Camera_cls& camera, MultiInputPanel_cls* panel);
    static bool HideAndShowStereo(Camera_cls& camera, MultiInputPanel_cls* panel);
    static bool HideAndShowFocalBlur(Camera_cls& camera, MultiInputPanel_cls* panel);
};
