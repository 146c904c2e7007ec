// Scales the size multiplier or the filter alpha of every particle by a factor read from one of
// the viewer's colour curves, at a place chosen by a per-particle quantity (index, size, ID,
// a stored value or a coordinate) mapped into [0, 1] by the curve's "Range".
#pragma once
#include <wx/string.h>

#include <vector>

#include "CORE/clsRangeJob.h"
#include "MODIFIER/clsModifierBase.h"

class AttributeClone_cls;
class ModifyParticleSizeBuffer_cls;
class MultiInputPanel_cls;
class ParticleForRender_cls;
class SceneObj_cls;
class ViewerClone_cls;

class ModifyParticleSize_cls : public ModifierBase_cls {
public:
    ModifyParticleSize_cls(wxString name, wxString owner);
    void SyncFromBuffer(ModifyParticleSizeBuffer_cls* copy, SceneObj_cls* owner);
    // "ColorCurveIndex=" of a snapshot as the preparation's curve tables read it: 0..8.
    static int GetCurveIndex(AttributeClone_cls* clone);

    ConfItemUINT_cls mCTargetType;     // "TargetType=": 0 all, k the type k - 1
    ConfItemUINT_cls mCTargetAttrib;   // "TargetAttrib=": 0 size multiplier, 1 filter alpha
    ConfItemUINT_cls mCDependType;     // "DependType=": index, size, ID, Value0..2, x, y, z
    ConfItemINT_cls mCColorCurveIndex; // "ColorCurveIndex="
    ConfItemUINT_cls mCChannelType;    // "ChannelType=": R, G, B, A, luminance, brightness
};

class ModifyParticleSizeBuffer_cls : public ModifierBase_cls {
public:
    explicit ModifyParticleSizeBuffer_cls(ModifyParticleSize_cls* source);

    void SyncFromSrc();
    void ForceSrcToSyncBuffer(SceneObj_cls* owner) { mpCSource->SyncFromBuffer(this, owner); }

    ModifyParticleSize_cls* mpCSource;  // not owned
    ConfItemUINT_cls mCTargetType;
    ConfItemUINT_cls mCTargetAttrib;
    ConfItemUINT_cls mCDependType;
    ConfItemINT_cls mCColorCurveIndex;
    ConfItemUINT_cls mCChannelType;
    int miRowWarning = -1;
    MultiInputPanel_cls* mpCPanel = nullptr;  // not owned
};

class ModifyParticleSizeExec_cls {
public:
    enum { TABLE = 1024 };
    explicit ModifyParticleSizeExec_cls(AttributeClone_cls* clone);
    // other: a time value of the preparation handed to the workers unread; nt: where the
    // curve's "Range" is read.
    void Execute(ViewerClone_cls* viewer, ParticleForRender_cls* data, double other, double nt, bool fewer);
    // Builds the factor table from the viewer's curves; false when the curve is missing.
    bool FillTable(ViewerClone_cls* viewer, double nt, std::vector<double>& range);

    bool mbValid = false;
    int mTargetType = -1;
    int mTarget = 0;
    int mDepend = 3;
    int mCurveIndex = 0;
    int mChannel = 3;
    float mTable[TABLE];
};

class ThreadModifyParticleSize_cls : public RangeJob_cls {
public:
    void SetParameters(int depend, int* id, long long* idLongLong, float (*xyz)[3], float* value, float* alpha,
                       float* sizeMultiplier, unsigned char* type, double time, int targetType, int target,
                       float* table, std::vector<double> range);
    void DummyEntry() override;
    void ProcessByIndex();
    void ProcessByValue();
    void ProcessByID();
    void ProcessByX(int axis);
    static double GetRemapX(double span, double min, double x);

private:
    template <class Value>
    void Process(Value value);

    int* mpID = nullptr;
    long long* mpIDLongLong = nullptr;
    float* mpValue = nullptr;
    float (*mpXYZ)[3] = nullptr;
    float* mpAlpha = nullptr;
    float* mpSizeMod = nullptr;
    unsigned char* mpType = nullptr;
    double mdTime = 0.0;
    std::vector<double> mRange;
    float* mpTable = nullptr;
    int mTargetType = -1;
    int mTarget = 0;
    int mDepend = 0;
};
