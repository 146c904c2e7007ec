/*
 * Holds the nested-volume settings. The source lists its four items under the scene object's
 * attribute tag, and the panel copy lists the same keys and defaults untagged. Writing back is
 * left to the copy's WriteCopyBack.
 */
#include "MODIFIER/clsNestedVolume.h"

NestedVolume_cls::NestedVolume_cls(wxString name, wxString owner) : ModifierBase_cls("NestedVolume_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    const char* tag = "VIEW3D::PROPERTY_DATAPROC";
    // Defaults: no target, nest size 0.5, rim 0.01, box shape.
    mCConfList.Add(&mCTarget, "Target=", "None", tag);
    mCConfList.Add(&mCNestSize, "NestSize=", "0.5", tag);
    mCConfList.Add(&mCNestRim, "NestRim=", "0.01", tag);
    mCConfList.Add(&mCNestType, "NestType=", "0", tag);
}

void NestedVolume_cls::SelectObject(wxString objectName)
{
    mCTarget.PushCommandPair(objectName);
}

void NestedVolume_cls::SyncFromBuffer(NestedVolumeBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

// The copy first takes the source's base state and only then adds its own untagged items.
NestedVolumeBuffer_cls::NestedVolumeBuffer_cls(NestedVolume_cls* source) : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCTarget, "Target=", "None", "");
    mCConfList.Add(&mCNestSize, "NestSize=", "0.5", "");
    mCConfList.Add(&mCNestRim, "NestRim=", "0.01", "");
    mCConfList.Add(&mCNestType, "NestType=", "0", "");
}
