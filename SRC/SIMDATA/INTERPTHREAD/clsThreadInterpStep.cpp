/*
 * Blends particle snapshots into render-ready arrays for one range of particles. Each kept
 * particle gets a position between snapshot 1 and snapshot 2 (linear, Hermite or Bezier, the last
 * two also using snapshots 0 and 3), plus a material, size, values, colour-curve coordinate, state
 * bits, IDs and alpha modifier, all written at consecutive output slots. The caller first calls
 * SetParameters, then SetParametersTime and SetParametersDownsize; the last reads snapshot 1, so
 * it must come after SetParameters. DummyEntry then links the snapshots, matching particles by ID
 * where asked, and RunRange picks a position kernel whose templated Walk writes every output of a
 * particle in one pass. Lua scripts called per particle can set the material or a colour
 * coordinate.
 */
#include "SIMDATA/INTERPTHREAD/clsThreadInterpStep.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "CORE/clsLuaBase.h"
#include "CORE/clsLuaRestricted.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleSnap.h"

// The pieces of the per-particle walk: one body per kind, without a call per piece.
#if defined(__GNUC__)
#define HV_WALK_INLINE inline __attribute__((always_inline))
// Forces the lambdas of the walk inline, so each kernel compiles to one loop body; other compilers
// get no attribute and decide for themselves.
#define HV_WALK_INLINE_LAMBDA __attribute__((always_inline))
#else
// Falls back to a plain inline hint; the code works the same, only the inlining is left to the
// compiler.
#define HV_WALK_INLINE inline
#define HV_WALK_INLINE_LAMBDA
#endif

namespace {

// Colour codes of the value dependencies (the other dependencies keep their number).
enum {
    // Example: value 1 blended between both snapshots is 11 + 2*1 + 1 = 14; value 2 read from
    // snapshot 1 alone is 15.
    CODE_VALUE0 = 11,  // value 0 as it is; +1 blended; value 1 and 2 follow in pairs
    // Chosen when snapshot 1 lacks the value a material depends on; GetColorValue returns 0 for
    // it, so the value arrays are never read.
    CODE_NO_VALUE = 17
};

// A missing snapshot counts as 0 particles, so any range or partner check against it fails without
// a null test.
long long Count(const ParticleSnap_cls* s)
{
    // Relaxed load: only the number is needed here, not an ordering with the arrays, which are
    // read after the job has started.
    return s ? (long long)s->mnParticle.load(std::memory_order_relaxed) : 0;
}

bool HasIDs(const ParticleSnap_cls* s)
{
    // Either width of ID is enough for matching; SearchNextIndexByID later requires both snapshots
    // to have the same width.
    return s && (s->mpID || s->mpIDLongLong);
}

// A Lua number as a material: truncated toward zero into 32 bits, its low byte.
unsigned char TypeFromNumber(double v)
{
    // NaN is the only value unequal to itself; it gives material 0.
    if (!(v == v)) return 0;
    // The clamps keep the conversion to int defined. Example: 258.7 becomes 258, whose low byte is
    // 2; -1 becomes 255.
    if (v >= 2147483647.0) v = 2147483647.0;
    if (v <= -2147483648.0) v = -2147483648.0;
    return (unsigned char)(int)v;
}

// Calls the global function "script" with the numbers; a failing call or a result that is no
// number gives 0. Per-particle scripts are silent: no message per particle. A call stopped by
// the budget of the restricted state sets `stopped`: the script would only be stopped again for
// every other particle, so its caller calls it no more.
double CallScript(lua_State* L, const double* args, int n, bool& stopped)
{
    // Once a script has been stopped, every later call returns 0 at once.
    if (!L || stopped) return 0.0;
    lua_getglobal(L, "script");
    // A body that did not define "script" (for example, a failed load) gives 0 for each particle.
    if (!lua_isfunction(L, -1)) {
        lua_pop(L, 1);
        return 0.0;
    }
    for (int k = 0; k < n; k++) lua_pushnumber(L, args[k]);
    // One result is asked for, so on success exactly one value is left on the stack to read and
    // pop.
    if (LuaBase_cls::ProtectedCall(L, n, 1) != LUA_OK) {
        const char* message = lua_tostring(L, -1);
        // Only the restricted state's own stop message marks the script as stopped; other runtime
        // errors still let the next particle try.
        if (message && std::strcmp(message, LuaRestricted_cls::msStopMessage) == 0) stopped = true;
        // Clearing the whole stack also drops the error message, leaving the state empty for the
        // next call.
        lua_settop(L, 0);
        return 0.0;
    }
    int isNumber = 0;
    double v = lua_tonumberx(L, -1, &isNumber);
    lua_pop(L, 1);
    // A string result that Lua could convert would count as a number here; anything else gives 0.
    return isNumber ? v : 0.0;
}

}  // namespace

// Snapshots and outputs stay null until SetParameters; a job run before that returns at once in
// DummyEntry.
ThreadInterpStep_cls::ThreadInterpStep_cls()
    : mbNextIndexOnly(false),
      mpBlocks(nullptr),
      mbWriteNext(true),
      mbWritePrev(false),
      mpPrev(nullptr),
      mpLuaClassify(nullptr),
      mbClassifyStopped(false),
      mpSnap1(nullptr),
      mpSnap2(nullptr),
      mpSnap0(nullptr),
      mpSnap3(nullptr),
      mnOffset(0),
      mnDownsizeStep(1),
      mnDownsizeType(DOWNSIZE_INDEX),
      mdNT(0.0),
      mdT(0.0),
      mbByID(false),
      mbTimeLag(false),
      mnFrame(0),
      mnSubFrame(0),
      mnStep(0),
      mnClassifyType(0),
      mnInterpType(INTERP_LINEAR),
      mnVanishType(VANISH_ZERO),
      mnExtrapolateType(0),
      mnMaterial(1),
      mfAlphaCrit(0.0f),
      mpSizeFactor(nullptr),
      mpSizeType(nullptr),
      mpColorType(nullptr),
      mpColorDepend(nullptr),
      mpAlphaType(nullptr),
      mpAlphaBase(nullptr),
      mpAlphaMax(nullptr),
      mpStateBitsMat(nullptr),
      mpColorRange(nullptr),
      mpOutXYZ(nullptr),
      mpOutType(nullptr),
      mpOutAlpha(nullptr),
      mpOutSize(nullptr),
      mpOutAlphaMod(nullptr),
      mpOutS(nullptr),
      mpOutT(nullptr),
      mpOutValue{nullptr, nullptr, nullptr},
      mpOutStateBits(nullptr),
      mpOutID(nullptr),
      mpOutIDLongLong(nullptr),
      mbMatchByID(false),
      mbStepped(false),
      mnSizeMode(MODE_NONE),
      mnValueMode{MODE_NONE, MODE_NONE, MODE_NONE},
      mnCurrentSlot(0)
{
    // One restricted Lua state per material for colour scripts. They are created here but opened
    // only on first use in GetCustomLuaValue, and they live until the destructor.
    for (LuaBase_cls*& l : mpLuaDepend) l = new LuaBase_cls(LuaBase_cls::LIBS_RESTRICTED);
    for (int& c : mnColorCode) c = 0;
    for (float& t : mfColorT) t = 0.0f;
    for (bool& b : mbDependStopped) b = false;
}

