// The two colours of a timeline row: the whole row and the band of the working area. Base of
// parameters, parameter groups and data sequences, which set their own colours.
#pragma once
#include "CORE/clsColorRGBA.h"

class ParamDrawTLBase_cls {
public:
    ColorRGBA_cls mCColorRow;   // background of the whole row
    ColorRGBA_cls mCColorSpan;  // band between two NT values
};
