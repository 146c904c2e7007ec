/*
 * Multiplies each particle's size multiplier or alpha by a factor read from a colour curve. The
 * attribute stores the target type, the target attribute, the input (dependency), the curve index
 * and the channel, and its panel copy writes back through the source. The executor samples the
 * chosen curve into a lookup table and picks the input arrays. Each range job remaps its input
 * through the curve's Range into a table entry. GetCurveIndex is shared by the table row's
 * size-curve function and the executor, so both read the same clamped index.
 */
#include "MODIFIER/clsModifyParticleSize.h"

#include <algorithm>
#include <cmath>

#include "MODIFIER/clsParticleJobs.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SIMDATA/clsParticleForRender.h"

namespace {

const char* const GstrParticleSizeTag = "VIEW3D::PROPERTY_DATAPROC";

}  // namespace

ModifyParticleSize_cls::ModifyParticleSize_cls(wxString name, wxString owner)
    : ModifierBase_cls("ModifyParticleSize_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    mCConfList.Add(&mCTargetType, "TargetType=", "0", GstrParticleSizeTag);
    mCConfList.Add(&mCTargetAttrib, "TargetAttrib=", "0", GstrParticleSizeTag);
    mCConfList.Add(&mCDependType, "DependType=", "3", GstrParticleSizeTag);
    mCConfList.Add(&mCColorCurveIndex, "ColorCurveIndex=", "0", GstrParticleSizeTag);
    mCConfList.Add(&mCChannelType, "ChannelType=", "3", GstrParticleSizeTag);
}

void ModifyParticleSize_cls::SyncFromBuffer(ModifyParticleSizeBuffer_cls* copy, SceneObj_cls* owner)
{
    // The write-back is carried out by the copy's WriteCopyBack on this source and owner.
    copy->WriteCopyBack(*this, owner);
}

int ModifyParticleSize_cls::GetCurveIndex(AttributeClone_cls* clone)
{
    // The panel offers 0..8; a project text may hold anything.
    return (int)std::clamp<long long>(clone ? clone->GetItemINT("ColorCurveIndex=", 0) : 0, 0, 8);
}

ModifyParticleSizeBuffer_cls::ModifyParticleSizeBuffer_cls(ModifyParticleSize_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCTargetType, "TargetType=", "0", "");
    mCConfList.Add(&mCTargetAttrib, "TargetAttrib=", "0", "");
    mCConfList.Add(&mCDependType, "DependType=", "3", "");
    mCConfList.Add(&mCColorCurveIndex, "ColorCurveIndex=", "0", "");
    mCConfList.Add(&mCChannelType, "ChannelType=", "3", "");
}

void ModifyParticleSizeBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}

ModifyParticleSizeExec_cls::ModifyParticleSizeExec_cls(AttributeClone_cls* clone)
{
    // Every entry starts at 1, the factor that leaves a particle unchanged.
    std::fill(mTable, mTable + TABLE, 1.0f);
    if (!clone) return;
    mbValid = clone->GetItemINT("Validity=", 0) != 0;
    // TargetType 0 becomes -1, meaning every type. The other items are clamped, so a project value
    // out of range is pulled to the nearest bound rather than indexing outside the arrays.
    mTargetType = (int)std::clamp<long long>(clone->GetItemINT("TargetType=", 0), 0, 1000) - 1;
    mTarget = (int)std::clamp<long long>(clone->GetItemINT("TargetAttrib=", 0), 0, 1000);
    mDepend = (int)std::clamp<long long>(clone->GetItemINT("DependType=", 3), -1, 1000);
    mCurveIndex = ModifyParticleSize_cls::GetCurveIndex(clone);
    // Channels 0 to 3 pick one RGBA component. Channel 4 is a weighted brightness of RGB times A,
    // and channel 5 is the largest of R, G and B times A.
    mChannel = (int)std::clamp<long long>(clone->GetItemINT("ChannelType=", 3), 0, 5);
}

bool ModifyParticleSizeExec_cls::FillTable(ViewerClone_cls* viewer, double nt, std::vector<double>& range)
{
    // The curve is the viewer's ColorCurve_cls attribute at the clamped index. Without a viewer or
    // such a curve the table is not filled and Execute does nothing.
    AttributeClone_cls* curveClone = viewer ? viewer->GetPCAttribCloneFromAttribName("ColorCurve_cls", mCurveIndex)
                                            : nullptr;
    if (!curveClone) return false;
    const wxString name = curveClone->GetStrName();
    ParamGroup_cls* curve = viewer->GetPCParamGroup(name, wxString());
    ParamGroup_cls* rangeGroup = viewer->GetPCParamGroup(name, "Range");
    if (!curve) return false;
    // Without a Range group the inputs are mapped from [0, 1], and a short range reads its missing
    // bound as 0.
    range = rangeGroup ? rangeGroup->GetVInterpolatedValue(nt, true, nullptr, false) : std::vector<double>{0.0, 1.0};
    range.resize(2, 0.0);
    for (int i = 0; i < TABLE; i++) {
        // Entry i samples the curve at i/1024.
        std::vector<float> c = curve->GetVInterpolatedValue((float)i * 0.0009765625f, true, nullptr, false);
        // A curve of fewer channels reads the missing ones as 1: no change by them.
        c.resize(4, 1.0f);
        const float R = c[0], G = c[1], B = c[2], A = c[3];
        switch (mChannel) {
        case 4: mTable[i] = (float)((0.298912 * R + 0.586611 * G + 0.114478 * B) * A); break;
        case 5: mTable[i] = std::max(R, std::max(G, B)) * A; break;
        default: mTable[i] = c[(size_t)mChannel]; break;
        }
    }
    return true;
}

