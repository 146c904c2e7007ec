/*
 * Defines the particle tweak settings and their panel copy. The source registers five items and
 * two keyed groups: "BillboardFocus", whose angles Y, P and R start at 0, -60 and 0, and
 * "ShadowClip", whose member "max" starts at -1. The buffer holds the same values as flat items
 * and mirrors both groups. The panel fills the buffer through SyncFromSrc and sends edits back
 * through SyncFromBuffer on the source.
 */
#include "MODIFIER/clsParticleTweak.h"

#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

ParticleTweak_cls::ParticleTweak_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleTweak_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    const char* tag = "VIEW3D::PROPERTY_MODIFIER";
    mCConfList.Add(&mCBillboardRotOrder, "BillboardRotOrder=", "0", tag);
    mCConfList.Add(&mCStoreValue, "StoreValue=", "0", tag);
    mCConfList.Add(&mCStoreIDLongLong, "StoreIDLongLong=", "0", tag);
    mCConfList.Add(&mCTexAtrasX, "TexAtrasX=", "1", tag);
    mCConfList.Add(&mCTexAtrasY, "TexAtrasY=", "1", tag);
    InitializeAndPushParam(GetPCNewParamGroup("BillboardFocus", "Y", "P", "R"), 0, -60, 0);
    AddOneDimParam("ShadowClip", "max", -1);
}

void ParticleTweak_cls::GetBillboartFocus(float& yaw, float& pitch, float& roll, int& order)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Without a time control the focus is read at time 0.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    std::vector<double> v;
    // A missing group leaves v empty. The resize then pads it to three zeros, so the angles read 0
    // instead of indexing past the end.
    if (ParamGroup_cls* g = GetPCParamGroup("BillboardFocus")) v = g->GetVInterpolatedValue(t, true, nullptr, false);
    v.resize(3, 0.0);
    yaw = (float)v[0];
    pitch = (float)v[1];
    roll = (float)v[2];
    order = (int)mCBillboardRotOrder.GetBodyINT();
}

void ParticleTweak_cls::SyncFromBuffer(ParticleTweakBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

ParticleTweakBuffer_cls::ParticleTweakBuffer_cls(ParticleTweak_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    // These starting values match the source group's defaults of 0, -60 and 0.
    mCY.SetBodyFromData("0");
    mCP.SetBodyFromData("-60");
    mCR.SetBodyFromData("0");
    mCConfList.Add(&mCBillboardRotOrder, "BillboardRotOrder=", "0", "");
    mCConfList.Add(&mCStoreValue, "StoreValue=", "0", "");
    mCConfList.Add(&mCStoreIDLongLong, "StoreIDLongLong=", "0", "");
    mCConfList.Add(&mCShadowClipMax, "ShadowClipMax=", "-1", "");
    mCConfList.Add(&mCTexAtrasX, "TexAtrasX=", "1", "");
    mCConfList.Add(&mCTexAtrasY, "TexAtrasY=", "1", "");
    AddMirror("BillboardFocus", {&mCY, &mCP, &mCR});
    AddMirror("ShadowClip", {&mCShadowClipMax});
}

void ParticleTweakBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}
