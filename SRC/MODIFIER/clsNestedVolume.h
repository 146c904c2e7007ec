// Lets one volume box draw another nested inside it.
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class NestedVolume_cls : public ModifierBase_cls {
public:
    NestedVolume_cls(wxString name, wxString owner) : ModifierBase_cls("NestedVolume_cls", name, owner) {}
};
