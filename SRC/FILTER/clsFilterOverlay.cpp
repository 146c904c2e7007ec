/*
 * Builds the overlay filter: four plain items for the picture and its fit, and the keyed opacity
 * "Alpha" starting at 0.5.
 */
#include "FILTER/clsFilterOverlay.h"

Overlay_cls::Overlay_cls(wxString name) : FilterBase_cls("Overlay_cls", name)
{
    mCConfList.Add(&mCPath, "strPath=", "NONE", mscUpdateTag);
    mCConfList.Add(&mCSequenceOffset, "sequenceOffset=", "0", mscUpdateTag);
    mCConfList.Add(&mCSequence, "Sequence=", "0", mscUpdateTag);
    mCConfList.Add(&mCFit, "Fit=", "0", mscUpdateTag);
    AddOneDimParam("Alpha", "A", 0.5);
}
