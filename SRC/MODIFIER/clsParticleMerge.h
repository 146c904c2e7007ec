// Data processor: adds another particle set to its object's particles.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleMerge_cls : public ModifierBase_cls {
public:
    ParticleMerge_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleMerge_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