void ModifyParticleSizeExec_cls::Execute(ViewerClone_cls* viewer, ParticleForRender_cls* data, double other,
                                         double nt, bool fewer)
{
    // alpha is always required because zero-alpha particles are skipped. The size multiplier is
    // required only when the target is not alpha, that is, when TargetAttrib is not 1.
    if (!mbValid || !data || data->mNumParticle <= 0) return;
    float* alpha = data->mpAlpha;
    float* sizeMod = data->mpSizeMod;
    if (!alpha || (mTarget != 1 && !sizeMod)) return;
    int* id = nullptr;
    long long* idLongLong = nullptr;
    float* value = nullptr;
    float (*xyz)[3] = nullptr;
    // The inputs are 0 the index, 1 the size, 2 the ID, 3 to 5 value channel mDepend-3, and 6 to 8
    // coordinate axis mDepend-6. Any other value does nothing. A missing size or value array stops
    // here, while a missing xyz is caught in ProcessByX.
    switch (mDepend) {
    case 0: break;
    case 1: value = data->mpSize; if (!value) return; break;
    case 2:
        // IDs made up from the index when the data have none read as the index.
        if (!data->mbIDFromIndex) {
            id = data->mpID;
            idLongLong = data->mpIDLongLong;
        }
        break;
    case 3:
    case 4:
    case 5: value = data->mpValue[mDepend - 3]; if (!value) return; break;
    case 6:
    case 7:
    case 8: xyz = data->mpXYZ; break;
    default: return;
    }
    std::vector<double> range;
    if (!FillTable(viewer, nt, range)) return;
    // range is passed by value, so each job keeps its own copy, while mTable is shared by pointer.
    RunParticleJobs<ThreadModifyParticleSize_cls>(data->mNumParticle, fewer, [&](ThreadModifyParticleSize_cls& job) {
        job.SetParameters(mDepend, id, idLongLong, xyz, value, alpha, sizeMod, data->mpType, other, mTargetType,
                          mTarget, mTable, range);
    });
}

void ThreadModifyParticleSize_cls::SetParameters(int depend, int* id, long long* idLongLong, float (*xyz)[3],
                                                 float* value, float* alpha, float* sizeMultiplier,
                                                 unsigned char* type, double time, int targetType, int target,
                                                 float* table, std::vector<double> range)
{
    mDepend = depend;
    mpID = id;
    mpIDLongLong = idLongLong;
    mpXYZ = xyz;
    mpValue = value;
    mpAlpha = alpha;
    mpSizeMod = sizeMultiplier;
    mpType = type;
    mdTime = time;
    mTargetType = targetType;
    mTarget = target;
    mpTable = table;
    mRange = std::move(range);
    // A range shorter than two values gets its missing entries as 0.
    mRange.resize(2, 0.0);
}

void ThreadModifyParticleSize_cls::DummyEntry()
{
    switch (mDepend) {
    case 0: ProcessByIndex(); break;
    case 1:
    case 3:
    case 4:
    case 5: ProcessByValue(); break;
    case 2: ProcessByID(); break;
    case 6:
    case 7:
    case 8: ProcessByX(mDepend - 6); break;
    default: break;
    }
}

double ThreadModifyParticleSize_cls::GetRemapX(double span, double min, double x)
{
    return (x - min) / span;
}

template <class Value>
void ThreadModifyParticleSize_cls::Process(Value value)
{
    double span = mRange[1] - mRange[0];
    // A zero span is replaced by 1 to avoid a division by zero, which turns the remap into a plain
    // shift by min.
    if (span == 0.0) span = 1.0;
    const double min = mRange[0];
    float* target = mTarget == 1 ? mpAlpha : mpSizeMod;
    if (!target || !mpAlpha) return;
    for (int i = mIni; i < mFin; i++) {
        // With a type filter but no type array, every particle is skipped.
        if (mTargetType != -1 && (!mpType || mpType[i] != mTargetType)) continue;
        if (mpAlpha[i] == 0.0f) continue;
        const float x = (float)GetRemapX(span, min, value(i));
        int entry;
        // Example with range [10, 20]: a value of 15 gives x = 0.5 and entry 511, a value of 25
        // gives entry 1023, and a value of 5 gives entry 0.
        if (x < 0.0f) entry = 0;
        else if (x > 1.0f) entry = 1023;
        else if (x == x) entry = (int)(x * 1023.0f);
        else entry = 0;  // not a number: the first entry
        target[i] *= mpTable[entry];
    }
}

void ThreadModifyParticleSize_cls::ProcessByIndex()
{
    Process([](int i) { return (double)(float)i; });
}

void ThreadModifyParticleSize_cls::ProcessByValue()
{
    if (!mpValue) return;
    Process([this](int i) { return (double)mpValue[i]; });
}

void ThreadModifyParticleSize_cls::ProcessByID()
{
    // The long long IDs are preferred over the int ones, and both pass through float like the
    // index. With neither array, including when IDs come from the index, the index is used.
    if (mpIDLongLong) Process([this](int i) { return (double)(float)mpIDLongLong[i]; });
    else if (mpID) Process([this](int i) { return (double)(float)mpID[i]; });
    else ProcessByIndex();
}

void ThreadModifyParticleSize_cls::ProcessByX(int axis)
{
    // The axis is checked against 0 to 2 before the coordinates are read.
    if (!mpXYZ || axis < 0 || axis > 2) return;
    Process([this, axis](int i) { return (double)mpXYZ[i][axis]; });
}
