// Trims volumes and streamlines to a region.
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class Trimming_cls : public ModifierBase_cls {
public:
    Trimming_cls(wxString name, wxString owner) : ModifierBase_cls("Trimming_cls", name, owner) {}
};
