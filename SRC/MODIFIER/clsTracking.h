// Turns its object toward a target object or particle.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class Tracking_cls : public ModifierBase_cls {
public:
    Tracking_cls(wxString name, wxString owner) : ModifierBase_cls("Tracking_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
