// Data processor: removes the particles that another particle set holds.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleExclude_cls : public ModifierBase_cls {
public:
    ParticleExclude_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleExclude_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
