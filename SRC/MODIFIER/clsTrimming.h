// Trims volumes and streamlines to a region: an axis-aligned box of three keyed ranges (for
// streamlines also a sphere or a cylinder in it, with a soft edge and a thinning factor). The
// viewers read the region each time they draw.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class Trimming_cls : public ModifierBase_cls {
public:
    Trimming_cls(wxString name, wxString owner);

    // With the modifier on, the "Min" and "Max" members of the three ranges at the current
    // time into min[0..2] and max[0..2]; off, nothing is written.
    void Execute(double* min, double* max);

    ConfItemBOOL_cls mCGlobal;
    ConfItemBOOL_cls mCSmooth;
    ConfItemUINT_cls mCTrimType;  // 0 box, 1 sphere, 2 cylinder
    ConfItemFLOAT_cls mCSmoothWidth;
    ConfItemFLOAT_cls mCThinningFactor;
};
