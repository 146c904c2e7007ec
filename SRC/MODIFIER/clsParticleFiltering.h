// Keeps particles by value, index or distance.
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleFiltering_cls : public ModifierBase_cls {
public:
    ParticleFiltering_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleFiltering_cls", name, owner) {}
};
