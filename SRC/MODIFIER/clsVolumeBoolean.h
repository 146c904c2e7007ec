// Combines a volume with another object's shape (data processor).
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class VolumeBoolean_cls : public ModifierBase_cls {
public:
    VolumeBoolean_cls(wxString name, wxString owner) : ModifierBase_cls("VolumeBoolean_cls", name, owner) {}
};
