// The depth filter: replaces the frame by an image of the scene's depth through the "Depth"
// program, bounded by the keyed group "DepthMax". Its drawing part (FilterDepthDraw_cls) also
// makes the copy of the depth texture that the chain hands every filter that reads depth.
#pragma once
#include "FILTER/clsFilterBase.h"

class FilterDepth_cls : public FilterBase_cls {
public:
    explicit FilterDepth_cls(wxString name);
};

