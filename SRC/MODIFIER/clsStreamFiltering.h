// Keeps streamlines by criterion (data processor).
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class StreamFiltering_cls : public ModifierBase_cls {
public:
    StreamFiltering_cls(wxString name, wxString owner) : ModifierBase_cls("StreamFiltering_cls", name, owner) {}
};
