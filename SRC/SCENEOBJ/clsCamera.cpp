/*
 * The camera keeps its settings in the CameraProp attribute it creates, and computes every derived
 * value (aspect, angle across the longer side, orthographic size, passepartout frame) from those
 * items each time it is asked. The aspect comes from the camera's own width and height only when
 * "OverwriteGeometry=" is on; otherwise it comes from the image output's "Width=" and "Height="
 * items. Stereo and focal blur are attributes beside the camera attribute and are not read here.
 */
#include "SCENEOBJ/clsCamera.h"

#include <cmath>

#include "CORE/clsModelHooks.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsFocalBlurProp.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "TIME/clsTimeCtrl.h"

namespace {

const double GPi = 3.14159;

}  // namespace

// The stereo attribute is created before focal blur because focal blur takes its pointer. The list
// order stays camera, focal blur, stereo, and SyncConfListTag runs only after all three are in the
// list.
Camera_cls::Camera_cls(ParentObj_cls* parent, wxString name) : SceneObj_cls(parent)
{
    mCConfList.Add(&mCType, "Type=", "0", "VIEW3D::PROPERTY_OBJECT");
    mStrClassTag = "Camera_cls";
    Initialize(name);
    mpCCameraProp = new CameraProp_cls(name, "CameraProp_cls");
    mpCStereoProp = new StereoProp_cls(name, "StereoProp_cls");
    mpCFocalBlurProp = new FocalBlurProp_cls(name, "FocalBlurProp_cls", mpCStereoProp);
    mLpCAttribute.push_back(mpCCameraProp);
    mLpCAttribute.push_back(mpCFocalBlurProp);
    mLpCAttribute.push_back(mpCStereoProp);
    SyncConfListTag();
    // Default pose, written straight into the first keys.
    GetPCParamGroup("Position", "")->SetInitValue(-5.0, -5.0, 5.0, 0.0);
    GetPCParamGroup("RotationEuler", "")->SetInitValue(0.0, 35.0, 45.0, 0.0);
}

void Camera_cls::GetSize(int& width, int& height)
{
    width = (int)mpCCameraProp->mCWidth.GetBodyINT();
    height = (int)mpCCameraProp->mCHeight.GetBodyINT();
}

float Camera_cls::GetAspectRatioWonH()
{
    if (mpCCameraProp->mCOverwriteGeometry.GetBodyBOOL()) return mpCCameraProp->GetAspectRatioWonH();
    // The image output's size, reached through its settings list.
    ConfListContainer_cls* output = UpperReceiver_cls::GetUpperReceiver(UpperReceiver_cls::kPlaceImageOutput);
    ConfItem_cls* w = output ? output->GetPCItem("Width=") : nullptr;
    ConfItem_cls* h = output ? output->GetPCItem("Height=") : nullptr;
    // With no image output, a missing item, or a height of 0 or less, the aspect is 1.
    if (!w || !h || h->GetBodyDOUBLE() <= 0) return 1.0f;
    return (float)(w->GetBodyDOUBLE() / h->GetBodyDOUBLE());
}

float Camera_cls::GetAngleL()
{
    const float a = GetAspectRatioWonH();
    const float angle = (float)mpCCameraProp->mCAngleV.GetBodyDOUBLE();
    // At an aspect of 1 or less the vertical side is the longer one, so the vertical angle is
    // returned as it is.
    if (a <= 1.0f) return angle;
    // For 640x480 and 35 degrees, tan(17.5) is 0.3153; times 1.333 gives 0.4204, atan gives 22.8,
    // and doubling gives about 45.6 degrees.
    return (float)(2.0 * std::atan(a * std::tan(angle * GPi / 180.0 * 0.5)) * 180.0 / GPi);
}

float Camera_cls::GetSizeOrthoL()
{
    const float a = GetAspectRatioWonH();
    const float size = (float)mpCCameraProp->mCSizeOrthoV.GetBodyDOUBLE();
    // For 640x480 and a size of 5, the result is 6.67.
    return a <= 1.0f ? size : a * size;
}

std::vector<double> Camera_cls::GetVMinMax(double t)
{
    ParamGroup_cls* clip = mpCCameraProp->GetPCParamGroup("Clip Min/Max");
    std::vector<double> v = clip ? clip->GetVInterpolatedValue(t, true, nullptr, false) : std::vector<double>();
    // This pads with zeros or truncates so there are always exactly two entries, even when the
    // group is missing.
    v.resize(2, 0.0);
    return v;
}

std::vector<float> Camera_cls::GetVPasspartoutInfo()
{
    if (mCType.GetBodyINT() != 0) return {-1.0f, -1.0f};
    const float t = (float)ClassProvider_cls::GetCurrentNT();
    ParamGroup_cls* angle = mpCCameraProp->GetPCParamGroup("AngleV");
    std::vector<float> v;
    if (angle) v = angle->GetVInterpolatedValue(t, true, nullptr, false);
    // A missing "AngleV" group counts as 0 degrees, which gives a frame of zero size. At 35
    // degrees and 640x480, the result is {0.420, 0.315}.
    const float h = GetHalfTan(v.empty() ? 0.0f : v[0]);
    return {GetAspectRatioWonH() * h, h};
}

float Camera_cls::GetHalfTan(float angle)
{
    // Every angle above 120 degrees gives tan(60), about 1.732.
    if (angle > 120.0f) return (float)std::tan(60.0 * GPi / 180.0);
    return (float)std::tan(angle * GPi / 180.0 * 0.5);
}

float Camera_cls::GetGizmoAngle()
{
    ParamGroup_cls* angle = mpCCameraProp->GetPCParamGroup("AngleV");
    if (!angle || angle->mVCParameter.empty()) return 0.0f;
    return (float)angle->mVCParameter[0].GetValue((float)ClassProvider_cls::GetCurrentNT());
}
