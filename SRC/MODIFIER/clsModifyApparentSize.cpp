/*
 * Keeps particles inside a minimum and maximum apparent size in three layers. The stored attribute
 * holds the flags, the powers, the target type and a two-value "Parameters" group. Its panel copy
 * mirrors that group into two float items and writes back through the source. The executor
 * snapshots a clone at time t and hands the same settings to range jobs over the frame's particle
 * arrays. GetStrProcCounterClone turns those settings into the render-data key, so a change to any
 * of them yields a new key.
 */
#include "MODIFIER/clsModifyApparentSize.h"

#include <cmath>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "MODIFIER/clsParticleJobs.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttributeClone.h"

namespace {

const char* const GstrTag = "VIEW3D::PROPERTY_DATAPROC";

}  // namespace

ModifyApparentSize_cls::ModifyApparentSize_cls(wxString name, wxString owner)
    : ModifierBase_cls("ModifyApparentSize_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    mCConfList.Add(&mCLimitApparentMin, "LimitApparentMin=", "1", GstrTag);
    mCConfList.Add(&mCModifyAlphaMin, "ModifyAlphaMin=", "1", GstrTag);
    mCConfList.Add(&mCPowerAlphaMin, "PowerAlphaMin=", "2", GstrTag);
    mCConfList.Add(&mCLimitApparentMax, "LimitApparentMax=", "0", GstrTag);
    mCConfList.Add(&mCModifyAlphaMax, "ModifyAlphaMax=", "0", GstrTag);
    mCConfList.Add(&mCPowerAlphaMax, "PowerAlphaMax=", "3", GstrTag);
    mCConfList.Add(&mCTargetType, "TargetType=", "0", GstrTag);
    InitializeAndPushParam(GetPCNewParamGroup("Parameters", "Min", "Max", ""), 0.001, 0.01, 0);
}

wxString ModifyApparentSize_cls::GetStrProcCounterClone(AttributeClone_cls* clone, double t)
{
    // The key is empty when there is no clone or Validity= is missing or false. Otherwise it is
    // the group's values at t followed by the seven settings with no separators. With the
    // constructor's defaults the settings part is "1120003".
    if (!clone) return wxString();
    ConfItem_cls* validity = clone->GetPCItem("Validity=");
    if (!validity || !validity->GetBodyBOOL()) return wxString();
    wxString s;
    if (ParamGroup_cls* g = clone->GetPCParamGroup("Parameters")) s << g->GetStrValues(t, true);
    s << wxString::Format("%d", (int)(clone->GetItemINT("LimitApparentMin=", 0) != 0))
      << wxString::Format("%d", (int)(clone->GetItemINT("ModifyAlphaMin=", 0) != 0))
      << wxString::Format("%lld", clone->GetItemINT("PowerAlphaMin=", 0))
      << wxString::Format("%lld", clone->GetItemINT("TargetType=", 0))
      << wxString::Format("%d", (int)(clone->GetItemINT("LimitApparentMax=", 0) != 0))
      << wxString::Format("%d", (int)(clone->GetItemINT("ModifyAlphaMax=", 0) != 0))
      << wxString::Format("%lld", clone->GetItemINT("PowerAlphaMax=", 0));
    return s;
}

void ModifyApparentSize_cls::SyncFromBuffer(ModifyApparentSizeBuffer_cls* copy, SceneObj_cls* owner)
{
    // The write-back is carried out by the copy's WriteCopyBack on this source and owner.
    copy->WriteCopyBack(*this, owner);
}

ModifyApparentSizeBuffer_cls::ModifyApparentSizeBuffer_cls(ModifyApparentSize_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCLimitApparentMin, "LimitApparentMin=", "0", "");
    mCConfList.Add(&mCModifyAlphaMin, "ModifyAlphaMin=", "0", "");
    mCConfList.Add(&mCPowerAlphaMin, "PowerAlphaMin=", "2", "");
    mCConfList.Add(&mCTargetType, "TargetType=", "0", "");
    mCConfList.Add(&mCLimitApparentMax, "LimitApparentMax=", "0", "");
    mCConfList.Add(&mCModifyAlphaMax, "ModifyAlphaMax=", "0", "");
    mCConfList.Add(&mCPowerAlphaMax, "PowerAlphaMax=", "3", "");
    mCConfList.Add(&mCMinApparent, "MinApparent=", "0.001", "");
    mCConfList.Add(&mCMaxApparent, "MaxApparent=", "0.01", "");
    AddMirror("Parameters", {&mCMinApparent, &mCMaxApparent});
}

void ModifyApparentSizeBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}

ModifyApparentSizeExec_cls::ModifyApparentSizeExec_cls(AttributeClone_cls* clone, double t)
{
    if (!clone) return;
    mbValid = clone->GetItemINT("Validity=", 0) != 0;
    // The stored TargetType 0 becomes -1, meaning every type, and a stored 3 selects type 2.
    mTargetType = (int)clone->GetItemINT("TargetType=", 0) - 1;
    if (ParamGroup_cls* g = clone->GetPCParamGroup("Parameters")) {
        std::vector<double> v = g->GetVInterpolatedValue(t, true, nullptr, false);
        // A group with fewer than two values reads the missing ones as 0.
        v.resize(2, 0.0);
        mMin = (float)v[0];
        mMax = (float)v[1];
    }
    // These fallbacks match the attribute constructor's defaults and apply only when an item is
    // absent from the clone.
    mbLimitMin = clone->GetItemINT("LimitApparentMin=", 1) != 0;
    mbModifyAlphaMin = clone->GetItemINT("ModifyAlphaMin=", 1) != 0;
    mPowerMin = (int)clone->GetItemINT("PowerAlphaMin=", 2);
    mPowerMax = (int)clone->GetItemINT("PowerAlphaMax=", 3);
    mbLimitMax = clone->GetItemINT("LimitApparentMax=", 0) != 0;
    mbModifyAlphaMax = clone->GetItemINT("ModifyAlphaMax=", 0) != 0;
}

