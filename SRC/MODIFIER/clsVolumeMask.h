// Masks a volume by another data set.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class VolumeMask_cls : public ModifierBase_cls {
public:
    VolumeMask_cls(wxString name, wxString owner) : ModifierBase_cls("VolumeMask_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
