// Data process of streamline objects: shows or hides whole streamlines by their index. The list
// ("1,3,5-7,20-2-30") names the streamlines; the type keeps only them, hides them, or makes them
// opaque again after earlier filterings. The render preparation applies it through
// StreamFilteringExec_cls on a snapshot.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class SceneObj_cls;
class StreamFilteringBuffer_cls;

class StreamFiltering_cls : public ModifierBase_cls {
public:
    StreamFiltering_cls(wxString name, wxString owner);

    // Writes the panel copy back, one undoable command per changed item.
    void SyncFromBuffer(StreamFilteringBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemUINT_cls mCFilteringType;  // 0 show, 1 hide, 2 force showing the listed streamlines
    ConfItemSTR_cls mCFilteringString;
};

// The panel copy: the type and the list.
class StreamFilteringBuffer_cls : public ModifierBase_cls {
public:
    explicit StreamFilteringBuffer_cls(StreamFiltering_cls* source);

    void SyncFromSrc() { LoadCopyFrom(*mpCSource); }
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    StreamFiltering_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCFilteringType;
    ConfItemSTR_cls mCFilteringString;
};
