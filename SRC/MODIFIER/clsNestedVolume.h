// Lets a volume box draw another box nested inside it.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class NestedVolume_cls : public ModifierBase_cls {
public:
    NestedVolume_cls(wxString name, wxString owner) : ModifierBase_cls("NestedVolume_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
