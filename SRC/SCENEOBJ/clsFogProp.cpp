/*
 * Keeps the world's fog as nine items plus four keyed groups. The two colours are three-value
 * groups, "Density" holds one value, and "Distance" holds start and end as two. SetToDefaultParam
 * rebuilds the item list. SyncProp writes edited items into the groups as keys, and SetPropInfo
 * reads the groups at the current time back into the items.
 */
#include "SCENEOBJ/clsFogProp.h"

#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

FogProp_cls::FogProp_cls() : Attribute_cls("FogProp_cls", "FogProp")
{
    SetToDefaultParam();
}

void FogProp_cls::SetToDefaultParam()
{
    // The list is cleared first, so a repeated call does not register the nine items twice.
    mCConfList.Clear();
    mCConfList.SetTag("FogProp");
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    mCConfList.Add(&mCFogType, "FogType=", "0", tag);
    mCConfList.Add(&mCFogDistance, "FogDistance=", "0", tag);
    mCConfList.Add(&mCFogDensity, "FogDensity=", "0.01", tag);
    mCConfList.Add(&mCFogStart, "FogStart=", "1", tag);
    mCConfList.Add(&mCFogEnd, "FogEnd=", "100", tag);
    mCConfList.Add(&mCFogColor, "FogColor=", "1 1 1", tag);
    mCConfList.Add(&mCObjColor, "ObjColor=", "0 0 0", tag);
    mCConfList.Add(&mCFogOverwrite, "FogOverwrite=", "0", tag);
    mCConfList.Add(&mCFogOverwriteObj, "FogOverwriteObj=", "0", tag);
    InitializeAndPushParam(GetPCNewParamGroup("FogColor", "R", "G", "B"), 1.0, 1.0, 1.0);
    InitializeAndPushParam(GetPCNewParamGroup("ObjColor", "R", "G", "B"), 0.0, 0.0, 0.0);
    InitializeAndPushParam(GetPCNewParamGroup("Density", "d", "", ""), 0.01, 0.0, 0.0);
    // "Distance" packs start 1 and end 100 into one group, matching "FogStart=" and "FogEnd=". The
    // unused third slot, like Density's last two, stays 0.
    InitializeAndPushParam(GetPCNewParamGroup("Distance", "st", "ed", ""), 1.0, 100.0, 0.0);
}

void FogProp_cls::SyncProp(wxString owner)
{
    SyncronizeParamAndConf3(owner, "FogColor", mCFogColor);
    SyncronizeParamAndConf3(owner, "ObjColor", mCObjColor);
    SyncronizeParamAndConf(owner, "Density", mCFogDensity);
    SyncronizeParamAndConf2(owner, "Distance", mCFogStart, mCFogEnd);
}

void FogProp_cls::SetPropInfo()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Without a time control, the values at time 0 are shown.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    // Each colour item takes the group's whole value text at t. A missing group leaves that item
    // unchanged.
    if (ParamGroup_cls* g = GetPCParamGroup("FogColor")) mCFogColor.SetBodyFromData(g->GetStrValues(t, false));
    if (ParamGroup_cls* g = GetPCParamGroup("ObjColor")) mCObjColor.SetBodyFromData(g->GetStrValues(t, false));
    SyncronizeConfAndParam(t, "Density", mCFogDensity);
    SyncronizeConfAndParam2(t, "Distance", mCFogStart, mCFogEnd);
}
