// Hides the part of a volume box outside (or, for "Diffierence", inside) an axis-aligned box of
// its texture space. It does not touch the voxels: the volume program's masking function is
// rewritten with the box's bounds at the current time as literals, so that the program is
// rebuilt exactly when the evaluated box or the mask type changes (the volume box's drawing
// keeps the built state beside each program).
#pragma once
#include <wx/string.h>

#include "MODIFIER/clsModifierBase.h"

class SceneObj_cls;
class VolumeMaskBuffer_cls;

class VolumeMask_cls : public ModifierBase_cls {
public:
    VolumeMask_cls(wxString name, wxString owner);

    // The mask type and the box at the current time (through the groups' expressions).
    void GetState(int& type, float* lower, float* upper);
    // The fragment text with the stretch between the mask markers (markers included) replaced
    // by the template with the box and the condition filled in. Unchanged without the begin
    // marker, and (logged) without an end marker after it or without a readable template.
    wxString GetStrModifiedShader(wxString text);
    // Writes the panel copy back: the type as an item command, the bounds keyed at the current
    // time where they changed.
    void SyncFromBuffer(VolumeMaskBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemUINT_cls mCMaskType;  // 0 "Intersect", 1 "Diffierence", 2 "Add"

    static wxString smstrFunc;  // the template text, read once
};

// The panel copy: the type and the six bounds at the current time (keys only).
class VolumeMaskBuffer_cls : public ModifierBase_cls {
public:
    explicit VolumeMaskBuffer_cls(VolumeMask_cls* source);

    void SyncFromSrc() { LoadCopyFrom(*mpCSource); }
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    VolumeMask_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCMaskType;
    ConfItemFLOAT_cls mCXMin, mCXMax, mCYMin, mCYMax, mCZMin, mCZMax;  // mirrors, not listed
    int miRowX = -1, miRowY = -1, miRowZ = -1;  // rows of the panel last built
};
