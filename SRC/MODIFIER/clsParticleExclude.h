// Data process that hides every particle whose ID also belongs to a particle of non-zero size
// of another particle object, the target, in the target's displayed frame.
#pragma once
#include "MODIFIER/clsModifierBase.h"

class AttributeClone_cls;
class ParticleExcludeBuffer_cls;
class ParticleForRender_cls;
class SceneObj_cls;

class ParticleExclude_cls : public ModifierBase_cls {
public:
    ParticleExclude_cls(wxString name, wxString owner);
    void SyncFromBuffer(ParticleExcludeBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemSTR_cls mCTarget;  // "Target=": the target object's name
};

class ParticleExcludeBuffer_cls : public ModifierBase_cls {
public:
    explicit ParticleExcludeBuffer_cls(ParticleExclude_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    ParticleExclude_cls* mpCSource;  // not owned
    ConfItemSTR_cls mCTarget;
};

class ParticleExcludeExe_cls {
public:
    ParticleExcludeExe_cls(AttributeClone_cls* clone, ParticleForRender_cls* to, ParticleForRender_cls* from);
    void Execute();
    // The matchings by the owner's ID width; each reads the target's IDs of either width.
    void ExecuteID();
    void ExecuteIDLongLong();

    ParticleForRender_cls* mpCTo;    // its filter alpha changes
    ParticleForRender_cls* mpCFrom;  // only read

private:
    void Match(bool wide);
};
