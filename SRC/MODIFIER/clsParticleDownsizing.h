// Data process that thins out a particle object's particles: of every n particles, by index or
// by ID, only one is interpolated and drawn. The preparation does the work while it
// interpolates (ParticleForRender_cls::GetDownsize); this class holds the two settings.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class ParticleDownsizingBuffer_cls;
class SceneObj_cls;

class ParticleDownsizing_cls : public ModifierBase_cls {
public:
    ParticleDownsizing_cls(wxString name, wxString owner);
    void SyncFromBuffer(ParticleDownsizingBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemUINT_cls mCDownsizeType;  // "DownsizeType=": 0 by index, 1 by ID
    ConfItemINT_cls mCDownsize;       // "Downsize=": one particle of every n remains
};

class ParticleDownsizingBuffer_cls : public ModifierBase_cls {
public:
    explicit ParticleDownsizingBuffer_cls(ParticleDownsizing_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    ParticleDownsizing_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCDownsizeType;
    ConfItemINT_cls mCDownsize;
};