ThreadInterpStep_cls::~ThreadInterpStep_cls()
{
    // Each state is closed before it is deleted, so an opened script is torn down with its owner.
    for (LuaBase_cls*& l : mpLuaDepend) {
        l->CloseLuaBase();
        delete l;
        l = nullptr;
    }
}

// Only stores pointers: the snapshots and the output arrays are not owned and must outlive the
// run. The emission, colour-group and sort arguments are not used by this job.
void ThreadInterpStep_cls::SetParameters(
    ParticleSnap_cls* snap1, ParticleSnap_cls* snap2, ParticleSnap_cls* snap0, ParticleSnap_cls* snap3,
    int classifyType, wxString classify, LuaBase_cls* luaClassify, int interpType, int vanishType,
    int extrapolateType, double interpFactor, bool byID, bool timeLag, int numMaterial, float alphaCrit,
    float* sizeFactor, int* sizeType, int* alphaType, float* alphaBase, float* alphaMax, int* colorType,
    int* colorDepend, wxString* dependScript, float (*emission)[3], unsigned char* stateBits,
    ParamGroup_cls** colorGroup, std::vector<double>* colorRange, float (*outXYZ)[3], unsigned char* outType,
    float* outAlpha, float* outSize, float* outAlphaMod, float* outS, float* outT, float* outValue0,
    float* outValue1, float* outValue2, unsigned char* outStateBits, int* outID, long long* outIDLongLong,
    ArrayAndIndex_cls* outSort)
{
    (void)emission;
    (void)colorGroup;
    (void)outSort;
    mpSnap1 = snap1;
    mpSnap2 = snap2;
    mpSnap0 = snap0;
    mpSnap3 = snap3;
    mnClassifyType = classifyType;
    // Clone gives a deep copy, so the worker does not share a string buffer with the caller's
    // string.
    mstrClassify = classify.Clone();
    mpLuaClassify = luaClassify;
    mnInterpType = interpType;
    mnVanishType = vanishType;
    mnExtrapolateType = extrapolateType;
    // The interpolation factor t: 0 gives snapshot 1, 1 gives snapshot 2.
    mdT = interpFactor;
    mbByID = byID;
    mbTimeLag = timeLag;
    // Keeps the material count in [1, MAX_MATERIAL], so "last material" in TypeAt is never
    // negative and per-material arrays are indexed in range.
    mnMaterial = std::max(1, std::min(numMaterial, (int)MAX_MATERIAL));
    mfAlphaCrit = alphaCrit;
    mpSizeFactor = sizeFactor;
    mpSizeType = sizeType;
    mpAlphaType = alphaType;
    mpAlphaBase = alphaBase;
    mpAlphaMax = alphaMax;
    mpColorType = colorType;
    mpColorDepend = colorDepend;
    // Copies all MAX_MATERIAL slots even when fewer materials are used; without scripts each slot
    // is empty.
    for (int m = 0; m < MAX_MATERIAL; m++) mstrDepend[m] = dependScript ? dependScript[m].Clone() : wxString();
    mpStateBitsMat = stateBits;
    mpColorRange = colorRange;
    mpOutXYZ = outXYZ;
    mpOutType = outType;
    mpOutAlpha = outAlpha;
    mpOutSize = outSize;
    mpOutAlphaMod = outAlphaMod;
    mpOutS = outS;
    mpOutT = outT;
    mpOutValue[0] = outValue0;
    mpOutValue[1] = outValue1;
    mpOutValue[2] = outValue2;
    mpOutStateBits = outStateBits;
    mpOutID = outID;
    mpOutIDLongLong = outIDLongLong;
    // A full parameter set means a full job; the next-index-only mode is set elsewhere.
    mbNextIndexOnly = false;
}

void ThreadInterpStep_cls::SetParametersTime(double nt, int frame, int subFrame, int step)
{
    mdNT = nt;
    mnFrame = frame;
    mnSubFrame = subFrame;
    mnStep = step;
}

// Step is kept at 1 or more so the modulo in IsKept and ForKept never divides by zero.
void ThreadInterpStep_cls::SetParametersDownsize(int offset, int step, int type)
{
    mnOffset = offset;
    mnDownsizeStep = step < 1 ? 1 : step;
    mnDownsizeType = type;
    // Falls back to keying by index when snapshot 1 has no IDs; with only 64-bit IDs, a request
    // for 32-bit IDs uses the 64-bit ones.
    if (mpSnap1 && !mpSnap1->mpID) {
        if (!mpSnap1->mpIDLongLong) mnDownsizeType = DOWNSIZE_INDEX;
        else if (mnDownsizeType == DOWNSIZE_ID) mnDownsizeType = DOWNSIZE_IDLONGLONG;
    }
}

// ---------------------------------------------------------------------------------------------
// Downsizing

long long ThreadInterpStep_cls::GetKey(long long i) const
{
    // The key decides both downsizing and the time-lag switch: the ID when downsizing by ID,
    // otherwise the particle index.
    if (mnDownsizeType == DOWNSIZE_ID && mpSnap1->mpID) return mpSnap1->mpID[i];
    if (mnDownsizeType == DOWNSIZE_IDLONGLONG && mpSnap1->mpIDLongLong) return mpSnap1->mpIDLongLong[i];
    return i;
}

bool ThreadInterpStep_cls::IsKept(long long i) const
{
    // C++ modulo keeps the sign, so a negative key is kept only when it is an exact multiple (-6
    // with step 3, not -5).
    return GetKey(i) % mnDownsizeStep == 0;
}

// Calls f(i, slot) for each kept particle of the range, with slots counted up from mnOffset, and
// returns how many were kept.
template <class F>
long long ThreadInterpStep_cls::ForKept(F f) const
{
    const long long ini = mIni;
    // The range is cut to snapshot 1's count, so a range set for a larger snapshot does not read
    // past its arrays.
    const long long fin = std::min<long long>(mFin, Count(mpSnap1));
    const long long step = mnDownsizeStep;
    long long slot = mnOffset;
    // One loop per kind of key, so the loop body carries no test of the kind. Example: range
    // [0,10) by index with step 3 keeps 0, 3, 6 and 9 at slots offset to offset+3 and returns 4.
    if (mnDownsizeType == DOWNSIZE_ID && mpSnap1->mpID) {
        const int* ids = mpSnap1->mpID;
        for (long long i = ini; i < fin; i++)
            if ((long long)ids[i] % step == 0) f(i, slot++);
    } else if (mnDownsizeType == DOWNSIZE_IDLONGLONG && mpSnap1->mpIDLongLong) {
        const long long* ids = mpSnap1->mpIDLongLong;
        for (long long i = ini; i < fin; i++)
            if (ids[i] % step == 0) f(i, slot++);
    } else if (step == 1) {
        // With step 1 every particle is kept, with no modulo per particle.
        for (long long i = ini; i < fin; i++) f(i, slot++);
    } else {
        for (long long i = ini; i < fin; i++)
            if (i % step == 0) f(i, slot++);
    }
    return slot - mnOffset;
}

