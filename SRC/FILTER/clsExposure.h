// The exposure filter: input levels, gamma, hue offset and saturation, all keyed groups, applied
// in one pass of the "Exposure" program. It has no items beyond the filter base's.
#pragma once
#include "FILTER/clsFilterBase.h"

class Exposure_cls : public FilterBase_cls {
public:
    explicit Exposure_cls(wxString name);
};

