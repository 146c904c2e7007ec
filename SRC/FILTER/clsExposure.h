// The exposure filter's settings: input levels, gamma, hue offset and saturation, all keyed
// groups; it has no items beyond the filter base's.
#pragma once
#include "FILTER/clsFilterBase.h"

class Exposure_cls : public FilterBase_cls {
public:
    explicit Exposure_cls(wxString name);
};
