// Keeps particles between a minimum and a maximum apparent size (drawn size over depth or
// distance from the camera): a particle at or below the minimum gets its size multiplier raised
// to reach it, one at or above the maximum is shrunk to it, and its alpha can be set to
// (apparent size / limit) raised to a chosen power. It needs the depth keys of the frame's sort,
// so it works only with the depth and distance sort kinds.
#pragma once
#include <wx/string.h>

#include "CORE/clsRangeJob.h"
#include "MODIFIER/clsModifierBase.h"

class ArrayAndIndex_cls;
class AttributeClone_cls;
class ModifyApparentSizeBuffer_cls;
class MultiInputPanel_cls;
class SceneObj_cls;

class ModifyApparentSize_cls : public ModifierBase_cls {
public:
    ModifyApparentSize_cls(wxString name, wxString owner);

    // The change signature of a snapshot at t: empty when it is off.
    static wxString GetStrProcCounterClone(AttributeClone_cls* clone, double t);
    void SyncFromBuffer(ModifyApparentSizeBuffer_cls* copy, SceneObj_cls* owner);

    ConfItemUINT_cls mCPowerAlphaMax;     // "PowerAlphaMax=": 0..3 for the powers 0.5, 1, 1.5, 2
    ConfItemUINT_cls mCPowerAlphaMin;     // "PowerAlphaMin="
    ConfItemUINT_cls mCTargetType;        // "TargetType=": 0 all, n the type n - 1
    ConfItemBOOL_cls mCLimitApparentMax;  // "LimitApparentMax="
    ConfItemBOOL_cls mCLimitApparentMin;  // "LimitApparentMin="
    ConfItemBOOL_cls mCModifyAlphaMax;    // "ModifyAlphaMax="
    ConfItemBOOL_cls mCModifyAlphaMin;    // "ModifyAlphaMin="
};

class ModifyApparentSizeBuffer_cls : public ModifierBase_cls {
public:
    explicit ModifyApparentSizeBuffer_cls(ModifyApparentSize_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    ModifyApparentSize_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCPowerAlphaMax;
    ConfItemUINT_cls mCPowerAlphaMin;
    ConfItemUINT_cls mCTargetType;
    ConfItemBOOL_cls mCLimitApparentMax;
    ConfItemBOOL_cls mCLimitApparentMin;
    ConfItemBOOL_cls mCModifyAlphaMax;
    ConfItemBOOL_cls mCModifyAlphaMin;
    ConfItemFLOAT_cls mCMinApparent;  // "MinApparent=": the group's "Min"
    ConfItemFLOAT_cls mCMaxApparent;  // "MaxApparent=": the group's "Max"
    int miRowWarning = -1;
    MultiInputPanel_cls* mpCPanel = nullptr;  // not owned
};

class ModifyApparentSizeExec_cls : public ThreadCommon_cls {
public:
    ModifyApparentSizeExec_cls(AttributeClone_cls* clone, double t);
    void Execute(float* alpha, float* size, float* sizeMultiplier, unsigned char* type, ArrayAndIndex_cls* pairs,
                 int sortType, long long count, bool fewer);

    bool mbValid = false;
    int mTargetType = -1;
    float mMin = 0.001f;
    float mMax = 0.01f;
    int mPowerMax = 3;
    int mPowerMin = 2;
    bool mbLimitMax = false;
    bool mbModifyAlphaMax = false;
    bool mbLimitMin = true;
    bool mbModifyAlphaMin = true;
};

class ThreadModifyApparentSize_cls : public RangeJob_cls {
public:
    void SetParameters(float* alpha, float* size, float* sizeMultiplier, unsigned char* type,
                       ArrayAndIndex_cls* pairs, int sortType, int targetType, float min, int powerMin,
                       bool limitMin, bool modifyAlphaMin, float max, int powerMax, bool limitMax,
                       bool modifyAlphaMax);
    void ProcessMin();
    void ProcessMax();
    void DummyEntry() override;

private:
    void Process(float limit, int power, bool modifyAlpha, bool lower);

    float* mpAlpha = nullptr;
    float* mpSize = nullptr;
    float* mpSizeMod = nullptr;
    unsigned char* mpType = nullptr;
    ArrayAndIndex_cls* mpPairs = nullptr;
    int mSortType = 0;
    float mMin = 0.0f;
    float mMax = 0.0f;
    int mPowerMin = 0;
    int mPowerMax = 0;
    int mTargetType = -1;
    bool mbLimitMin = false;
    bool mbModifyAlphaMin = false;
    bool mbLimitMax = false;
    bool mbModifyAlphaMax = false;
};
