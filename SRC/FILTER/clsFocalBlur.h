// The focal-blur filter's settings: quality, the program (1 "FocalBlurB", else "FocalBlur")
// and gamma correction. Its focus comes from the camera it renders with, so it has no groups.
#pragma once
#include "FILTER/clsFilterBase.h"

class FocalBlur_cls : public FilterBase_cls {
public:
    explicit FocalBlur_cls(wxString name);

    ConfItemINT_cls mCQuality;    // "Quality="
    ConfItemUINT_cls mCType;      // "Type=": 1 high quality, else simple
    ConfItemBOOL_cls mCUseGamma;  // "UseGamma="
};
