// Transforms the texture coordinates of its object.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class TexSpaceMod_cls : public ModifierBase_cls {
public:
    TexSpaceMod_cls(wxString name, wxString owner) : ModifierBase_cls("TexSpaceMod_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
