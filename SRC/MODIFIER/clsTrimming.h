// Trims volumes and streamlines to a region: an axis-aligned box of three keyed ranges (for
// streamlines also a sphere or a cylinder in it, with a soft edge and a thinning factor). The
// viewers read the region each time they draw.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class MultiInputPanel_cls;
class SceneObj_cls;
class TrimmingBuffer_cls;

class Trimming_cls : public ModifierBase_cls {
public:
    Trimming_cls(wxString name, wxString owner);

    // With the modifier on, the "Min" and "Max" members of the three ranges at the current
    // time into min[0..2] and max[0..2]; off, nothing is written.
    void Execute(double* min, double* max);
    // Writes the panel copy back: the switches and the type as item commands, the ranges and
    // the edge width and thinning keyed at the current time where they were edited.
    void SyncFromBuffer(TrimmingBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemBOOL_cls mCGlobal;
    ConfItemBOOL_cls mCSmooth;
    ConfItemUINT_cls mCTrimType;  // 0 box, 1 sphere, 2 cylinder
    ConfItemFLOAT_cls mCSmoothWidth;
    ConfItemFLOAT_cls mCThinningFactor;
};

// The panel copy: the three ranges, the edge width and the thinning at the current time (keys
// only), and the switches and the type.
class TrimmingBuffer_cls : public ModifierBase_cls {
public:
    explicit TrimmingBuffer_cls(Trimming_cls* source);

    void SyncFromSrc() { LoadCopyFrom(*mpCSource); }
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }
    // The class tag of the object that holds the source ("" when it cannot be found): a
    // streamline object's panel shows the shape rows and takes any range.
    wxString GetStrOwnerClass() const;

    Trimming_cls* mpCSource;  // not owned
    ConfItemFLOATARRAY_cls mCXRange, mCYRange, mCZRange;  // mirrors, not listed
    ConfItemBOOL_cls mCGlobal;
    ConfItemBOOL_cls mCSmooth;
    ConfItemUINT_cls mCTrimType;
    ConfItemFLOAT_cls mCSmoothWidth, mCThinningFactor;  // mirrors of "Thinning", not listed
};
