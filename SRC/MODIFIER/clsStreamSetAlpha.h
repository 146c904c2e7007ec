// Sets streamline alpha by criterion (data processor).
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class StreamSetAlpha_cls : public ModifierBase_cls {
public:
    StreamSetAlpha_cls(wxString name, wxString owner) : ModifierBase_cls("StreamSetAlpha_cls", name, owner) {}
};
