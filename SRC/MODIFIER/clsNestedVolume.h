// Lets a volume box show another volume box nested inside it: the target is then drawn only
// through its host, whose shader blends the two volumes across the nest's rim. The volume box
// reads these settings when it prepares and draws; the modifier does no work of its own.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class NestedVolumeBuffer_cls;
class SceneObj_cls;

class NestedVolume_cls : public ModifierBase_cls {
public:
    NestedVolume_cls(wxString name, wxString owner);

    // Sets "Target=" as one undoable change (also when the name is the same).
    void SelectObject(wxString objectName);
    // Writes the panel copy back, one undoable command per changed item.
    void SyncFromBuffer(NestedVolumeBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemSTR_cls mCTarget;     // the nested volume box's name
    ConfItemFLOAT_cls mCNestSize;
    ConfItemFLOAT_cls mCNestRim;
    ConfItemUINT_cls mCNestType;  // 0 box, 1 sphere
};

// The panel copy: the four items.
class NestedVolumeBuffer_cls : public ModifierBase_cls {
public:
    explicit NestedVolumeBuffer_cls(NestedVolume_cls* source);

    void SyncFromSrc() { LoadCopyFrom(*mpCSource); }
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    NestedVolume_cls* mpCSource;  // not owned
    ConfItemSTR_cls mCTarget;
    ConfItemFLOAT_cls mCNestSize;
    ConfItemFLOAT_cls mCNestRim;
    ConfItemUINT_cls mCNestType;
};
