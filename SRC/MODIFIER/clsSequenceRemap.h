// Remaps the data frame shown at each time.
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class SequenceRemap_cls : public ModifierBase_cls {
public:
    SequenceRemap_cls(wxString name, wxString owner) : ModifierBase_cls("SequenceRemap_cls", name, owner) {}
};
