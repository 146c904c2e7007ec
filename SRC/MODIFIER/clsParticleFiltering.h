// Keeps particles by value, index or distance.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleFiltering_cls : public ModifierBase_cls {
public:
    ParticleFiltering_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleFiltering_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
