/*
 * Holds the two downsizing settings. The source lists them under the scene object's attribute tag.
 * The panel copy lists the same keys untagged, loads from the source with LoadCopyFrom, and writes
 * back through WriteCopyBack.
 */
#include "MODIFIER/clsParticleDownsizing.h"

ParticleDownsizing_cls::ParticleDownsizing_cls(wxString name, wxString owner)
    : ModifierBase_cls("ParticleDownsizing_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    mCConfList.Add(&mCDownsizeType, "DownsizeType=", "0", "VIEW3D::PROPERTY_DATAPROC");
    mCConfList.Add(&mCDownsize, "Downsize=", "1", "VIEW3D::PROPERTY_DATAPROC");
}

void ParticleDownsizing_cls::SyncFromBuffer(ParticleDownsizingBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

ParticleDownsizingBuffer_cls::ParticleDownsizingBuffer_cls(ParticleDownsizing_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCDownsizeType, "DownsizeType=", "0", "");
    mCConfList.Add(&mCDownsize, "Downsize=", "0", "");
}

void ParticleDownsizingBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}
