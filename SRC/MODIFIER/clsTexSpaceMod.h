// Transforms the texture coordinates of its object.
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class TexSpaceMod_cls : public ModifierBase_cls {
public:
    TexSpaceMod_cls(wxString name, wxString owner) : ModifierBase_cls("TexSpaceMod_cls", name, owner) {}
};
