/*
 * The camera attribute's settings items, with "AngleV", "TiltAngle" and "Clip Min/Max" also held
 * as animatable parameter groups whose starting values match the item defaults. The two Syncronize
 * methods pair those three items with their groups, one for each direction; "SizeOrthoV=" and the
 * other items have no such pairing here.
 */
#include "SCENEOBJ/clsCameraProp.h"

// The second argument is ignored; the class name and attribute name are fixed.
CameraProp_cls::CameraProp_cls(wxString owner, wxString unused) : Attribute_cls("CameraProp_cls", "CameraProp")
{
    (void)unused;
    SetConfListTagForSceneObjAttribute("CameraProp", owner);
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    mCConfList.Add(&mCPassepartout, "Passepartout=", "1", tag);
    mCConfList.Add(&mCCenterGuide, "CenterGuide=", "0", tag);
    mCConfList.Add(&mCOverwriteGeometry, "OverwriteGeometry=", "0", tag);
    mCConfList.Add(&mCWidth, "Width=", "640", tag);
    mCConfList.Add(&mCHeight, "Height=", "480", tag);
    mCConfList.Add(&mCAngleV, "AngleV=", "35", tag);
    mCConfList.Add(&mCSizeOrthoV, "SizeOrthoV=", "5", tag);
    mCConfList.Add(&mCTiltAngle, "TiltAngle=", "0", tag);
    mCConfList.Add(&mCClipMin, "ClipMin=", "0.01", tag);
    mCConfList.Add(&mCClipMax, "ClipMax=", "100", tag);
    mCConfList.Add(&mC1stBufSizeIdx, "1stBufSizeIdx=", "1", tag);
    AddOneDimParam("AngleV", "V", 35.0);
    AddOneDimParam("SizeOthoV", "S", 5.0);  // spelled so in saved projects and key paths
    AddOneDimParam("TiltAngle", "O", 0.0);
    // One group with two components, Min and Max, which start at 0.01 and 100 like "ClipMin=" and
    // "ClipMax=".
    InitializeAndPushParam(GetPCNewParamGroup("Clip Min/Max", "Min", "Max", ""), 0.01, 100.0, 0.0);
}

float CameraProp_cls::GetAspectRatioWonH()
{
    const double height = (double)mCHeight.GetBodyINT();
    // A height typed or read as 0 must not turn into an infinite aspect.
    if (height <= 0.0) return 1.0f;
    // 640 over 480 gives 1.333.
    return (float)((double)mCWidth.GetBodyINT() / height);
}

void CameraProp_cls::SyncronizeConf(double nt)
{
    SyncronizeConfAndParam(nt, "AngleV", mCAngleV);
    SyncronizeConfAndParam(nt, "TiltAngle", mCTiltAngle);
    // The two-component group is matched to two separate items, Min to "ClipMin=" and Max to
    // "ClipMax=".
    SyncronizeConfAndParam2(nt, "Clip Min/Max", mCClipMin, mCClipMax);
}

void CameraProp_cls::SyncronizeParam(wxString owner)
{
    SyncronizeParamAndConf(owner, "AngleV", mCAngleV);
    SyncronizeParamAndConf(owner, "TiltAngle", mCTiltAngle);
    SyncronizeParamAndConf2(owner, "Clip Min/Max", mCClipMin, mCClipMax);
}
