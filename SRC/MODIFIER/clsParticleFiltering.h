// Shows or hides chosen particles of a particle object: chosen by index or ID from a list
// ("5,10-12,0-2-10") or by their depth key against an animatable critical distance; the chosen
// ones are shown exclusively, hidden, forced visible or forced hidden.
#pragma once
#include <wx/string.h>

#include "CORE/clsRangeJob.h"
#include "MODIFIER/clsModifierBase.h"

class ArrayAndIndex_cls;
class AttributeClone_cls;
class MultiInputPanel_cls;
class ParticleFilteringBuffer_cls;
class ParticleForRender_cls;
class SceneObj_cls;

class ParticleFiltering_cls : public ModifierBase_cls {
public:
    ParticleFiltering_cls(wxString name, wxString owner);
    void SyncFromBuffer(ParticleFilteringBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemUINT_cls mCFilteringType;     // "FilteringType=": show, hide, force showing, force hiding
    ConfItemUINT_cls mCDistanceType;      // "DistanceType=": 0 less than, 1 greater than
    ConfItemUINT_cls mCIndexType;         // "IndexType=": 0 index, 1 ID, 2 distance
    ConfItemSTR_cls mCFilteringString;    // "FilteringString="
    ConfItemFLOAT_cls mCCritDistance;     // "CritDistance=": written back from the panel only
};

class ParticleFilteringBuffer_cls : public ModifierBase_cls {
public:
    explicit ParticleFilteringBuffer_cls(ParticleFiltering_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    ParticleFiltering_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCFilteringType;
    ConfItemUINT_cls mCDistanceType;
    ConfItemUINT_cls mCIndexType;
    ConfItemSTR_cls mCFilteringString;
    ConfItemFLOAT_cls mCCritDistance;  // the group "Distance"
    int miRowParticles = -1;
    int miRowWarning = -1;
    int miRowDistance = -1;
    MultiInputPanel_cls* mpCPanel = nullptr;  // not owned
};

class ParticleFilteringExec_cls {
public:
    enum : long long { MAX_LIST = 41942783 };
    ParticleFilteringExec_cls(AttributeClone_cls* clone, double t);

    void CheckFiltering(float* alpha, ArrayAndIndex_cls* pairs, ParticleForRender_cls* data);
    // The list of the filtering string, one byte per index or ID (new[], the caller frees it);
    // null when it would be longer than MAX_LIST.
    bool* GetNewPbFilterList(int count);
    void CheckFilteringID(float* alpha, ArrayAndIndex_cls* pairs, bool* list, long long count, int* ids);
    void CheckFilteringIDLongLong(float* alpha, ArrayAndIndex_cls* pairs, bool* list, long long count,
                                  long long* ids);
    void CheckDistance(float* alpha, ArrayAndIndex_cls* pairs, long long count);

    long long mListNum = 0;
    bool mbValid = false;
    int mFilteringType = 0;
    int mIndexType = 0;
    int mDistanceType = 0;
    wxString mStrFiltering;
    float mCrit = 10.0f;

private:
    template <class ID>
    void CheckByID(float* alpha, ArrayAndIndex_cls* pairs, bool* list, long long count, ID* ids);
    void Apply(float& alpha, bool listed) const;
};

class ThreadParticleFilteringDistance_cls : public RangeJob_cls {
public:
    void SetParameters(float* alpha, ArrayAndIndex_cls* pairs, int filteringType, int distanceType,
                       float criticalDistance);
    void DummyEntry() override;

private:
    float* mpAlpha = nullptr;
    ArrayAndIndex_cls* mpPairs = nullptr;
    int mFilteringType = 0;
    int mDistanceType = 0;
    float mCrit = 0.0f;
};
