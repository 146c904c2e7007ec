// Limits the apparent size of particles on the screen.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ModifyApparentSize_cls : public ModifierBase_cls {
public:
    ModifyApparentSize_cls(wxString name, wxString owner) : ModifierBase_cls("ModifyApparentSize_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
