/*
 * Filters particles by an index list, an ID list or a distance. The executor reads its settings
 * from an attribute snapshot at t. CheckFiltering then either builds a bool list from the
 * "FilteringString=" blocks and passes each particle's index or ID through Apply, or hands
 * distance filtering to ThreadParticleFilteringDistance_cls jobs. Type 0 hides what is not
 * selected, types 1 and 3 hide what is selected, and type 2 shows selected particles again. The
 * list from GetNewPbFilterList belongs to the caller, who frees it with delete[].
 */
#include "MODIFIER/clsParticleFiltering.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsParser.h"
#include "MODIFIER/clsParticleJobs.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SIMDATA/clsParticleForRender.h"
#include "TIME/clsTimeCtrl.h"

namespace {

const char* const GstrFilteringTag = "VIEW3D::PROPERTY_DATAPROC";

struct FilteringBlock {
    long long start, step, end;
};

// Only a whole base-10 number after trimming is accepted; empty or partly numeric text fails.
bool ReadNumber(const wxString& text, long long& out)
{
    wxString s = text;
    s.Trim(true);
    s.Trim(false);
    return !s.empty() && s.ToLongLong(&out, 10);
}

// The blocks of a list; a block whose start, end or step is not a whole number is left out, so
// that nothing read for another block stands in for it.
std::vector<FilteringBlock> ParseFilteringBlocks(wxString text)
{
    ParserNumeric_cls parser;
    std::vector<FilteringBlock> blocks;
    while (!text.empty()) {
        const wxString block = parser.GetStringBlock(&text);
        FilteringBlock b;
        if (!ReadNumber(parser.GetStrIni(block), b.start)) continue;
        const wxString fin = parser.GetStrFin(block);
        // An end of "-" makes a single-index block: start 5 gives 5..5.
        if (fin == "-") b.end = b.start;
        else if (!ReadNumber(fin, b.end)) continue;
        if (!ReadNumber(parser.GetStrInc(block), b.step)) continue;
        blocks.push_back(b);
    }
    return blocks;
}

}  // namespace

ParticleFiltering_cls::ParticleFiltering_cls(wxString name, wxString owner)
    : ModifierBase_cls("ParticleFiltering_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    mCConfList.Add(&mCFilteringType, "FilteringType=", "0", GstrFilteringTag);
    mCConfList.Add(&mCDistanceType, "DistanceType=", "0", GstrFilteringTag);
    mCConfList.Add(&mCIndexType, "IndexType=", "0", "VIEW3D");
    mCConfList.Add(&mCFilteringString, "FilteringString=", "0", "VIEW3D");
    mCConfList.Add(&mCCritDistance, "CritDistance=", "30", "VIEW3D");
    // The "Distance" group is what the executor interpolates at t for the critical distance.
    AddOneDimParam("Distance", "Crit", 10);
}

void ParticleFiltering_cls::SyncFromBuffer(ParticleFilteringBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

ParticleFilteringBuffer_cls::ParticleFilteringBuffer_cls(ParticleFiltering_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCFilteringType, "FilteringType=", "0", "");
    mCConfList.Add(&mCDistanceType, "DistanceType=", "0", "");
    mCConfList.Add(&mCIndexType, "IndexType=", "0", "");
    mCConfList.Add(&mCFilteringString, "FilteringString=", "0", "");
    // The group's mirror, bound to the panel only: listed, it would write the group's value
    // into the stored text copy at every write-back, an undo step nobody asked for.
    mCCritDistance.mstrKey = "CritDistance=";
    mCCritDistance.SetBodyFromData("30");
    AddMirror("Distance", {&mCCritDistance});
}

void ParticleFilteringBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}

ParticleFilteringExec_cls::ParticleFilteringExec_cls(AttributeClone_cls* clone, double t)
{
    if (!clone) return;
    // Integer settings are clamped to -1..1000; a missing item reads as 0.
    auto integer = [clone](const char* key) {
        ConfItem_cls* item = clone->GetPCItem(key);
        return item ? (int)std::clamp<long long>(item->GetBodyINT(), -1, 1000) : 0;
    };
    if (ConfItem_cls* item = clone->GetPCItem("Validity=")) mbValid = item->GetBodyBOOL();
    mFilteringType = integer("FilteringType=");
    mDistanceType = integer("DistanceType=");
    mIndexType = integer("IndexType=");
    if (ConfItem_cls* item = clone->GetPCItem("FilteringString=")) mStrFiltering = item->GetBodySTR();
    if (ParamGroup_cls* g = clone->GetPCParamGroup("Distance")) {
        const std::vector<double> v = g->GetVInterpolatedValue(t, true, nullptr, false);
        // An empty group leaves mCrit as initialised.
        if (!v.empty()) mCrit = (float)v[0];
    }
}

bool* ParticleFilteringExec_cls::GetNewPbFilterList(int count)
{
    // An empty string gives a one-entry false list with mListNum 0, so every lookup counts as
    // unlisted.
    if (mStrFiltering.empty()) {
        mListNum = 0;
        return new bool[1]();
    }
    const std::vector<FilteringBlock> blocks = ParseFilteringBlocks(mStrFiltering);
    // M becomes one past the largest end, capped at MAX_LIST + 1; blocks 0-9 and 20-29 give M =
    // 30.
    long long M = 0;
    for (const FilteringBlock& b : blocks)
        if (b.end >= M) M = b.end >= MAX_LIST ? MAX_LIST + 1 : b.end + 1;
    // By index the list needs no more entries than particles (M 30 with 12 particles gives L 12);
    // by ID it keeps M. An L above MAX_LIST returns null, which CheckFiltering treats as no
    // filtering.
    const long long L = mIndexType == 0 ? std::min<long long>(M, std::max(count, 0)) : M;
    if (L > MAX_LIST) return nullptr;
    bool* list = new bool[(size_t)L + 1]();
    for (const FilteringBlock& b : blocks) {
        // Each block is clamped to [0, L-1] and a step below 1 counts as 1; start 2, end 10, step
        // 4 with L 8 marks 2 and 6.
        const long long S = std::max(b.start, 0LL);
        const long long E = std::min(b.end, L - 1);
        const long long P = b.step < 1 ? 1 : b.step;
        for (long long i = S; i <= E; i += P) {
            list[i] = true;
            // Ends the walk once the next step would pass E.
            if (E - i < P) break;
        }
    }
    mListNum = L;
    return list;
}

