// Adjusts how particles are read and drawn.
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleTweak_cls : public ModifierBase_cls {
public:
    ParticleTweak_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleTweak_cls", name, owner) {}
};
