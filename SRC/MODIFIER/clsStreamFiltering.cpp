/*
 * Registers the streamline filtering items, type "0" and list "0", on the source under its
 * property and view tags. The panel copy registers the same items untagged and writes them back
 * through the source's SyncFromBuffer.
 */
#include "MODIFIER/clsStreamFiltering.h"

StreamFiltering_cls::StreamFiltering_cls(wxString name, wxString owner) : ModifierBase_cls("StreamFiltering_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    mCConfList.Add(&mCFilteringType, "FilteringType=", "0", "VIEW3D::PROPERTY_DATAPROC");
    mCConfList.Add(&mCFilteringString, "FilteringString=", "0", "VIEW3D");
}

void StreamFiltering_cls::SyncFromBuffer(StreamFilteringBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

StreamFilteringBuffer_cls::StreamFilteringBuffer_cls(StreamFiltering_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCFilteringType, "FilteringType=", "0", "");
    mCConfList.Add(&mCFilteringString, "FilteringString=", "0", "");
}