// ---------------------------------------------------------------------------------------------
// The job

void ThreadInterpStep_cls::DummyEntry()
{
    // Without an allocated snapshot 1 with positions there is nothing to blend and no output is
    // written.
    if (!mpSnap1 || !mpSnap1->mbAllocated || !mpSnap1->mpXYZ) return;
    // Back links to snapshot 0, used for extrapolation and the Bezier kinds matched by ID.
    mpPrev = mpSnap1->GetPrevIndexFrom(mpSnap0);
    // When snapshot 1's next-index table already points into snapshot 2, no search is needed
    // before the walk.
    mbSearchInWalk = !mpSnap1->IsNextIndexFor(mpSnap2);
    // The Bezier kinds matched by ID also need snapshot 2's links into snapshot 3.
    mbNext2Valid = mpSnap2 && mpSnap2->IsNextIndexFor(mpSnap3);
    // Stepped interpolation never blends, so it never needs partners; matching also needs IDs and
    // a next-index table to fill.
    const bool canMatch = mbByID && HasIDs(mpSnap1) && mnInterpType != INTERP_STEP && mpSnap1->mpNextIndex;
    // The own range, or the blocks the job takes from the shared ones.
    auto forRanges = [this](auto run) {
        // Without shared blocks, the range and slot offset set by the caller are used once.
        if (!mpBlocks) {
            run();
            return;
        }
        long long ini, fin, slot;
        // Each block taken sets the range and its first output slot, so blocks from several
        // workers write disjoint slots.
        while (mpBlocks->Take(ini, fin, slot)) {
            SetRange((int)ini, (int)fin);
            mnOffset = (int)slot;
            run();
        }
    };
    // In this mode the job only fills the ID links, block by block, and writes no output.
    if (mbNextIndexOnly) {
        if (canMatch && mpSnap2) forRanges([this] { SearchNextIndexByID(); });
        return;
    }
    // Set only for a full job, since the kernels and modes read it.
    mbMatchByID = canMatch;
    // The classification script is read once for all the blocks the job takes.
    const bool classify = mpOutType && mnClassifyType == 1 && mpLuaClassify;
    // Opening compiles the script once and sets the time variables; it is closed after the last
    // block, so the blocks of one job share one state.
    if (classify) OpenClassify();
    forRanges([this] { RunRange(); });
    if (classify) mpLuaClassify->CloseLuaBase();
}

void ThreadInterpStep_cls::RunRange()
{
    // Chosen first, because it sets mbStepped, which the size and value modes below depend on.
    const int kernel = ChoosePositionKernel();
    // Size follows the position kernel: copied when stepping, blended by partner when matching by
    // ID, otherwise by index.
    mnSizeMode = !mpOutSize ? MODE_NONE : mbStepped ? MODE_STEP : mbMatchByID ? MODE_BY_ID : MODE_BY_INDEX;
    for (int k = 0; k < 3; k++) {
        // A value that snapshot 2 lacks is copied from snapshot 1 rather than blended.
        if (!mpOutValue[k]) mnValueMode[k] = MODE_NONE;
        else if (mbStepped || !mpSnap2 || !mpSnap2->mpValue[k]) mnValueMode[k] = MODE_STEP;
        else mnValueMode[k] = mbMatchByID ? MODE_BY_ID : MODE_BY_INDEX;
    }
    for (int m = 0; m < mnMaterial; m++) {
        int dep = mpColorDepend ? mpColorDepend[m] : 0;
        // Dependencies 3 to 5 are values 0 to 2. Example: dependency 4 gives k = 1; blended it
        // becomes 14, copied 13, and 17 when snapshot 1 lacks value 1.
        if (dep >= 3 && dep <= 5) {
            const int k = dep - 3;
            const bool blended = !mbStepped && mpSnap2 && mpSnap2->mpValue[k];
            dep = !mpSnap1->mpValue[k] ? CODE_NO_VALUE : CODE_VALUE0 + 2 * k + (blended ? 1 : 0);
        }
        mnColorCode[m] = dep;
        // The colour-curve coordinate of each material depends only on the material and the
        // material count, so it is computed once per range.
        mfColorT[m] = ParticleForRender_cls::GetColorCurveTOfMaterial(m, mnMaterial);
    }
    // Each kernel is its own instance of Walk, so the per-particle loop has no switch over the
    // kind.
    switch (kernel) {
    case POS_LINEAR: Walk<POS_LINEAR>(); break;
    case POS_LINEAR_ID: Walk<POS_LINEAR_ID>(); break;
    case POS_HERMITE: Walk<POS_HERMITE>(); break;
    case POS_HERMITE_ID: Walk<POS_HERMITE_ID>(); break;
    case POS_BEZIER: Walk<POS_BEZIER>(); break;
    case POS_BEZIER2: Walk<POS_BEZIER2>(); break;
    case POS_BEZIER_ID: Walk<POS_BEZIER_ID>(); break;
    case POS_BEZIER2_ID: Walk<POS_BEZIER2_ID>(); break;
    default: Walk<POS_STEP>(); break;
    }
}

int ThreadInterpStep_cls::ChoosePositionKernel()
{
    // Reset on each call, since the same job can run again with other snapshots.
    mbStepped = false;
    const long long n1 = Count(mpSnap1);
    const bool bezier = mnInterpType == INTERP_BEZIER || mnInterpType == INTERP_BEZIER_SMOOTH;
    // Marks the whole range as stepped: positions, sizes and values are copied from snapshot 1.
    auto stepAll = [this] {
        mbStepped = true;
        return (int)POS_STEP;
    };
    // Without a next snapshot, or one without positions, nothing can be blended.
    if (!mpSnap2 || !mpSnap2->mpXYZ) return stepAll();
    // The Bezier kinds at either end of a sequence (the caller repeats a snapshot there), or
    // without their outer snapshots, blend linearly.
    if (bezier && (!mpSnap0 || !mpSnap3 || mpSnap2 == mpSnap3 || mpSnap0 == mpSnap1 || !mpSnap0->mpXYZ ||
                   !mpSnap3->mpXYZ)) {
        // The ID search runs before the walk so that the walk's Partner calls read a filled table.
        if (mbMatchByID) {
            if (mbSearchInWalk) SearchNextIndexByID();
            return POS_LINEAR_ID;
        }
        // Blending by index needs equal counts; otherwise particles at one index would not be the
        // same particle, so everything steps.
        return Count(mpSnap2) == n1 ? (int)POS_LINEAR : stepAll();
    }
    // Hermite needs velocities in both snapshots; without them it falls through to linear.
    const bool velocities = mpSnap1->mpVXVYVZ && mpSnap2->mpVXVYVZ;
    if (mbMatchByID) {
        if (mbSearchInWalk) SearchNextIndexByID();
        if (mnInterpType == INTERP_HERMITE && velocities) return POS_HERMITE_ID;
        // Without valid links from snapshot 2 into snapshot 3, Bezier by ID degrades to linear.
        if (bezier && mbNext2Valid)
            return mnInterpType == INTERP_BEZIER ? POS_BEZIER_ID : POS_BEZIER2_ID;
        return POS_LINEAR_ID;
    }
    // Example: linear interpolation with counts 1000 and 998 and no ID matching steps every
    // particle.
    if (Count(mpSnap2) != n1 || mnInterpType == INTERP_STEP) return stepAll();
    if (mnInterpType == INTERP_HERMITE && velocities) return POS_HERMITE;
    // Snapshots 0 and 3 are read at the same index, so they must hold at least as many particles.
    if (bezier && Count(mpSnap0) >= n1 && Count(mpSnap3) >= n1)
        return mnInterpType == INTERP_BEZIER ? POS_BEZIER : POS_BEZIER2;
    return POS_LINEAR;
}

