// The alpha-removal filter: three switches of the "RemoveAlpha" program. A change only repaints
// the 3D views: the items carry the update tag "VIEW3D" alone.
#pragma once
#include "FILTER/clsFilterBase.h"

class RemoveAlpha_cls : public FilterBase_cls {
public:
    explicit RemoveAlpha_cls(wxString name);

    ConfItemBOOL_cls mCExtremeAlpha;    // "ExtremeAlpha="
    ConfItemBOOL_cls mCConvert;         // "Convert=": to grey
    ConfItemBOOL_cls mCBackgroundTile;  // "BackgroundTile="
};

