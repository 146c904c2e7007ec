// Sets particle size or alpha from a dependency.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ModifyParticleSize_cls : public ModifierBase_cls {
public:
    ModifyParticleSize_cls(wxString name, wxString owner) : ModifierBase_cls("ModifyParticleSize_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
