// Deforms the coordinates of a volume.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class VolumeCoord_cls : public ModifierBase_cls {
public:
    VolumeCoord_cls(wxString name, wxString owner) : ModifierBase_cls("VolumeCoord_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
