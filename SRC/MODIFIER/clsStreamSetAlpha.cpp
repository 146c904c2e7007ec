/*
 * Registers the type and criterion items, both "0", on the streamline set-alpha source under the
 * data process tag, and again untagged on its panel copy. The source then takes its attribute tag
 * from its name and owner.
 */
#include "MODIFIER/clsStreamSetAlpha.h"

StreamSetAlpha_cls::StreamSetAlpha_cls(wxString name, wxString owner) : ModifierBase_cls("StreamSetAlpha_cls", name)
{
    const char* tag = "VIEW3D::PROPERTY_DATAPROC";
    mCConfList.Add(&mCSetAlphaType, "SetAlphaType=", "0", tag);
    mCConfList.Add(&mCCrit, "Crit=", "0", tag);
    SetConfListTagForSceneObjAttribute(name, owner);
}

void StreamSetAlpha_cls::SyncFromBuffer(StreamSetAlphaBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

StreamSetAlphaBuffer_cls::StreamSetAlphaBuffer_cls(StreamSetAlpha_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCSetAlphaType, "SetAlphaType=", "0", "");
    mCConfList.Add(&mCCrit, "Crit=", "0", "");
}
