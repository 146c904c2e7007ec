// The glare filter: streaks or fog glow, quality and the number of rays as items; width, ray
// offset, threshold and enhance/fade as keyed groups.
#pragma once
#include "FILTER/clsFilterBase.h"

class Glare_cls : public FilterBase_cls {
public:
    explicit Glare_cls(wxString name);

    ConfItemUINT_cls mCType;    // "Type=": 0 streaks, 1 fog glow
    ConfItemINT_cls mCQuality;  // "Quality="
    ConfItemINT_cls mCNumber;   // "Number=": rays of the streaks
};

