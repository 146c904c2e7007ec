// Data processor: hides streamline vertices by a criterion.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class StreamSetAlpha_cls : public ModifierBase_cls {
public:
    StreamSetAlpha_cls(wxString name, wxString owner) : ModifierBase_cls("StreamSetAlpha_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
