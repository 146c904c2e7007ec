// Draws copies of its object on a grid of offsets.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ArrayCopy_cls : public ModifierBase_cls {
public:
    ArrayCopy_cls(wxString name, wxString owner) : ModifierBase_cls("ArrayCopy_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
