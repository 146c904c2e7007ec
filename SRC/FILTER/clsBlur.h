// The blur filter: direction, kernel, quality and gamma correction as items, the blur width as
// the keyed group "Width". With gamma correction every blur pass is followed by an exposure
// pass of gamma 0.4545, so the chain runs one to four passes.
#pragma once
#include "FILTER/clsFilterBase.h"

class Blur_cls : public FilterBase_cls {
public:
    explicit Blur_cls(wxString name);

    // Passes per frame: one per direction (two for "Both"), doubled with gamma correction.
    int GetIterNum();

    ConfItemUINT_cls mCType;      // "Type=": 0 horizontal, 1 vertical, 2 both
    ConfItemUINT_cls mCKernel;    // "Kernel=": 0 box, 1 Gaussian
    ConfItemINT_cls mCQuality;    // "Quality="
    ConfItemBOOL_cls mCUseGamma;  // "UseGamma="
};

