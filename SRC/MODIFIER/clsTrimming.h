// Trims volumes and streamlines to a region.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class Trimming_cls : public ModifierBase_cls {
public:
    Trimming_cls(wxString name, wxString owner) : ModifierBase_cls("Trimming_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
