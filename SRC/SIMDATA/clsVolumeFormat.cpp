/*
 * Builds a volume box's format settings: the gzip DF3 sample type and the VDB options join the
 * settings list with their defaults, under a tag from the object's name.
 */
#include "SIMDATA/clsVolumeFormat.h"

VolumeFormat_cls::VolumeFormat_cls(VolumeBox_cls* box, wxString name) : mpCVolumeBox(box)
{
    SyncConfListTag(name);
    mCConfList.Add(&mCDF3GZBitType, "DF3GZBitType=", "0", "PROPERTY_FORMAT");
    mCConfList.Add(&mCVDBBoxSize, "VDBBoxSize=", "0 0 0", "PROPERTY_FORMAT");
    mCConfList.Add(&mCVDBUseInactive, "VDBUseInactive=", "0", "PROPERTY_FORMAT");
    mCConfList.Add(&mCVDBGridName, "VDBGridName=", "density", "PROPERTY_FORMAT");
}

// With name "Box" the tag becomes "SceneObj::Box::Format".
void VolumeFormat_cls::SyncConfListTag(wxString name)
{
    mCConfList.SetTag("SceneObj::" + name + "::Format");
}
