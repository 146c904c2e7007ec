// Transforms streamline vertices (data processor).
// So far it carries the base's switch only; its own settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class StreamTransform_cls : public ModifierBase_cls {
public:
    StreamTransform_cls(wxString name, wxString owner) : ModifierBase_cls("StreamTransform_cls", name, owner) {}
};
