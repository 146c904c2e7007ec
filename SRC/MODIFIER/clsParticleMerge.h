// Data process that appends the particles of another particle object, the target, to its own
// object's particles of the displayed frame; the target is then no longer drawn by itself.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class AttributeClone_cls;
class ParticleForRender_cls;
class ParticleMergeBuffer_cls;
class SceneObj_cls;

class ParticleMerge_cls : public ModifierBase_cls {
public:
    ParticleMerge_cls(wxString name, wxString owner);
    void SyncFromBuffer(ParticleMergeBuffer_cls* copy, SceneObj_cls* owner);
    // Sets "Target=" as one undoable change.
    void SelectObject(wxString objectName);

    ConfItemSTR_cls mCTarget;  // "Target=": the target object's name
};

class ParticleMergeBuffer_cls : public ModifierBase_cls {
public:
    explicit ParticleMergeBuffer_cls(ParticleMerge_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    ParticleMerge_cls* mpCSource;  // not owned
    ConfItemSTR_cls mCTarget;
};

class ParticleMergeExe_cls {
public:
    ParticleMergeExe_cls(AttributeClone_cls* clone, ParticleForRender_cls* to, ParticleForRender_cls* from);
    // Appends the target's particles; false (nothing changed) when memory runs out.
    bool Execute();

    ParticleForRender_cls* mpCTo;    // its arrays are replaced by longer ones
    ParticleForRender_cls* mpCFrom;  // only read
};
