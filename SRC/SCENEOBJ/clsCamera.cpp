#include "SCENEOBJ/clsCamera.h"

#include "PARAMETER/clsParamGroup.h"

Camera_cls::Camera_cls(ParentObj_cls* parent, wxString name) : SceneObj_cls(parent)
{
    mCConfList.Add(&mCType, "Type=", "0", "VIEW3D::PROPERTY_OBJECT");
    mStrClassTag = "Camera_cls";
    Initialize(name);
    // Default pose, written straight into the first keys.
    GetPCParamGroup("Position", "")->SetInitValue(-5.0, -5.0, 5.0, 0.0);
    GetPCParamGroup("RotationEuler", "")->SetInitValue(0.0, 35.0, 45.0, 0.0);
}