// ---------------------------------------------------------------------------------------------
// ID matching

template <class ID>
static long long SearchWindow(const ID* ids, long long count, long long start, long long id, long long w)
{
    // Looks for the ID in [start-w, start+w), cut to the array. Entries are read as rising: while
    // the entry skip ahead is still below the ID, it jumps skip+1 (w = 100 jumps 11), and the
    // first entry above the ID ends the search with -1.
    const long long skip = w / 10;
    const long long b = std::max(start - w, 0LL);
    const long long e = std::min(start + w, count);
    // A hint beyond the end can leave an empty window; this is reported as not found, not as an
    // error.
    if (b >= e) return -1;
    long long i = b;
    while (i < e) {
        if (skip > 1 && i < e - skip && (long long)ids[i + skip] < id) {
            i += skip + 1;
            continue;
        }
        if ((long long)ids[i] == id) return i;
        if ((long long)ids[i] > id) return -1;
        i++;
    }
    return -1;
}

template <class ID>
static long long SearchFull(const ID* ids, long long count, long long id)
{
    // Reads from the start in strides of 1000 while the entry 1000 ahead is below the ID, then one
    // by one, stopping at the first larger entry or the last one.
    if (count <= 0) return -1;
    long long i = 0;
    for (;;) {
        if (i < count - 1000 && (long long)ids[i + 1000] < id) i += 1000;
        if ((long long)ids[i] == id) return i;
        if ((long long)ids[i] > id || i >= count - 1) return -1;
        i++;
    }
}

// Strictly increasing IDs: outwards from the hint in doubling steps until the ID is bracketed,
// then halving within. Finds what the scans find (the only entry with that ID), reading only
// entries near the hint when the ID is near it.
template <class ID>
static long long SearchSorted(const ID* ids, long long count, long long start, long long id)
{
    // Example: IDs {2,4,6,8,10,12}, hint 1, ID 10. b stays at 1 since 2 < 10; e grows to 3, 4,
    // then 6 (cut to the count) while the entry before it is below 10; lower_bound in [1,6) finds
    // 10 at index 4. The caller has made sure that count > 0.
    const long long s = std::min(std::max(start, 0LL), count - 1);
    long long b = s, e = s + 1, step = 1;
    // Until the entry before b is below the ID and the last one before e is not.
    while (b > 0 && (long long)ids[b - 1] >= id) {
        b = std::max(s - step, 0LL);
        step *= 2;
    }
    step = 1;
    while (e < count && (long long)ids[e - 1] < id) {
        e = std::min(s + 1 + step, count);
        step *= 2;
    }
    // The comparator takes the ID type and the long long target, so 32-bit IDs are compared
    // widened, as in the scans.
    const ID* p = std::lower_bound(ids + b, ids + e, id, [](ID a, long long v) { return (long long)a < v; });
    // lower_bound gives the first entry not below the ID; only an exact match counts.
    return (p != ids + e && (long long)*p == id) ? (long long)(p - ids) : -1;
}

template <class ID>
long long ThreadInterpStep_cls::SearchIDFromT(const ID* ids, long long count, long long start, long long id,
                                              bool sorted)
{
    // A snapshot without IDs or particles never matches.
    if (!ids || count <= 0) return -1;
    if (sorted) return SearchSorted(ids, count, start, id);
    // Windows widen tenfold, 10 up to 10000, around the hint before a scan from the start, so
    // particles that stay near their old index are found cheaply.
    long long r = SearchWindow(ids, count, start, id, 10);
    if (r >= 0) return r;
    for (long long w : {100LL, 1000LL, 10000LL}) {
        r = SearchWindow(ids, count, start, id, w);
        if (r >= 0) return r;
    }
    return SearchFull(ids, count, id);
}

long long ThreadInterpStep_cls::SearchIDFrom(const int* ids, long long count, long long start, long long id)
{
    // The typed entry points share one template; the hint is where the search starts, not a bound.
    return SearchIDFromT(ids, count, start, id);
}

long long ThreadInterpStep_cls::SearchIDLongFrom(const long long* ids, long long count, long long start, long long id)
{
    return SearchIDFromT(ids, count, start, id);
}

long long ThreadInterpStep_cls::SearchIDNear10(const int* ids, long long count, long long start, long long id)
{
    return SearchWindow(ids, count, start, id, 10);
}

long long ThreadInterpStep_cls::SearchIDNear(const int* ids, long long count, long long start, long long id,
                                             long long w)
{
    return SearchWindow(ids, count, start, id, w);
}

long long ThreadInterpStep_cls::SearchIDFull(const int* ids, long long count, long long start, long long id)
{
    (void)start;
    // The hint is ignored: the scan always starts at index 0.
    return SearchFull(ids, count, id);
}

long long ThreadInterpStep_cls::SearchIDLongNear10(const long long* ids, long long count, long long start,
                                                   long long id)
{
    return SearchWindow(ids, count, start, id, 10);
}

long long ThreadInterpStep_cls::SearchIDLongNear(const long long* ids, long long count, long long start,
                                                 long long id, long long w)
{
    return SearchWindow(ids, count, start, id, w);
}

long long ThreadInterpStep_cls::SearchIDLongFull(const long long* ids, long long count, long long start,
                                                 long long id)
{
    (void)start;
    return SearchFull(ids, count, id);
}

