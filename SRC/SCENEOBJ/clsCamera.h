// A camera: the projection kind a 3D view looks through and the settings of the images it
// records (view angle or orthographic size, clipping, its own image size, passepartout, stereo
// and focal blur, the last three as its attributes). The gizmo and the passepartout are drawn
// by SCENEOBJ/DRAW/clsCameraDraw.h.
#pragma once
#include <wx/string.h>

#include <vector>

#include "SCENEOBJ/clsSceneObj.h"

class CameraProp_cls;
class FocalBlurProp_cls;
class StereoProp_cls;

class Camera_cls : public SceneObj_cls {
public:
    Camera_cls(ParentObj_cls* parent, wxString name);

    // "Width=" and "Height=" of the camera attribute.
    void GetSize(int& width, int& height);
    // Width over height: the camera's own size with "OverwriteGeometry=" on, else the image
    // output's.
    float GetAspectRatioWonH();
    // The view angle across the longer image side, in degrees.
    float GetAngleL();
    // The orthographic size across the longer image side.
    float GetSizeOrthoL();
    // {near, far} of "Clip Min/Max" at t.
    std::vector<double> GetVMinMax(double t);
    // Half width and half height of the camera frame at unit depth for the perspective kind
    // (the angle capped at 120 degrees); {-1, -1} for every other kind.
    std::vector<float> GetVPasspartoutInfo();
    // The current gizmo angle: the first "AngleV" parameter at the current time, without its
    // expression.
    float GetGizmoAngle();
    // tan(angle / 2) in single precision with pi taken as 3.14159; above 120 degrees the value
    // at 120.
    static float GetHalfTan(float angleDegrees);

    ConfItemUINT_cls mCType;  // projection kind: 0 perspective, 1 orthographic, 2..6 wide angle
    CameraProp_cls* mpCCameraProp = nullptr;  // the attributes, owned by the attribute list
    StereoProp_cls* mpCStereoProp = nullptr;
    FocalBlurProp_cls* mpCFocalBlurProp = nullptr;
    // Rows of the panels last built.
    int miRowTypeAngleV = -1;
    int miRowTypeSizeOrthoV = -1;
    int miRowTiltAngle = -1;
    int miRowClipMinMax = -1;
    int miRow1stBuffer = -1;
    int miRowAngleParallax = -1;
    int miRowStereogramType = -1;
    int miRowBlurType = -1;
    int miRowSizeDistance = -1;
    int miRowTarget = -1;
    bool mbViewing = false;  // a 3D view renders through this camera
};
