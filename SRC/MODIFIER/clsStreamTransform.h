// Data processor: transforms streamline vertices.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class StreamTransform_cls : public ModifierBase_cls {
public:
    StreamTransform_cls(wxString name, wxString owner) : ModifierBase_cls("StreamTransform_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