void ModifyApparentSizeExec_cls::Execute(float* alpha, float* size, float* sizeMultiplier, unsigned char* type,
                                         ArrayAndIndex_cls* pairs, int sortType, long long count, bool fewer)
{
    // Nothing changes when the modifier is off or any array is missing.
    if (!mbValid || !alpha || !size || !sizeMultiplier || !type || !pairs) return;
    // Each job gets the full parameter set, and its index range comes from its own mIni and mFin.
    RunParticleJobs<ThreadModifyApparentSize_cls>(count, fewer, [&](ThreadModifyApparentSize_cls& job) {
        job.SetParameters(alpha, size, sizeMultiplier, type, pairs, sortType, mTargetType, mMin, mPowerMin,
                          mbLimitMin, mbModifyAlphaMin, mMax, mPowerMax, mbLimitMax, mbModifyAlphaMax);
    });
}

void ThreadModifyApparentSize_cls::SetParameters(float* alpha, float* size, float* sizeMultiplier,
                                                 unsigned char* type, ArrayAndIndex_cls* pairs, int sortType,
                                                 int targetType, float min, int powerMin, bool limitMin,
                                                 bool modifyAlphaMin, float max, int powerMax, bool limitMax,
                                                 bool modifyAlphaMax)
{
    mpAlpha = alpha;
    mpSize = size;
    mpSizeMod = sizeMultiplier;
    mpType = type;
    mpPairs = pairs;
    mSortType = sortType;
    mTargetType = targetType;
    mMin = min;
    mPowerMin = powerMin;
    mbLimitMin = limitMin;
    mbModifyAlphaMin = modifyAlphaMin;
    mMax = max;
    mPowerMax = powerMax;
    mbLimitMax = limitMax;
    mbModifyAlphaMax = modifyAlphaMax;
}

void ThreadModifyApparentSize_cls::DummyEntry()
{
    // The minimum pass runs before the maximum. When the limits cross, for example min 0.02 and
    // max 0.01, a particle first raised to 0.02 is then found at r = 0.5 and shrunk back to 0.01,
    // so the maximum wins.
    if (mbLimitMin) ProcessMin();
    if (mbLimitMax) ProcessMax();
}

void ThreadModifyApparentSize_cls::ProcessMin()
{
    Process(mMin, mPowerMin, mbModifyAlphaMin, true);
}

void ThreadModifyApparentSize_cls::ProcessMax()
{
    Process(mMax, mPowerMax, mbModifyAlphaMax, false);
}

void ThreadModifyApparentSize_cls::Process(float limit, int power, bool modifyAlpha, bool lower)
{
    // Depth and distance keys of the far-first kinds are stored negated.
    float sign;
    // Sort kinds 2 and 4 store positive keys, and kinds 1, 3 and 7 store them negated, which sign
    // undoes. Any other sort kind leaves the arrays untouched.
    if (mSortType == 1 || mSortType == 3 || mSortType == 7) sign = -1.0f;
    else if (mSortType == 2 || mSortType == 4) sign = 1.0f;
    else return;
    // A power outside 0 to 3 with the alpha change on skips the whole pass, so sizes are not
    // changed either.
    if (modifyAlpha && (power < 0 || power > 3)) return;
    for (int i = mIni; i < mFin; i++) {
        if (mTargetType != -1 && mpType[i] != mTargetType) continue;
        // Particles with zero alpha are left as they are, and a zero key would divide by zero.
        if (mpAlpha[i] == 0.0f) continue;
        const float k = mpPairs[i].mfKey;
        if (k == 0.0f) continue;
        const float A = sign * (mpSize[i] * mpSizeMod[i]) / k;
        // A particle of no apparent size (size 0, behind the camera, not a number) has no ratio
        // to a limit: scaling it would give an infinite or negative size.
        if (!(A > 0.0f) || !std::isfinite(A)) continue;
        const float r = limit / A;
        // Example with sort 2, size 0.02, multiplier 1, key 40 and min 0.001: A = 0.0005 and r =
        // 2, so the multiplier becomes 2. At key 10, A = 0.002 and r = 0.5 fails the lower test.
        if (lower ? !(r >= 1.0f) : !(r <= 1.0f)) continue;
        mpSizeMod[i] *= r;
        if (!modifyAlpha) continue;
        // The alpha is replaced, not multiplied, by (A/limit) to the power 0.5, 1, 1.5 or 2. With
        // r = 2 and power 2 it becomes 1/(2·√2) ≈ 0.354. For the maximum pass r ≤ 1, so the value
        // set is at least 1.
        switch (power) {
        case 0: mpAlpha[i] = 1.0f / std::sqrt(r); break;
        case 1: mpAlpha[i] = 1.0f / r; break;
        case 2: mpAlpha[i] = (float)((1.0 / (double)r) / std::sqrt((double)r)); break;
        default: mpAlpha[i] = (float)((1.0 / (double)r) / (double)r); break;
        }
    }
}
