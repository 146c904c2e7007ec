// The ambient-occlusion filter's settings: quality, mode (darken, lighten or both), factor and
// sampling radius as items, the base colour as the keyed group "BaseColor".
#pragma once
#include "FILTER/clsFilterBase.h"

class SSAO_cls : public FilterBase_cls {
public:
    explicit SSAO_cls(wxString name);

    ConfItemINT_cls mCQuality;   // "Quality="
    ConfItemUINT_cls mCType;     // "Type=": 0 darken, 1 lighten, 2 both
    ConfItemFLOAT_cls mCFactor;  // "Factor="
    ConfItemFLOAT_cls mCRadius;  // "Radius="
};
