// Reads every n-th particle only (data processor).
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleDownsizing_cls : public ModifierBase_cls {
public:
    ParticleDownsizing_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleDownsizing_cls", name, owner) {}
};
