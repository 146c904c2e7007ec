// The two colours of a timeline row: the whole row and the band of the working area. Base of
// parameters, parameter groups and data sequences, which set their own colours.
#pragma once
#include <wx/colour.h>

class ParamDrawTLBase_cls {
public:
    wxColour mCColorRow;   // background of the whole row
    wxColour mCColorSpan;  // band between two NT values
};