void ThreadInterpStep_cls::SearchNextIndexByID()
{
    // Which tables to write is set by the caller; either may be off.
    int* next = mbWriteNext ? mpSnap1->mpNextIndex : nullptr;
    // Never into the table this frame reads (a snapshot paired with itself at an end).
    int* prev = mbWritePrev && mpSnap2 && mpSnap2 != mpSnap1 ? mpSnap2->mpPrevIndex : nullptr;
    // The next table is checked even when only back links are written, because it doubles as the
    // sign that ID links are wanted.
    if (!mpSnap1->mpNextIndex || (!next && !prev)) return;
    const long long ini = mIni;
    const long long fin = std::min<long long>(mFin, Count(mpSnap1));
    const long long n2 = Count(mpSnap2);
    // Read by the caller after the workers have ended.
    if (mpSearched && fin > ini) mpSearched->fetch_add(fin - ini, std::memory_order_relaxed);
    // Without partners the previous table keeps its -1.
    auto none = [&] {
        if (next)
            for (long long i = ini; i < fin; i++) next[i] = -1;
    };
    if (!mpSnap2) {
        none();
        return;
    }
    // IDs known to rise strictly (ordered by the reader, or checked) allow a halving search.
    const bool sorted = !mpSnap2->mbIDUnsorted.load(std::memory_order_relaxed) && mpSnap2->mbReadDone.load();
    const unsigned char* t1 = mpSnap1->mpType;
    const unsigned char* t2 = mpSnap2->mpType;
    // One walk: the match, its material check and the back link of a particle together.
    auto search = [&](auto ids1, auto ids2, auto write) {
        // The hint starts at the range's first index, on the guess that particles keep roughly
        // their index between snapshots.
        long long start = ini;
        for (long long i = ini; i < fin; i++) {
            const long long id = (long long)ids1[i];
            // Sorted IDs: the partner is most often the one after the last partner, the only
            // one with that ID.
            const long long j = (sorted && start < n2 && (long long)ids2[start] == id)
                                    ? start
                                    : SearchIDFromT(ids2, n2, start, id, sorted);
            // Where sorted IDs have a partner does not hang on the hint: after one that has
            // left, the hint stays near the partners.
            start = j >= 0 ? j + 1 : sorted ? start : i + 1;
            int k = (int)j;
            // A particle never blends into a particle of another material.
            if (k >= 0 && t1 && (t2 ? t2[k] : 0) != t1[i]) k = -1;
            write(i, k);
        }
    };
    // Particles sharing an ID point back to one entry, maybe from blocks of different
    // workers: the highest index wins, as with one worker taking the blocks in order. IDs
    // known to rise strictly never share an entry and take plain stores.
    const bool shared = prev && !mpSnap1->mbIDRising.load(std::memory_order_relaxed);
    // Compare-and-swap loop: it only raises the entry, retrying with the value it read, until it
    // holds at least i. Example: particles 5 and 9 matching entry 3 leave 9 there, whichever
    // writes first.
    auto backMax = [](int* entry, int i) HV_WALK_INLINE_LAMBDA {
        int cur = __atomic_load_n(entry, __ATOMIC_RELAXED);
        while (cur < i && !__atomic_compare_exchange_n(entry, &cur, i, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
        }
    };
    // Plain store for the strictly rising case, where no two particles share an entry.
    auto backStore = [](int* entry, int i) HV_WALK_INLINE_LAMBDA { *entry = i; };
    // Each kind of write is a walk of its own, so that the loop carries no test of it.
    auto withBack = [&](auto ids1, auto ids2, auto back) {
        // Two loops, one per choice of tables, so no particle tests whether next is null.
        if (next) {
            search(ids1, ids2, [&](long long i, int k) HV_WALK_INLINE_LAMBDA {
                next[i] = k;
                if (k >= 0) back(prev + k, (int)i);
            });
        } else {
            search(ids1, ids2, [&](long long i, int k) HV_WALK_INLINE_LAMBDA {
                if (k >= 0) back(prev + k, (int)i);
            });
        }
    };
    auto run = [&](auto ids1, auto ids2) {
        // Without back links, next is known to be non-null here, because the early return allows
        // only one table to be missing.
        if (!prev) search(ids1, ids2, [&](long long i, int k) HV_WALK_INLINE_LAMBDA { next[i] = k; });
        else if (shared) withBack(ids1, ids2, backMax);
        else withBack(ids1, ids2, backStore);
    };
    // A 32-bit snapshot 1 can only match a 32-bit snapshot 2; mixed widths leave every particle
    // without a partner.
    if (mpSnap1->mpID) {
        if (!mpSnap2->mpID) {
            none();
            return;
        }
        run(mpSnap1->mpID, mpSnap2->mpID);
    } else if (mpSnap1->mpIDLongLong && mpSnap2->mpIDLongLong) {
        run(mpSnap1->mpIDLongLong, mpSnap2->mpIDLongLong);
    } else {
        none();
    }
}

// ---------------------------------------------------------------------------------------------
// Positions

namespace {

// The previous position of a particle of the current snapshot, or null when unknown.
const float* PreviousPosition(const int* prev, const ParticleSnap_cls* s0, long long i)
{
    // Also null when the back link points outside snapshot 0, so a stale link is never
    // dereferenced.
    if (!s0 || !s0->mpXYZ || !prev) return nullptr;
    const long long p = prev[i];
    if (p < 0 || p >= Count(s0)) return nullptr;
    return s0->mpXYZ + 3 * p;
}

// A partner index of the next snapshot, checked against its count.
HV_WALK_INLINE long long Partner(const ParticleSnap_cls* s1, const ParticleSnap_cls* s2, long long i)
{
    // Without a next table, the partner is the same index; either way it is checked against
    // snapshot 2's count, and a missing snapshot 2 gives -1.
    const long long j = s1->mpNextIndex ? s1->mpNextIndex[i] : i;
    return (j >= 0 && j < Count(s2)) ? j : -1;
}

// Cubic Hermite curve whose tangents are the velocities times the time between snapshots: t = 0
// gives c and t = 1 gives n, checked term by term. The sums are in double and rounded once to
// float.
HV_WALK_INLINE void Hermite(float* out, const float* c, const float* n, const float* vc, const float* vn, double dT, double t)
{
    const double t2 = t * t, t3 = t2 * t;
    for (int k = 0; k < 3; k++) {
        const double m0 = (double)vc[k] * dT, m1 = (double)vn[k] * dT;
        const double C = c[k], N = n[k];
        out[k] = (float)(C + m0 * t + (3.0 * (N - C) - 2.0 * m0 - m1) * t2 + (2.0 * (C - N) + m0 + m1) * t3);
    }
}

}  // namespace

// Catmull-Rom curve through p1 at t = 0 and p2 at t = 1: at t = 1 the bracket sums to 2*(p2 - p1),
// and half of it is added to p1. p0 and p3 only shape the tangents.
void ThreadInterpStep_cls::ExecBezier(float* out, const float* p0, const float* p1, const float* p2, const float* p3,
                                      float t)
{
    const double half = (double)t / 2.0;
    for (int k = 0; k < 3; k++) {
        const float a = (p2[k] - p0[k]) + t * (2.0f * p0[k] - 5.0f * p1[k] + 4.0f * p2[k] - p3[k]) +
                        t * t * (-p0[k] + 3.0f * p1[k] - 3.0f * p2[k] + p3[k]);
        out[k] = (float)((double)p1[k] + half * (double)a);
    }
}

void ThreadInterpStep_cls::ExecBezier2(float* out, const float* p0, const float* p1, const float* p2, const float* p3,
                                       float t)
{
    float d1[3], d2[3];
    for (int k = 0; k < 3; k++) {
        d1[k] = p1[k] - p0[k];
        d2[k] = p2[k] - p1[k];
    }
    // The angle between the incoming step p0 to p1 and the outgoing step p1 to p2 sets how far the
    // inner control points reach out.
    const float l1 = std::sqrt(d1[0] * d1[0] + d1[1] * d1[1] + d1[2] * d1[2]);
    const float l2 = std::sqrt(d2[0] * d2[0] + d2[1] * d2[1] + d2[2] * d2[2]);
    // 1/6 is used when either step has zero length, as no angle exists; the same value results for
    // a straight line (cos = 1).
    double kk = 1.0 / 6.0;
    if (l1 != 0.0f && l2 != 0.0f) {
        const float cosT = (d1[0] * d2[0] + d1[1] * d2[1] + d1[2] * d2[2]) / l1 / l2;
        // Example: a right angle (cos 0) gives 0.25, a full reversal (cos -1) gives 1/3, so
        // sharper turns reach further.
        kk = 0.25 - (double)cosT * (1.0 / 12.0);
    }
    const float u = 1.0f - t;
    for (int k = 0; k < 3; k++) {
        const float b0 = p1[k];
        // Inner control points along the neighbour chords, so the curve leaves p1 and reaches p2
        // with tangents parallel to p2 - p0 and p3 - p1.
        const float b1 = (float)((double)p1[k] + kk * (double)(p2[k] - p0[k]));
        const float b2 = (float)((double)p2[k] - kk * (double)(p3[k] - p1[k]));
        const float b3 = p2[k];
        // de Casteljau
        const float c0 = b0 * u + b1 * t, c1 = b1 * u + b2 * t, c2 = b2 * u + b3 * t;
        const float e0 = c0 * u + c1 * t, e1 = c1 * u + c2 * t;
        out[k] = e0 * u + e1 * t;
    }
}

// Writes the position of particle i at output slot slot. The kernel is a template argument, so
// each instance keeps one branch; all branches but stepping require snapshot 2 positions, which
// ChoosePositionKernel has checked.
template <int POS>
HV_WALK_INLINE void ThreadInterpStep_cls::PositionAt(long long i, long long slot) const
{
    const float* c = mpSnap1->mpXYZ;
    const float* ci = c + 3 * i;
    float* o = mpOutXYZ[slot];
    if constexpr (POS == POS_STEP) {
        o[0] = ci[0];
        o[1] = ci[1];
        o[2] = ci[2];
        return;
    }
    const float* n = mpSnap2->mpXYZ;
    const double t = mdT, u = 1.0 - mdT;
    // Only extrapolation type 1 moves vanishing particles; any other type keeps them where they
    // are.
    const bool extrapolate = mnExtrapolateType == 1;
    if constexpr (POS == POS_LINEAR) {
        for (int k = 0; k < 3; k++) o[k] = (float)((double)ci[k] * u + (double)n[3 * i + k] * t);
    } else if constexpr (POS == POS_LINEAR_ID) {
        const long long j = Partner(mpSnap1, mpSnap2, i);
        if (j >= 0) {
            for (int k = 0; k < 3; k++) o[k] = (float)((double)ci[k] * u + (double)n[3 * j + k] * t);
            return;
        }
        const float* q = extrapolate ? PreviousPosition(mpPrev, mpSnap0, i) : nullptr;
        // A particle without a partner continues its last step, scaled by t. Example: previous x
        // 1, current x 3, t 0.5 gives 4; without a known previous position it stays put.
        for (int k = 0; k < 3; k++) o[k] = q ? (float)((double)ci[k] + ((double)ci[k] - (double)q[k]) * t) : ci[k];
    } else if constexpr (POS == POS_HERMITE || POS == POS_HERMITE_ID) {
        // Velocities are per unit time, so tangents are scaled by the time between the two
        // snapshots.
        const double dT = mpSnap2->mdTime - mpSnap1->mdTime;
        const float *vc = mpSnap1->mpVXVYVZ, *vn = mpSnap2->mpVXVYVZ;
        const long long j = POS == POS_HERMITE ? i : Partner(mpSnap1, mpSnap2, i);
        if (j >= 0) {
            Hermite(o, ci, n + 3 * j, vc + 3 * i, vn + 3 * j, dT, t);
            return;
        }
        // A vanishing particle moves on along its own velocity.
        const bool along = extrapolate && mpPrev && mpPrev[i] >= 0;
        for (int k = 0; k < 3; k++) o[k] = along ? (float)((double)ci[k] + (double)vc[3 * i + k] * dT * t) : ci[k];
    } else if constexpr (POS == POS_BEZIER || POS == POS_BEZIER2) {
        // By index: snapshots 0 and 3 hold at least as many particles, as checked when choosing
        // the kernel, so index i is in range in all four.
        const float *q = mpSnap0->mpXYZ, *r = mpSnap3->mpXYZ;
        if (POS == POS_BEZIER) ExecBezier(o, q + 3 * i, ci, n + 3 * i, r + 3 * i, (float)mdT);
        else ExecBezier2(o, q + 3 * i, ci, n + 3 * i, r + 3 * i, (float)mdT);
    } else {
        // Matched Bezier: a particle that vanishes is handled as in the linear kind matched by ID.
        const long long j = Partner(mpSnap1, mpSnap2, i);
        if (j < 0) {
            const float* q = extrapolate ? PreviousPosition(mpPrev, mpSnap0, i) : nullptr;
            for (int k = 0; k < 3; k++) o[k] = q ? (float)((double)ci[k] + ((double)ci[k] - (double)q[k]) * t) : ci[k];
            return;
        }
        const float* q = PreviousPosition(mpPrev, mpSnap0, i);
        const long long jj = Partner(mpSnap2, mpSnap3, j);
        // Without a previous position or a partner in snapshot 3, the curve has no outer points
        // and blends linearly to the partner.
        if (!q || jj < 0) {
            for (int k = 0; k < 3; k++) o[k] = (float)((double)ci[k] * u + (double)n[3 * j + k] * t);
            return;
        }
        const float* r = mpSnap3->mpXYZ;
        if (POS == POS_BEZIER_ID) ExecBezier(o, q, ci, n + 3 * j, r + 3 * jj, (float)mdT);
        else ExecBezier2(o, q, ci, n + 3 * j, r + 3 * jj, (float)mdT);
    }
}

// ---------------------------------------------------------------------------------------------
// Types, sizes and values

HV_WALK_INLINE void ThreadInterpStep_cls::TypeAt(long long i, long long slot)
{
    // By script or from the data, limited to the materials there are.
    if (!mpOutType) return;
    // Example: with 3 materials the last is 2, so a type of 7 from the data or a script becomes 2.
    const unsigned char last = (unsigned char)(mnMaterial - 1);
    if (mnClassifyType == 1) {
        // With no classification state the output slot is not written here, only clamped.
        if (mpLuaClassify) ClassifyAt(i, slot);
        if (mpOutType[slot] > last) mpOutType[slot] = last;
        return;
    }
    const unsigned char* type = mpSnap1->mpType;
    const unsigned char y = type ? type[i] : 0;
    // A snapshot without types gives material 0 to every particle.
    mpOutType[slot] = y > last ? last : y;
}

HV_WALK_INLINE void ThreadInterpStep_cls::SizeAt(long long i, long long slot)
{
    const float* s1 = mpSnap1->mpSize;
    // Reads the material TypeAt has just written, so the material order in Walk must stay.
    const int y = mpOutType ? mpOutType[slot] : 0;
    const float F = mpSizeFactor ? mpSizeFactor[y] : 1.0f;
    // A size type of 1, or no sizes in the data, gives every particle of that material the size
    // factor itself.
    if (!s1 || (mpSizeType && mpSizeType[y] == 1)) {
        mpOutSize[slot] = F;
        return;
    }
    const float* s2 = mpSnap2 ? mpSnap2->mpSize : nullptr;
    const double t = mdT, u = 1.0 - mdT;
    if (mnSizeMode == MODE_STEP) {
        mpOutSize[slot] = F * s1[i];
    } else if (mnSizeMode == MODE_BY_INDEX) {
        // Blending by index needs sizes in snapshot 2 too; otherwise the size is copied from
        // snapshot 1.
        mpOutSize[slot] = !s2 ? F * s1[i] : (float)((double)F * ((double)s1[i] * u + (double)s2[i] * t));
    } else {
        const long long j = Partner(mpSnap1, mpSnap2, i);
        if (j >= 0) {
            mpOutSize[slot] = s2 ? (float)((double)F * ((double)s2[j] * t + (double)s1[i] * u)) : F * s1[i];
            return;
        }
        // A particle without a partner shrinks according to the vanish type.
        const float s = F * s1[i];
        switch (mnVanishType) {
        case VANISH_CONSTANT: mpOutSize[slot] = s; break;
        case VANISH_DECREASE: mpOutSize[slot] = (float)((double)s * u); break;
        // Example: at t 0.3, u is 0.7, so indices ending in 0 to 6 keep their size and those
        // ending in 7 to 9 get 0; as t grows, more vanish.
        case VANISH_STOCHASTIC: mpOutSize[slot] = u * 10.0 > (double)(i % 10) ? s : 0.0f; break;
        // The default vanish type, zero, hides the particle at once.
        default: mpOutSize[slot] = 0.0f; break;
        }
    }
}

// Blends linearly, unless time lag is on and the two values differ by more than about 10 percent
// of the second value's magnitude; then each particle jumps from the old to the new value at a
// time set by its key.
float ThreadInterpStep_cls::InterpolateLinearOrTimeLag(float u, float w, float t, float oneMinusT,
                                                       long long key) const
{
    if (mbTimeLag) {
        const float r = (float)((double)u / ((double)std::fabs(w) + 1e-6));
        // Example: u 2, w 5 gives ratio 0.4, so it jumps; with key 13 (key % 10 is 3) and t 0.25,
        // 2.5 < 3 keeps 2, and from t 0.3 on it is 5.
        if (!(r > 0.9f && r < 1.1f)) return t * 10.0f < (float)(key % 10) ? u : w;
    }
    return u * oneMinusT + w * t;
}

HV_WALK_INLINE void ThreadInterpStep_cls::ValueAt(int k, long long i, long long slot)
{
    float* out = mpOutValue[k];
    const float* v1 = mpSnap1->mpValue[k];
    // A value missing from snapshot 1 gives 0, even when snapshot 2 has it.
    if (!v1) {
        out[slot] = 0.0f;
        return;
    }
    if (mnValueMode[k] == MODE_STEP) {
        out[slot] = v1[i];
        return;
    }
    // In the blended modes RunRange has made sure that snapshot 2 has this value.
    const float* v2 = mpSnap2->mpValue[k];
    const float t = (float)mdT, u = 1.0f - t;
    if (mnValueMode[k] == MODE_BY_INDEX) {
        out[slot] = InterpolateLinearOrTimeLag(v1[i], v2[i], t, u, GetKey(i));
        return;
    }
    const long long j = Partner(mpSnap1, mpSnap2, i);
    // A particle without a partner keeps its snapshot 1 value.
    out[slot] = j >= 0 ? InterpolateLinearOrTimeLag(v1[i], v2[j], t, u, GetKey(i)) : v1[i];
}

// ---------------------------------------------------------------------------------------------
// Colour-curve coordinates, parameter bits and alpha modifier

float ThreadInterpStep_cls::GetColorValue(int code, long long i, long long slot, long long partner)
{
    // The quantity behind a colour code. Codes 1 and 6 to 8 read outputs that the walk has already
    // written for this slot, so position and size must come before colour.
    switch (code) {
    case 0: return (float)i;
    case 1: return mpOutSize ? mpOutSize[slot] : 0.0f;
    case 2:
        if (mpSnap1->mpIDLongLong) return (float)mpSnap1->mpIDLongLong[i];
        return mpSnap1->mpID ? (float)mpSnap1->mpID[i] : 0.0f;
    case 6:
    case 7:
    // The blended position, not the raw one, colours the particle.
    case 8: return mpOutXYZ[slot][code - 6];
    case 10: return 0.0f;  // asked per material by the caller
    case 11:
    case 13:
    // Codes 11 to 16 are set by RunRange only when snapshot 1 has that value, so the array is
    // present here.
    case 15: return mpSnap1->mpValue[(code - 11) / 2][i];
    case 12:
    case 14:
    case 16: {
        const int k = (code - 12) / 2;
        const float u = mpSnap1->mpValue[k][i];
        // A particle without a partner shows its snapshot 1 value.
        if (partner < 0) return u;
        const float t = (float)mdT;
        return InterpolateLinearOrTimeLag(u, mpSnap2->mpValue[k][partner], t, 1.0f - t, i);
    }
    default: return 0.0f;
    }
}

HV_WALK_INLINE void ThreadInterpStep_cls::ColorAndAlphaAt(long long i, long long slot)
{
    const int* id32 = mpSnap1->mpID;
    const long long* id64 = mpSnap1->mpIDLongLong;
    // IDs: the 64-bit one, else the 32-bit one, else the index.
    if (mpOutID || mpOutIDLongLong) {
        // The same ID goes to both outputs; a 64-bit ID written to the int output is cut to 32
        // bits.
        const long long id = id64 ? id64[i] : id32 ? (long long)id32[i] : i;
        if (mpOutID) mpOutID[slot] = (int)id;
        if (mpOutIDLongLong) mpOutIDLongLong[slot] = id;
    }
    const int y = mpOutType ? mpOutType[slot] : 0;
    if (mpOutT) mpOutT[slot] = mfColorT[y];
    if (mpOutStateBits) mpOutStateBits[slot] = mpStateBitsMat ? mpStateBitsMat[y] : 0;
    if (mpOutS) {
        float S = 0.0f;
        if (mpColorType && mpColorType[y] == 1) {
            const int code = mnColorCode[y];
            long long partner = -1;
            if (code == 12 || code == 14 || code == 16)
                partner = mbMatchByID ? Partner(mpSnap1, mpSnap2, i) : (i < Count(mpSnap2) ? i : -1);
            double x;
            if (code == 10) {
                // The custom script reads the position at this slot through mnCurrentSlot, so it
                // is set before the call.
                mnCurrentSlot = slot;
                x = GetCustomLuaValue(y, i);
            } else {
                x = GetColorValue(code, i, slot, partner);
            }
            double lo = 0.0, hi = 1.0;
            if (mpColorRange && mpColorRange[y].size() >= 2) {
                lo = mpColorRange[y][0];
                hi = mpColorRange[y][1];
            }
            // Maps [lo, hi] to [0, 1] without clamping. Example: range 10 to 20 and x 15 give 0.5,
            // x 25 gives 1.5; an empty range gives 1.
            S = hi == lo ? 1.0f : (float)((x - lo) / (hi - lo));
        }
        mpOutS[slot] = S;
    }
    if (mpOutAlphaMod) {
        float a = 1.0f;
        if (mpAlphaType && mpAlphaType[y] == 1) {
            const float s = mpOutSize ? mpOutSize[slot] : 1.0f;
            const float base = mpAlphaBase ? mpAlphaBase[y] : 0.0f;
            // The alpha modifier falls with the square of the size: base 2 and size 4 give 0.25,
            // capped by the material's maximum.
            a = std::min(mpAlphaMax ? mpAlphaMax[y] : 1.0f, (1.0f / s) / s * base * base);
            // Below the critical value the particle is fully transparent instead of faint.
            if (a < mfAlphaCrit) a = 0.0f;
        }
        mpOutAlphaMod[slot] = a;
    }
}

// ---------------------------------------------------------------------------------------------
// The walk over a range: every output of a kept particle is written while its inputs are at
// hand, in one pass instead of one per output.

template <int POS>
void ThreadInterpStep_cls::Walk()
{
    // Order matters: position first, then material (which may read the position through the
    // script), then size, then colour (which reads all three), then values.
    ForKept([&](long long i, long long slot) HV_WALK_INLINE_LAMBDA {
        PositionAt<POS>(i, slot);
        TypeAt(i, slot);
        if (mnSizeMode != MODE_NONE) SizeAt(i, slot);
        ColorAndAlphaAt(i, slot);
        for (int k = 0; k < 3; k++)
            if (mnValueMode[k] != MODE_NONE) ValueAt(k, i, slot);
    });
}

// ---------------------------------------------------------------------------------------------
// Lua

void ThreadInterpStep_cls::OpenClassify()
{
    const bool withID = mpSnap1->mpID || mpSnap1->mpIDLongLong;
    // The header must match ClassifyAt's argument count: the id parameter exists only when
    // snapshot 1 has IDs.
    const wxString header = withID ? "function script(index, x, y, z, type, id)" : "function script(index, x, y, z, type)";
    // Closed before opening so each job starts from a fresh state with the current script and
    // time.
    mpLuaClassify->CloseLuaBase();
    mpLuaClassify->OpenLuaBase(header + "\n" + mstrClassify + "\n" + "end" + "\n", 0, wxArrayString(), nullptr);
    mbClassifyStopped = false;
    // A script that failed to open leaves no state; then ClassifyAt makes CallScript return 0, and
    // every particle gets material 0.
    lua_State* L = mpLuaClassify->mpLuaState;
    if (L) {
        lua_settop(L, 0);
        // Frame time, frame, subframe and sequence step are globals the script can read; they are
        // set once per opening.
        mpLuaClassify->SetVariable(mdNT, "nt");
        mpLuaClassify->SetVariable(mnFrame, "frame");
        mpLuaClassify->SetVariable(mnSubFrame, "subframe");
        mpLuaClassify->SetVariable(mnStep, "seq");
    }
}

void ThreadInterpStep_cls::ClassifyAt(long long i, long long slot)
{
    const int* ids = mpSnap1->mpID;
    const long long* idsLong = mpSnap1->mpIDLongLong;
    const bool withID = ids || idsLong;
    const unsigned char* type = mpSnap1->mpType;
    // The script sees the blended position from this slot and the raw material from the data.
    double args[6] = {(double)i, mpOutXYZ[slot][0], mpOutXYZ[slot][1], mpOutXYZ[slot][2],
                      type ? (double)type[i] : 0.0, 0.0};
    if (withID) args[5] = idsLong ? (double)idsLong[i] : (double)ids[i];
    // The result becomes a material through TypeFromNumber; TypeAt then clamps it to the last
    // material.
    mpOutType[slot] = TypeFromNumber(CallScript(mpLuaClassify->mpLuaState, args, withID ? 6 : 5, mbClassifyStopped));
}

float ThreadInterpStep_cls::GetCustomLuaValue(int material, long long index)
{
    // The material indexes the per-material states, so out-of-range values give 0 without touching
    // them.
    if (material < 0 || material >= MAX_MATERIAL) return 0.0f;
    LuaBase_cls* lua = mpLuaDepend[material];
    // Opened on first use and kept open for later particles, ranges and jobs; only the destructor
    // closes it.
    if (!lua->mpLuaState) {
        lua->OpenLuaBase("function script(index, x, y, z, type, value0, value1, value2)\n" + mstrDepend[material] +
                             "\n" + "end" + "\n",
                         0, wxArrayString(), nullptr);
        if (!lua->mpLuaState) return 0.0f;
        lua_settop(lua->mpLuaState, 0);
        lua->SetVariable(mdNT, "nt");
        lua->SetVariable(mnFrame, "frame");
        lua->SetVariable(mnSubFrame, "subframe");
        lua->SetVariable(mnStep, "seq");
    }
    const float* pos = mpOutXYZ[mnCurrentSlot];
    // The material is passed as the script's "type" argument; values come unblended from snapshot
    // 1, with 0 for missing ones.
    double args[8] = {(double)index, pos[0], pos[1], pos[2], (double)material, 0.0, 0.0, 0.0};
    for (int k = 0; k < 3; k++)
        if (mpSnap1->mpValue[k]) args[5 + k] = mpSnap1->mpValue[k][index];
    // Each material has its own stop flag, so one stopped script does not silence the others.
    return (float)CallScript(lua->mpLuaState, args, 8, mbDependStopped[material]);
}
