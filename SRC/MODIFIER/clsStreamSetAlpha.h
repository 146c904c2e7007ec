// Data process of streamline objects: hides the vertices whose value lies strictly above
// ("Larger than crit") or below ("Less than crit") the criterion. The render preparation
// applies it through StreamSetAlphaExec_cls on a snapshot.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class SceneObj_cls;
class StreamSetAlphaBuffer_cls;

class StreamSetAlpha_cls : public ModifierBase_cls {
public:
    StreamSetAlpha_cls(wxString name, wxString owner);

    // Writes the panel copy back, one undoable command per changed item.
    void SyncFromBuffer(StreamSetAlphaBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemUINT_cls mCSetAlphaType;  // 0 larger than, 1 less than the criterion
    ConfItemFLOAT_cls mCCrit;
};

// The panel copy: the type and the criterion.
class StreamSetAlphaBuffer_cls : public ModifierBase_cls {
public:
    explicit StreamSetAlphaBuffer_cls(StreamSetAlpha_cls* source);

    void SyncFromSrc() { LoadCopyFrom(*mpCSource); }
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    StreamSetAlpha_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCSetAlphaType;
    ConfItemFLOAT_cls mCCrit;
};
