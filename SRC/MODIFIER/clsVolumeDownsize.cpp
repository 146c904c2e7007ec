/*
 * Holds the three per-axis divisors of a volume box's data process, each defaulting to 2. The
 * buffer copy carries the same three keys for the panel, and SyncFromBuffer writes them back to
 * the source.
 */
#include "MODIFIER/clsVolumeDownsize.h"

VolumeDownsize_cls::VolumeDownsize_cls(wxString name, wxString owner) : ModifierBase_cls("VolumeDownsize_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    const char* tag = "VIEW3D::PROPERTY_DATAPROC";
    mCConfList.Add(&mCDownsizeX, "DownsizeX=", "2", tag);
    mCConfList.Add(&mCDownsizeY, "DownsizeY=", "2", tag);
    mCConfList.Add(&mCDownsizeZ, "DownsizeZ=", "2", tag);
}

void VolumeDownsize_cls::SyncFromBuffer(VolumeDownsizeBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

VolumeDownsizeBuffer_cls::VolumeDownsizeBuffer_cls(VolumeDownsize_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    // The buffer's items carry no tag, unlike the source's, and start at the same default of 2.
    mCConfList.Add(&mCDownsizeX, "DownsizeX=", "2", "");
    mCConfList.Add(&mCDownsizeY, "DownsizeY=", "2", "");
    mCConfList.Add(&mCDownsizeZ, "DownsizeZ=", "2", "");
}
