// Hides the part of a volume box outside (or, for "Diffierence", inside) an axis-aligned box of
// its texture space. It does not touch the voxels: the volume program's masking function is
// rewritten with the box's bounds at the current time as literals, so that the program is
// rebuilt exactly when the evaluated box or the mask type changes (the volume box's drawing
// keeps the built state beside each program).
#pragma once
#include <wx/string.h>

#include "MODIFIER/clsModifierBase.h"

class VolumeMask_cls : public ModifierBase_cls {
public:
    VolumeMask_cls(wxString name, wxString owner);

    // The mask type and the box at the current time (through the groups' expressions).
    void GetState(int& type, float* lower, float* upper);
    // The fragment text with the stretch between the mask markers (markers included) replaced
    // by the template with the box and the condition filled in; unchanged without the begin
    // marker or with no end marker after it.
    wxString GetStrModifiedShader(wxString text);

    ConfItemUINT_cls mCMaskType;  // 0 "Intersect", 1 "Diffierence", 2 "Add"

    static wxString smstrFunc;  // the template text, read once
};
