// Data processor: keeps streamlines by a criterion.
// For now the base's switch only; its settings come with its evaluation.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class StreamFiltering_cls : public ModifierBase_cls {
public:
    StreamFiltering_cls(wxString name, wxString owner) : ModifierBase_cls("StreamFiltering_cls", name)
    {
        SetConfListTagForSceneObjAttribute(name, owner);
    }
};
