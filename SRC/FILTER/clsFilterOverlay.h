// The overlay filter's settings: the picture's path (one file, or a numbered sequence with its
// first number), the sequence switch and the fit rule as items, the opacity as the keyed group
// "Alpha".
#pragma once
#include "FILTER/clsFilterBase.h"

class Overlay_cls : public FilterBase_cls {
public:
    explicit Overlay_cls(wxString name);

    ConfItemSTR_cls mCPath;            // "strPath="
    ConfItemINT_cls mCSequenceOffset;  // "sequenceOffset="
    ConfItemBOOL_cls mCSequence;       // "Sequence=": one file per frame
    ConfItemBOOL_cls mCFit;            // "Fit="
};
