/*
 * Holds a camera's stereo settings as settings-list items, with "Parallax" also kept as a keyed
 * one-dimensional group. The getters derive the eye count, the eye type and the focus distance
 * from the items and that group. SyncronizeConf and SyncronizeParam copy "Parallax" between the
 * item and the group, one direction each.
 */
#include "SCENEOBJ/clsStereoProp.h"

#include <cmath>
#include <vector>

#include "PARAMETER/clsParamGroup.h"

StereoProp_cls::StereoProp_cls(wxString owner, wxString unused) : Attribute_cls("StereoProp_cls", "StereoProp")
{
    (void)unused;
    SetConfListTagForSceneObjAttribute("StereoProp", owner);
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    // With the type at its default of 0 there is no stereo, whatever the eye type says.
    mCConfList.Add(&mCStereoType, "StereoType=", "0", tag);
    mCConfList.Add(&mCEyeType, "EyeType=", "0", tag);
    mCConfList.Add(&mCParallax, "Parallax=", "0.05", tag);
    mCConfList.Add(&mCToeAngle, "ToeAngle=", "0.5", tag);
    AddOneDimParam("Parallax", "P", 0.05);
}

int StereoProp_cls::GetStereoNum()
{
    // Type 0 always gives 1 eye. Otherwise eye types 3 to 7 give 2, so type 1 with eye 4 gives 2
    // and type 1 with eye 1 gives 1.
    if (mCStereoType.GetBodyINT() == 0) return 1;
    const long long eye = mCEyeType.GetBodyINT();
    return (eye >= 3 && eye <= 7) ? 2 : 1;
}

int StereoProp_cls::GetEyeType()
{
    if (mCStereoType.GetBodyINT() == 0) return 0;
    return (int)mCEyeType.GetBodyINT();
}

float StereoProp_cls::GetParallax(double t)
{
    // With no "Parallax" group, or an empty interpolated value, the parallax is 0.
    ParamGroup_cls* group = GetPCParamGroup("Parallax");
    if (!group) return 0.0f;
    const std::vector<double> v = group->GetVInterpolatedValue(t, true, nullptr, false);
    return v.empty() ? 0.0f : (float)v[0];
}

float StereoProp_cls::GetStereoFocusDistance(double t)
{
    // Only toe-in (type 2) converges. Every other type, and a toe angle of 0, gives the far value,
    // which also avoids dividing by zero.
    if (mCStereoType.GetBodyINT() != 2) return 10000000.0f;
    const double angle = mCToeAngle.GetBodyDOUBLE();
    if (angle == 0.0) return 10000000.0f;
    // The angle is halved and turned into radians (angle / 360 * pi). With a toe angle of 0.5 that
    // is 0.0043633; with a parallax of 0.05 this gives 0.05 / atan(0.0043633), about 11.46.
    return (float)((double)GetParallax(t) / std::atan(angle / 360.0 * 3.14159));
}

void StereoProp_cls::SyncronizeConf(double t)
{
    SyncronizeConfAndParam(t, "Parallax", mCParallax);
}

void StereoProp_cls::SyncronizeParam(wxString owner)
{
    SyncronizeParamAndConf(owner, "Parallax", mCParallax);
}
