// Data processor: reads every n-th particle only.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleDownsizing_cls : public ModifierBase_cls {
public:
    ParticleDownsizing_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleDownsizing_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
