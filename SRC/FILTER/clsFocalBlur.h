// The focal-blur filter: quality, the program (1 "FocalBlurB", the high-quality one, else
// "FocalBlur") and gamma correction. The focus comes from the focal-blur settings of the camera
// the view renders with, so the filter has no groups.
#pragma once
#include "FILTER/clsFilterBase.h"

class FocalBlur_cls : public FilterBase_cls {
public:
    explicit FocalBlur_cls(wxString name);

    // The width ratio handed to the programs; 0 at a focal distance of 0 (nothing is blurred
    // there, rather than an infinite width).
    static float GetWidthRatio(float widthBase, float focalDistance);

    ConfItemINT_cls mCQuality;    // "Quality="
    ConfItemUINT_cls mCType;      // "Type=": 1 high quality, else simple
    ConfItemBOOL_cls mCUseGamma;  // "UseGamma="
};

