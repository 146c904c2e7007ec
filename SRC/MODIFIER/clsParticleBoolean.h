// Keeps or cuts particles inside another object's shape.
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleBoolean_cls : public ModifierBase_cls {
public:
    ParticleBoolean_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleBoolean_cls", name, owner) {}
};
