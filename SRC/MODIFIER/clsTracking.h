// Turns its object toward a target object or particle.
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class Tracking_cls : public ModifierBase_cls {
public:
    Tracking_cls(wxString name, wxString owner) : ModifierBase_cls("Tracking_cls", name, owner) {}
};
