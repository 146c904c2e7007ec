// Removes particles that another particle set holds (data processor).
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleExclude_cls : public ModifierBase_cls {
public:
    ParticleExclude_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleExclude_cls", name, owner) {}
};
