// Adjusts how particles are read and drawn.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleTweak_cls : public ModifierBase_cls {
public:
    ParticleTweak_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleTweak_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
