// Reduces the resolution of a volume (data processor).
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class VolumeDownsize_cls : public ModifierBase_cls {
public:
    VolumeDownsize_cls(wxString name, wxString owner) : ModifierBase_cls("VolumeDownsize_cls", name, owner) {}
};
