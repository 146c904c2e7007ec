// Data processor: reduces the resolution of a volume.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class VolumeDownsize_cls : public ModifierBase_cls {
public:
    VolumeDownsize_cls(wxString name, wxString owner) : ModifierBase_cls("VolumeDownsize_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
