/*
 * Registers the three switches of the alpha-removal filter, each off by default, and the factory
 * that makes one by name.
 */
#include "FILTER/clsRemoveAlpha.h"

#include "FILTER/clsFilterTable.h"

RemoveAlpha_cls::RemoveAlpha_cls(wxString name) : FilterBase_cls("RemoveAlpha_cls", name)
{
    mCConfList.Add(&mCExtremeAlpha, "ExtremeAlpha=", "0", "VIEW3D");
    mCConfList.Add(&mCConvert, "Convert=", "0", "VIEW3D");
    mCConfList.Add(&mCBackgroundTile, "BackgroundTile=", "0", "VIEW3D");
}

FilterBase_cls* NewFilterOfKind(RemoveAlpha_cls*, const wxString& name)
{
    return new RemoveAlpha_cls(name);
}