void ParticleFilteringExec_cls::Apply(float& alpha, bool listed) const
{
    // Types 0 and 1 multiply by zero, types 2 and 3 assign; unknown types leave alpha alone.
    switch (mFilteringType) {
    case 0: if (!listed) alpha *= 0.0f; break;
    case 1: if (listed) alpha *= 0.0f; break;
    case 2: if (listed) alpha = 1.0f; break;
    case 3: if (listed) alpha = 0.0f; break;
    default: break;
    }
}

void ParticleFilteringExec_cls::CheckFiltering(float* alpha, ArrayAndIndex_cls* pairs, ParticleForRender_cls* data)
{
    if (!mbValid || !alpha || !pairs || !data) return;
    const long long n = data->mNumParticle;
    if (n <= 0) return;
    // Distance filtering uses the pairs' keys and needs no list.
    if (mIndexType == 2) {
        CheckDistance(alpha, pairs, n);
        return;
    }
    if (mIndexType != 0 && mIndexType != 1) return;
    // IDs the preparation made up from the index are no IDs: filtering by them would pick by
    // index under another name.
    if (mIndexType == 1 && (data->mbIDFromIndex || (!data->mpID && !data->mpIDLongLong))) return;
    // The count handed to the list builder is capped at the int range.
    bool* list = GetNewPbFilterList((int)std::min<long long>(n, 0x7fffffff));
    if (!list) return;
    if (mIndexType == 0) {
        for (long long k = 0; k < n; k++) {
            // Particles are visited in pairs order, and indexes outside 0..n-1 are skipped.
            const long long i = pairs[k].mIndex;
            if (i < 0 || i >= n) continue;
            // i < mListNum keeps the lookup inside the list; with mListNum 0 every particle counts
            // as unlisted.
            Apply(alpha[i], i < mListNum && list[i]);
        }
    } else if (data->mpIDLongLong) {
        CheckFilteringIDLongLong(alpha, pairs, list, n, data->mpIDLongLong);
    } else {
        CheckFilteringID(alpha, pairs, list, n, data->mpID);
    }
    delete[] list;
}

template <class ID>
void ParticleFilteringExec_cls::CheckByID(float* alpha, ArrayAndIndex_cls* pairs, bool* list, long long count, ID* ids)
{
    if (!alpha || !pairs || !list || !ids) return;
    for (long long k = 0; k < count; k++) {
        const long long i = pairs[k].mIndex;
        if (i < 0 || i >= count) continue;
        // IDs are widened to long long. A negative ID, or one at or past mListNum, counts as
        // unlisted, so ID 40 with a list 0-29 is unlisted.
        const long long id = (long long)ids[i];
        Apply(alpha[i], id >= 0 && id < mListNum && list[id]);
    }
}

void ParticleFilteringExec_cls::CheckFilteringID(float* alpha, ArrayAndIndex_cls* pairs, bool* list, long long count,
                                                 int* ids)
{
    CheckByID(alpha, pairs, list, count, ids);
}

void ParticleFilteringExec_cls::CheckFilteringIDLongLong(float* alpha, ArrayAndIndex_cls* pairs, bool* list,
                                                         long long count, long long* ids)
{
    CheckByID(alpha, pairs, list, count, ids);
}

void ParticleFilteringExec_cls::CheckDistance(float* alpha, ArrayAndIndex_cls* pairs, long long count)
{
    if (!mbValid || !alpha || !pairs) return;
    // Every block receives the same alpha, pairs, types and critical distance.
    RunParticleJobs<ThreadParticleFilteringDistance_cls>(count, false,
                                                         [&](ThreadParticleFilteringDistance_cls& job) {
        job.SetParameters(alpha, pairs, mFilteringType, mDistanceType, mCrit);
    });
}

void ThreadParticleFilteringDistance_cls::SetParameters(float* alpha, ArrayAndIndex_cls* pairs, int filteringType,
                                                        int distanceType, float criticalDistance)
{
    mpAlpha = alpha;
    mpPairs = pairs;
    mFilteringType = filteringType;
    mDistanceType = distanceType;
    mCrit = criticalDistance;
}

void ThreadParticleFilteringDistance_cls::DummyEntry()
{
    // Unknown distance or filtering types leave the block untouched.
    if (mDistanceType != 0 && mDistanceType != 1) return;
    if (mFilteringType < 0 || mFilteringType > 3) return;
    for (int k = mIni; k < mFin; k++) {
        // d is the negated pair key. With a key of -12, mCrit 30 and distance type 0, d = 12
        // matches. Types 0 and 1 set every particle to 1 or 0, not only the matching ones.
        const float d = -mpPairs[k].mfKey;
        const bool match = mDistanceType == 0 ? d < mCrit : d > mCrit;
        float& a = mpAlpha[k];
        switch (mFilteringType) {
        case 0: a = match ? 1.0f : 0.0f; break;
        case 1: a = match ? 0.0f : 1.0f; break;
        case 2: if (match) a = 1.0f; break;
        default: if (match) a = 0.0f; break;
        }
    }
}
