/*
 * Turns particle snapshots into the arrays a particle viewer draws, one displayed time at a time.
 * PrepareData fits the settings to the columns the data have, builds a signature of everything
 * that shapes the result, and compares it with the last one through CheckUpdate. Only on a change
 * does it rebuild the colour-curve texels, size the arrays for the downsized count and run
 * interpolation workers, which can also fill the snapshots' partner tables. Then, when data or
 * camera moved, ProcIndexAndZ resets opacity, order and size factors, runs filters, booleans and
 * size modifiers, and computes depth keys before the final sort. mChangeCounter and mSortCounter
 * advance to mark new data and new order.
 */
#include "SIMDATA/clsParticleForRender.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "CORE/clsClassProvider.h"
#include "CORE/clsHalfFloat.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsSaveFile.h"
#include "CORE/clsTensorMath.h"
#include "CORE/clsSortParallel.h"
#include "MODIFIER/clsBooleanBase.h"
#include "MODIFIER/clsModifyApparentSize.h"
#include "MODIFIER/clsModifierTable.h"
#include "MODIFIER/clsModifyParticleSize.h"
#include "MODIFIER/clsParticleBoolean.h"
#include "MODIFIER/clsParticleExclude.h"
#include "MODIFIER/clsParticleFiltering.h"
#include "MODIFIER/clsParticleMerge.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SIMDATA/INTERPTHREAD/clsInterpBlocks.h"
#include "SIMDATA/INTERPTHREAD/clsThreadInterpStep.h"
#include "SIMDATA/INTERPTHREAD/clsThreadSetArrayZ.h"
#include "SIMDATA/clsParticleSnap.h"


// ---------------------------------------------------------------------------------------------
// Fill and reset jobs

void ThreadFillInitDataParticle_cls::SetParameters(float* opacity, ArrayAndIndex_cls* sortIndex, float* sizeFactor,
                                                   bool mode)
{
    // Any pointer may be null, and DummyEntry then skips that array. Mode false is the reset right
    // after an allocation; mode true is the reset before each reordering pass.
    mpAlpha = opacity;
    mpSortIndex = sortIndex;
    mpSizeMod = sizeFactor;
    mbMode = mode;
}

void ThreadFillInitDataParticle_cls::DummyEntry()
{
    // The order by index with keys of 0, which the depth step leaves as they are for an
    // unsorted frame.
    if (!mbMode) {
        for (int i = mIni; i < mFin; i++) {
            if (mpAlpha) mpAlpha[i] = 1.0f;
            if (mpSortIndex) {
                mpSortIndex[i].mIndex = i;
                mpSortIndex[i].mfKey = 0.0f;
            }
        }
        return;
    }
    // Particles at alpha 0 stay at 0. Every other alpha returns to 1, so the filters and modifiers
    // of the coming pass start from full opacity instead of building on the last pass's values.
    if (mpAlpha)
        for (int i = mIni; i < mFin; i++)
            if (mpAlpha[i] != 0.0f) mpAlpha[i] = 1.0f;
    // Size factors return to 1 so that the size modifiers of this pass start from the plain size.
    if (mpSizeMod) std::fill(mpSizeMod + mIni, mpSizeMod + mFin, 1.0f);
    // The filters of the first pass expect pair k to name particle k; a re-sort without a new
    // interpolation finds the pairs in the last draw order.
    if (mpSortIndex)
        for (int i = mIni; i < mFin; i++) {
            mpSortIndex[i].mIndex = i;
            mpSortIndex[i].mfKey = 0.0f;
        }
}

void ThreadCurveDependOnSort_cls::SetParameters(float* s, float* t, int* curveUse, int* depend, unsigned char* type,
                                                ArrayAndIndex_cls* sortIndex, std::vector<double>* ranges,
                                                int numMaterial, double nt)
{
    mpS = s;
    mpT = t;
    mpCurveUse = curveUse;
    mpDepend = depend;
    mpType = type;
    mpSortIndex = sortIndex;
    mpRanges = ranges;
    // At least 1, so the material row lookup in GetColorCurveTOfMaterial always gets a usable
    // count, even with an empty material table.
    mnMaterial = numMaterial < 1 ? 1 : numMaterial;
    mdNT = nt;
}

void ThreadCurveDependOnSort_cls::DummyEntry()
{
    for (int i = mIni; i < mFin; i++) {
        const int t = mpType[i];
        // Only types 0 to 9 whose curve use is 1 and whose dependency is 9 (the sort quantity) are
        // coloured here. Every other particle keeps the S the interpolation wrote.
        if (t > 9 || mpCurveUse[t] != 1 || mpDepend[t] != 9) continue;
        double lo = 0.0, hi = 1.0;
        if (mpRanges && mpRanges[t].size() >= 2) {
            lo = mpRanges[t][0];
            hi = mpRanges[t][1];
        }
        // S places the negated depth key within [lo, hi]. For example, key -5 with range 0..10
        // gives (5-0)/10 = 0.5. A zero-width range gives 1 instead of dividing by zero. A range
        // with fewer than two values counts as 0..1.
        mpS[i] = hi == lo ? 1.0f : (float)((-(double)mpSortIndex[i].mfKey - lo) / (hi - lo));
        // Row of the material; without the array T is the material's already.
        if (mpT) mpT[i] = ParticleForRender_cls::GetColorCurveTOfMaterial(t, mnMaterial);
    }
}

// Splits n items over as many workers as GetThreadNum allows (fewer asks for a smaller count). One
// job per worker is built through setup, and each job's [ini, fin) comes from GetIniAndFin. The
// count is cast to int, so it is capped at INT_MAX first.
template <class Job, class Setup>
void ParticleForRender_cls::RunJobs(long long n, bool fewer, Setup setup)
{
    // An empty or negative count runs nothing, so GetThreadNum is never asked about zero items.
    if (n <= 0) return;
    ThreadCommon_cls tc;
    const int nThread = ThreadCommon_cls::GetThreadNum((int)std::min<long long>(n, INT_MAX), fewer);
    InterpBlocks_cls::RunJobs(
        nThread,
        [&](int) {
            Job* job = new Job;
            setup(job);
            return job;
        },
        [&](int i, int& ini, int& fin) { tc.GetIniAndFin(ini, fin, i, nThread, (int)n); });
}

// ---------------------------------------------------------------------------------------------
// ParticleForRender_cls

ParticleForRender_cls::ParticleForRender_cls()
    : mNumParticle(-1),
      mNumAllocated(-1),
      mFrameLast(-1),
      mInterpFactorLast(0.0f),
      mSortTypeLast(-1),
      mbUpdateOnTime(true),
      mNTLast(0.0),
      mColorCurveTexCounter(0),
      mColorCurveTexCounterUploaded(0),
      mNumColorCurveMaterial(0),
      mbColorCurveTexRenew(false),
      mDistanceBase(0.0f),
      mpCColorCurveTexture(nullptr),
      mChangeCounter(-1),
      mSortCounter(-1)
{
}

ParticleForRender_cls::~ParticleForRender_cls()
{
    Clear();
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    // The colour-curve texture handle is returned through the model hooks. Without a hook for it,
    // nothing here deletes the handle.
    if (mpCColorCurveTexture && hooks && hooks->mpDeleteTexture) hooks->mpDeleteTexture(mpCColorCurveTexture);
}

namespace {

template <class T>
void FreeArray(OwnedArray_cls<T>& p)
{
    p.Reset();
}

template <class T>
bool Make(OwnedArray_cls<T>& p, long long n)
{
    // A count of 0 or less still makes one element, so an empty frame ends with arrays present and
    // a true result. mNumParticle, not the array length, tells how many entries are valid.
    return p.Make((size_t)(n > 0 ? n : 1));
}

// Adds or drops an optional array by its flag; an array kept keeps its contents.
template <class T>
bool Optional(OwnedArray_cls<T>& p, bool wanted, long long n)
{
    if (!wanted) {
        FreeArray(p);
        return true;
    }
    // An existing array is kept whatever its length. Reallocation is only reached with the count
    // already held, so kept arrays match it.
    return p || Make(p, n);
}

}  // namespace

void ParticleForRender_cls::Clear()
{
    FreeArray(mpXYZ);
    FreeArray(mpColorCurveS);
    FreeArray(mpColorCurveT);
    FreeArray(mpAlpha);
    FreeArray(mpAlphaInterp);
    FreeArray(mpStateBits);
    FreeArray(mpSortIndex);
    FreeArray(mpSize);
    FreeArray(mpSizeMod);
    FreeArray(mpType);
    FreeArray(mpID);
    FreeArray(mpIDLongLong);
    for (OwnedArray_cls<float>& v : mpValue) FreeArray(v);
    // The count is 0 but the allocation is -1, so the next Allocate sees nothing held and makes
    // exactly the count asked.
    mNumParticle = 0;
    mNumAllocated = -1;
}

long long ParticleForRender_cls::GetUsedMemoryByte() const
{
    // Bytes per particle of every array present, times the allocated count, plus the texels in
    // float and half precision. The allocated count can exceed the particle count by the growth
    // margin. For example, with xyz, type, size and sort index and 1000 allocated, the total is
    // 1000 × (12 + 1 + 4 + sizeof(ArrayAndIndex_cls)).
    const long long n = mNumAllocated > 0 ? mNumAllocated : 0;
    long long perParticle = 0;
    auto add = [&perParticle](const auto& array, size_t bytes) {
        if (array) perParticle += (long long)bytes;
    };
    add(mpXYZ, sizeof(float[3]));
    add(mpColorCurveS, sizeof(float));
    add(mpColorCurveT, sizeof(float));
    add(mpAlpha, sizeof(float));
    add(mpAlphaInterp, sizeof(float));
    add(mpStateBits, sizeof(unsigned char));
    add(mpSortIndex, sizeof(ArrayAndIndex_cls));
    add(mpSize, sizeof(float));
    add(mpSizeMod, sizeof(float));
    add(mpType, sizeof(unsigned char));
    add(mpID, sizeof(int));
    add(mpIDLongLong, sizeof(long long));
    for (const OwnedArray_cls<float>& v : mpValue) add(v, sizeof(float));
    long long texels = 0;
    if (mpColorCurveTexData)
        texels = (long long)mNumColorCurveMaterial * TEXEL_PER_MATERIAL * (long long)(sizeof(float) + sizeof(unsigned short));
    return n * perParticle + texels;
}

bool ParticleForRender_cls::AllocateFull(long long n, bool alphaInterp, bool alpha, bool sizeMod, bool id,
                                         bool idLongLong, const bool* values, bool colorS, bool colorT,
                                         bool stateBits)
{
    // Every held array goes first, optional ones included. Reallocation then makes each wanted
    // optional array afresh at the new length, and none is left at an old size.
    if (mpXYZ) Clear();
    mNumParticle = n;
    // Every frame has these four arrays. A failure part way leaves some of them made; the caller,
    // Allocate, then clears them all.
    bool ok = Make(mpXYZ, n) && Make(mpType, n) && Make(mpSize, n) && Make(mpSortIndex, n);
    return ok && Reallocation(n, alphaInterp, alpha, sizeMod, id, idLongLong, values, colorS, colorT, stateBits);
}

bool ParticleForRender_cls::Reallocation(long long n, bool alphaInterp, bool alpha, bool sizeMod, bool id,
                                         bool idLongLong, const bool* values, bool colorS, bool colorT,
                                         bool stateBits)
{
    // Each flag adds its array or drops it. The && chain stops at the first failed allocation, and
    // the remaining arrays are left as they were.
    bool ok = Optional(mpAlphaInterp, alphaInterp, n) && Optional(mpAlpha, alpha, n) &&
              Optional(mpSizeMod, sizeMod, n) && Optional(mpID, id, n) && Optional(mpIDLongLong, idLongLong, n);
    // values may be null, which wants none of the three value columns.
    for (int k = 0; k < 3; k++) ok = ok && Optional(mpValue[k], values && values[k], n);
    ok = ok && Optional(mpColorCurveS, colorS, n) && Optional(mpColorCurveT, colorT, n) &&
         Optional(mpStateBits, stateBits, n);
    return ok;
}

void ParticleForRender_cls::SetPerTypeValues(int numMaterial, const unsigned char* stateBits, int numStateBits)
{
    // Per particle type, this records the T row of its material and its state bits. Types at or
    // past numStateBits, or all types when stateBits is null, get bits 0.
    for (int y = 0; y < TYPE_NUM; y++) {
        mColorCurveTOfType[y] = GetColorCurveTOfMaterial(y, numMaterial);
        mStateBitsOfType[y] = stateBits && y < numStateBits ? stateBits[y] : 0;
    }
}

bool ParticleForRender_cls::Allocate(long long n, bool alphaInterp, bool alpha, bool sizeMod, bool id,
                                     bool idLongLong, const bool* values, bool colorS, bool colorT, bool stateBits)
{
    if (n < 0) n = 0;
    if (n > INT_MAX) n = INT_MAX;  // the workers index with 32-bit ranges
    // Arrays made anew are fresh pages, each faulted in and cleared by the system on its first
    // write, which took longer than the interpolation itself: frames whose counts differ keep
    // the arrays while they hold the count and not more than twice it, and a count that grows
    // past them gets a sixteenth more.
    const long long held = mNumAllocated;
    const bool keep = held > 0 && n <= held && n >= held / 2;
    // Example with 1000 held: n 800 keeps 1000 (at least half). n 400 makes exactly 400. n 1200
    // makes 1275 (1200 + 1200/16). With nothing held, exactly n is made.
    const long long made = keep ? held : held > 0 && n > held ? std::min<long long>(n + n / 16, INT_MAX) : n;
    // A new size rebuilds every array. The same size keeps the contents of arrays still wanted and
    // only adds or drops optional ones.
    const bool ok =
        made != held
            ? AllocateFull(made, alphaInterp, alpha, sizeMod, id, idLongLong, values, colorS, colorT, stateBits)
            : Reallocation(made, alphaInterp, alpha, sizeMod, id, idLongLong, values, colorS, colorT, stateBits);
    if (!ok) {
        // Out of memory: nothing to show rather than a crash.
        Clear();
        return false;
    }
    mNumParticle = n;
    // Reset mode: opacity 1, order by index and keys of 0 for the n particles in use. Slots past n
    // in a kept, larger allocation are left untouched.
    RunJobs<ThreadFillInitDataParticle_cls>(n, false, [this](ThreadFillInitDataParticle_cls* job) {
        job->SetParameters(mpAlpha, mpSortIndex, mpSizeMod, false);
    });
    // Set only on success; a failed call leaves the -1 that Clear wrote.
    mNumAllocated = made;
    return true;
}

long long ParticleForRender_cls::SearchID(long long id) const
{
    // Works only when IDs ascend with the index. It jumps 1000 at a time while the ID 1000 ahead
    // is still below the target, then steps one by one, and gives -1 at the first ID above it.
    // Example with IDs 0, 2, 4, …: searching 2001 jumps to index 1000 (ID 2000), then index 1001
    // holds 2002, so the result is -1.
    const long long n = mNumParticle;
    if (n < 1) return -1;
    auto scan = [n, id](auto ids) -> long long {
        long long i = 0;
        while (i < n) {
            if (i < n - 1000 && (long long)ids[i + 1000] < id) i += 1000;
            if ((long long)ids[i] == id) return i;
            if ((long long)ids[i] > id) return -1;
            i++;
        }
        return -2;  // ran past the end
    };
    // The 64-bit IDs are tried first. Running off their end falls back to the 32-bit IDs, and -2
    // never reaches the caller.
    if (mpIDLongLong) {
        const long long r = scan(mpIDLongLong.Get());
        if (r != -2) return r;
    }
    if (mpID) {
        const long long r = scan(mpID.Get());
        return r == -2 ? -1 : r;
    }
    return -1;
}

bool ParticleForRender_cls::CheckUpdate(int frame, float interpFactor, const wxString& signature, double nt)
{
    // A change is a different frame, or a different interpolation factor in the same frame. A new
    // time also counts while mbUpdateOnTime is set. The comparisons are written as !(a == b), so a
    // NaN factor or time always counts as changed.
    bool changed = true;
    if (frame == mFrameLast) changed = !(interpFactor == mInterpFactorLast);
    if (!(nt == mNTLast)) changed = changed || mbUpdateOnTime;
    // The length test is a cheap early check before the full string comparison; any settings
    // change shows up in the signature.
    const bool result = signature.length() != mStrProcCounterLast.length() || signature != mStrProcCounterLast || changed;
    // Every call stores its inputs, so a second call with the same inputs returns false. The
    // caller must call once per preparation.
    mFrameLast = frame;
    mInterpFactorLast = interpFactor;
    mStrProcCounterLast = signature;
    mNTLast = nt;
    return result;
}

bool ParticleForRender_cls::CheckUpdateSort(int sortType, PositionAndDirection_cls camera, float frequency,
                                            wxString& unused)
{
    (void)unused;
    bool resort = sortType != mSortTypeLast;
    switch (sortType) {
    case 1:
    case 2:  // the inverse depth turns with the camera as the depth does
        // Frequency 1 resorts on every call. Otherwise a resort happens only when
        // IsSimilarTgtDirection no longer accepts the view direction at that frequency.
        resort = resort || frequency == 1.0f ||
                 !mCCameraLastSort.mDirection.IsSimilarTgtDirection(camera.mDirection, frequency);
        break;
    case 3:
    case 4:
    case 6:
    // These kinds follow the camera position and resort once IsSimilarPosition rejects it within
    // 1e-6.
    case 7: resort = resort || !mCCameraLastSort.mPosition.IsSimilarPosition(camera.mPosition, 1e-6); break;
    default: break;
    }
    // The reference camera moves only on a resort. A slow turn therefore adds up against the last
    // sorted view until it crosses the threshold, instead of being compared call by call and never
    // resorting.
    if (resort) {
        mSortTypeLast = sortType;
        mCCameraLastSort = camera;
    }
    return resort;
}

int ParticleForRender_cls::GetNumDownsized(ParticleSnap_cls* snap, int step, int type)
{
    const long long count = snap ? (long long)snap->mnParticle : 0;
    // Type 1 reports the full count. The index rule keeps every step-th particle, rounded up: 10
    // particles with step 3 keep 4 (indices 0, 3, 6, 9).
    if (type == 1) return (int)count;
    if (step < 1) step = 1;
    return (int)((count + step - 1) / step);
}

int ParticleForRender_cls::CountKeptByID(ParticleSnap_cls* snap, int step, int ini, int fin)
{
    // Counts the particles in [ini, fin) whose ID is a multiple of step. For example, IDs 5..14
    // with step 5 keep 5 and 10, giving 2. Step 1 or no snapshot keeps the whole range, and
    // without IDs the index rule counts instead.
    if (!snap || step <= 1) return fin > ini ? fin - ini : 0;
    int kept = 0;
    // The ID the workers test: the 32-bit one when there, else the 64-bit one.
    if (snap->mpID) {
        for (int i = ini; i < fin; i++) kept += snap->mpID[i] % step == 0;
    } else if (snap->mpIDLongLong) {
        for (int i = ini; i < fin; i++) kept += snap->mpIDLongLong[i] % step == 0;
    } else {
        return GetDownsizeIncrement(snap, step, 0, fin, ini);
    }
    return kept;
}

int ParticleForRender_cls::GetDownsizeIncrement(ParticleSnap_cls* snap, int step, int type, int end, int start)
{
    (void)snap;
    if (type == 1) return end - start;
    if (start >= end) return 0;
    if (step < 1) step = 1;
    // Multiples of step in [start, end).
    auto upTo = [step](long long x) { return x <= 0 ? 0 : (x + step - 1) / step; };
    return (int)(upTo(end) - upTo(start));
}

bool ParticleForRender_cls::IsHide(int baseType, int pointShader, int sphereShader, int billboardShader)
{
    // Shader choices that draw nothing for their base type: point shader 3 for points, billboard
    // shader 4 for billboards, sphere shader 4 for spheres.
    return (baseType == 0 && pointShader == 3) || (baseType == 1 && billboardShader == 4) ||
           (baseType == 2 && sphereShader == 4);
}

// ---------------------------------------------------------------------------------------------
// Export and information

namespace {

// One exported array. It holds the header word, a layout line whose %lld takes the count, the
// data, the bytes written per element, and whether it is the one-byte type widened to 4 bytes.
struct RenderColumn {
    const char* name;
    const char* array;
    const void* data;
    int bytes;
    bool isType;
};

std::vector<RenderColumn> RenderColumns(const ParticleForRender_cls& r)
{
    // Only arrays present are listed, in a fixed order: xyz, ID, 64-bit ID, type, size, value0 to
    // value2. Both the format text and the export use this list, so they describe the same layout.
    std::vector<RenderColumn> c;
    if (r.mpXYZ) c.push_back({"x y z ", "xyz : float[%lld][3]", r.mpXYZ, 12, false});
    if (r.mpID) c.push_back({"ID ", "ID : int[%lld]", r.mpID, 4, false});
    if (r.mpIDLongLong) c.push_back({"ID(long long) ", "ID(long long) : long long[%lld]", r.mpIDLongLong, 8, false});
    // Type is stored in one byte but exported as a 4-byte int, hence 4 bytes and the isType flag.
    if (r.mpType) c.push_back({"type(int) ", "type : int[%lld]", r.mpType, 4, true});
    if (r.mpSize) c.push_back({"size ", "size : float[%lld]", r.mpSize, 4, false});
    static const char* const names[3] = {"value0 ", "value1 ", "value2 "};
    static const char* const arrays[3] = {"value0 : float[%lld]", "value1 : float[%lld]", "value2 : float[%lld]"};
    for (int k = 0; k < 3; k++)
        if (r.mpValue[k]) c.push_back({names[k], arrays[k], r.mpValue[k], 4, false});
    return c;
}

}  // namespace

wxString ParticleForRender_cls::GetStrExportFormat(int direction)
{
    const long long n = mNumParticle < 0 ? 0 : mNumParticle;
    wxString text;
    // Direction 0 writes interleaved records, shown as a repeated header row and an ellipsis.
    // Direction 1 writes whole arrays one after another, shown with the count, e.g. "size :
    // float[500]". Any other direction gives empty text.
    if (direction == 0) {
        wxString line;
        for (const RenderColumn& c : RenderColumns(*this)) line += c.name;
        line += "\n";
        text = line + line + "...\n";
    } else if (direction == 1) {
        for (const RenderColumn& c : RenderColumns(*this)) text += wxString::Format(c.array, n) + "\n";
    }
    return text;
}

bool ParticleForRender_cls::ExportSnap(wxString path, int direction, wxString* reason)
{
    // Written beside the target and put in its place when whole, so that a crash leaves the
    // old file.
    wxString why;
    // The export counts as written only when ReplaceStream gives 1. A false from the lambda, from
    // a short write, marks it failed.
    const bool written = SaveFile_cls::ReplaceStream(path, [&](FILE* file) {
        const long long n = mNumParticle < 0 ? 0 : mNumParticle;
        const std::vector<RenderColumn> columns = RenderColumns(*this);
        bool ok = true;
        auto put = [&](const RenderColumn& c, long long i, char* out) {
            if (c.isType) {
                const int t = ((const unsigned char*)c.data)[i];
                std::memcpy(out, &t, 4);
            } else {
                std::memcpy(out, (const char*)c.data + i * c.bytes, (size_t)c.bytes);
            }
        };
        if (direction == 1) {
            for (const RenderColumn& c : columns) {
                if (!ok) break;  // a failed write (a full disk) stops the export there
                // A whole column goes in one buffer of n times its element size; 1,000,000
                // positions take 12,000,000 bytes.
                std::vector<char> buf((size_t)(n * c.bytes));
                for (long long i = 0; i < n; i++) put(c, i, buf.data() + i * c.bytes);
                ok = std::fwrite(buf.data(), 1, buf.size(), file) == buf.size();
            }
        } else if (direction == 0) {
            size_t record = 0;
            for (const RenderColumn& c : columns) record += (size_t)c.bytes;
            // Records go out in chunks of 65536 particles, so the buffer stays at most record ×
            // 65536 bytes whatever n is. For example, xyz, ID and size make a 20-byte record,
            // which is 1,310,720 bytes per chunk.
            std::vector<char> buf(record * (size_t)std::min<long long>(n, 65536));
            for (long long s = 0; ok && s < n; s += 65536) {
                char* out = buf.data();
                for (long long i = s; i < std::min(n, s + 65536); i++)
                    for (const RenderColumn& c : columns) {
                        put(c, i, out);
                        out += c.bytes;
                    }
                ok = std::fwrite(buf.data(), 1, (size_t)(out - buf.data()), file) == (size_t)(out - buf.data());
            }
        }
        return ok;
    }, &why) == 1;
    // The reason goes to the caller when a string is given for it, and otherwise to the log pane.
    if (!written && reason) *reason = why;
    else if (!written) PostLogToFrameMain(path + "::Export Failed: " + why + "\n");
    return written;
}

wxString ParticleForRender_cls::GetStrInfo(int index)
{
    const long long n = mNumParticle < 0 ? 0 : mNumParticle;
    wxString s = wxString::Format("PNum(current):%lld\n", n);
    s << mStrMissingSource;
    // index picks a particle of the current arrays. Out of range, negative included, the text
    // gives only the count and the missing-source note.
    if (index < 0 || index >= n) return s;
    for (int k = 0; k < 3; k++)
        if (mpValue[k]) s << wxString::Format("Value%d(current): %f\n", k, mpValue[k][index]);
    return s;
}

ParticlePrepareSettings_cls ParticleForRender_cls::FitSourcesToData(const ParticlePrepareSettings_cls& settings,
                                                                    const ParticleSnap_cls& snap, wxString& note)
{
    // Works on a copy of the settings. A material colouring by a column the snapshot lacks (Size
    // for 1, ID for 2, Value0 to Value2 for 3 to 5) falls back to its own colour. Each change or
    // notice adds one line to note.
    ParticlePrepareSettings_cls fit = settings;
    note.clear();
    // A column counts as present when either its flag or its loaded array says so.
    const bool hasSize = snap.mbHasSize || snap.mpSize;
    const bool hasID = snap.mbHasID || snap.mbHasIDLongLong || snap.mpID || snap.mpIDLongLong;
    for (size_t m = 0; m < fit.mVCMaterial.size(); m++) {
        ParticleMaterialRow_cls& row = fit.mVCMaterial[m];
        const char* column = nullptr;
        if (row.mColorCurveType == 1) {
            const int d = row.mColorCurveDepend;
            if (d == 1 && !hasSize) column = "Size";
            else if (d == 2 && !hasID) column = "ID";
            else if (d >= 3 && d <= 5 && !(snap.mbHasValue[d - 3] || snap.mpValue[d - 3]))
                column = d == 3 ? "Value0" : d == 4 ? "Value1" : "Value2";
        }
        if (column) {
            row.mColorCurveType = 0;
            note << wxString::Format(_("Material.%d colours by \"%s\", which the data lack: drawn in its own colour."),
                                     (int)m, column)
                 << "\n";
        }
        // With Size present, nothing more can be missing for this material.
        if (hasSize) continue;
        // Size type 0 is left unchanged and only noted; the material's size factor then applies.
        if (row.mSizeType == 0)
            note << wxString::Format(_("Material.%d sizes by \"Size\", which the data lack: drawn at its size factor."),
                                     (int)m)
                 << "\n";
        if (row.mAlphaType == 1) {
            row.mAlphaType = 0;
            note << wxString::Format(
                        _("Material.%d modifies alpha by \"Size\", which the data lack: drawn with its own alpha."),
                        (int)m)
                 << "\n";
        }
    }
    return fit;
}

// ---------------------------------------------------------------------------------------------
// The material table

namespace {

std::vector<double> RenderGroupValues(ParamGroup_cls* g, double nt)
{
    // A null group gives an empty vector, which At turns into fallbacks.
    return g ? g->GetVInterpolatedValue(nt, true, nullptr, false) : std::vector<double>();
}

double At(const std::vector<double>& v, size_t i, double fallback = 0.0)
{
    return i < v.size() ? v[i] : fallback;
}

}  // namespace

ParticleMaterialTable_cls::ParticleMaterialTable_cls() : mNum(0)
{
    for (int m = 0; m < MAX; m++) {
        mSizeFactor[m] = 1.0f;
        mSizeType[m] = mAlphaType[m] = mColorType[m] = mColorDepend[m] = 0;
        mAlphaBase[m] = mAlphaMax[m] = 0.0f;
        mEmission[m][0] = mEmission[m][1] = mEmission[m][2] = 0.0f;
        mStateBits[m] = 0;
        mpColorGroup[m] = nullptr;
    }
}

// Only colour type 1 needs the per-particle S array, and Allocate learns that from here. Rows past
// mNum are 0 from the constructor, so scanning all MAX rows is harmless.
bool ParticleMaterialTable_cls::IsAnyColorByDependency() const
{
    for (int m = 0; m < MAX; m++)
        if (mColorType[m] == 1) return true;
    return false;
}

// Alpha type 1 needs the interpolated alpha array.
bool ParticleMaterialTable_cls::IsAnyAlphaModifier() const
{
    for (int m = 0; m < MAX; m++)
        if (mAlphaType[m] == 1) return true;
    return false;
}

unsigned char ParticleMaterialTable_cls::GetStateBits(int blend, int base, int pointShader, int billboardShader,
                                                      int sphereShader, int textureType, int textureIndex)
{
    // Pseudo means point shader 2 on points or billboard shader 2 on billboards.
    const int pseudo = (base == 0 && pointShader == 2) || (base == 1 && billboardShader == 2) ? 1 : 0;
    const int hidden = ParticleForRender_cls::IsHide(base, pointShader, sphereShader, billboardShader) ? 1 : 0;
    const int texture = textureType != 0 ? 1 : 0;
    const int point = pointShader == 0 ? 1 : 0;
    // Packed low to high: bits 0-1 blend, 2 pseudo, 3 hidden, 4 texture, 5-6 texture index, 7
    // point shader 0, with & 255 dropping anything higher. Example: blend 1, texture index 2,
    // point shader 0 and the rest 0 give 1 + 4·(2·2·2·(2 + 4)) = 193.
    return (unsigned char)((blend + 4 * (pseudo + 2 * (hidden + 2 * (texture + 2 * (textureIndex + 4 * point))))) & 255);
}

void ParticleMaterialTable_cls::Build(const ParticlePrepareSettings_cls& settings, ViewerClone_cls* material,
                                      int numCurve, double nt, std::vector<bool>& curveUsed, wxString& signature,
                                      bool& timeDepend)
{
    const double pointFactor = settings.mPointSizeFactor;
    // Materials beyond MAX are ignored. timeDepend is only ever set true here, never cleared.
    mNum = std::min(material->GetNumAttribute("MaterialParticle_cls"), (int)MAX);
    for (int m = 0; m < mNum; m++) {
        AttributeClone_cls* a = material->GetPCAttribCloneFromAttribName("MaterialParticle_cls", m);
        const ParticleMaterialRow_cls& row = settings.GetMaterialRow(m);
        long long c = row.mColorCurveIndex;
        if (numCurve > 0) {
            // The index is clamped into [0, numCurve-1]; 3 curves and index 7 give 2. The chosen
            // curve is marked used, so its counters join the signature.
            if (c >= numCurve) c = numCurve - 1;
            if (c < 0) c = 0;
            if ((size_t)c < curveUsed.size()) curveUsed[(size_t)c] = true;
        }
        mColorType[m] = row.mColorCurveType;
        mColorDepend[m] = row.mColorCurveDepend;
        const int base = row.mBaseType;
        mStateBits[m] = GetStateBits(row.mBlendType, base, row.mShaderTypePoint, row.mShaderTypeBillboard,
                                     row.mShaderTypeSphere, row.mTextureType, row.mTextureIndex);
        mSizeType[m] = row.mSizeType;
        mAlphaType[m] = row.mAlphaType;
        // The material's colour curve, when the material source has one of that index.
        mpColorGroup[m] = nullptr;
        mColorRange[m].clear();
        if (numCurve > 0)
            if (AttributeClone_cls* curve = material->GetPCAttribCloneFromAttribName("ColorCurve_cls", (int)c)) {
                mpColorGroup[m] = material->GetPCParamGroup(curve->GetStrName(), wxString());
                ParamGroup_cls* range = material->GetPCParamGroup(curve->GetStrName(), "Range");
                mColorRange[m] = RenderGroupValues(range, nt);
                if (range && range->IsTimeDepend()) timeDepend = true;
            }
        const std::vector<double> emission = RenderGroupValues(a->GetPCParamGroup("Emission"), nt);
        for (int k = 0; k < 3; k++) mEmission[m][k] = (float)At(emission, (size_t)k);
        const std::vector<double> alpha = RenderGroupValues(a->GetPCParamGroup("Alpha Modifier"), nt);
        mAlphaBase[m] = (float)At(alpha, 0);
        mAlphaMax[m] = (float)At(alpha, 1);
        mScript[m] = row.mStrCustomDependScript;
        const std::vector<double> size = RenderGroupValues(a->GetPCParamGroup("SizeFactor"), nt);
        mSizeFactor[m] = 1.0f;
        // Points use the point-size factor times the first SizeFactor value. Billboards and
        // spheres use the second value, and other bases keep 1. A missing value counts as 1.
        if (base == 0) mSizeFactor[m] = (float)(pointFactor * At(size, 0, 1.0) * 1.0);
        else if (base == 1 || base == 2) mSizeFactor[m] = (float)At(size, 1, 1.0);
        if (a->IsParamGroupTimeDepend()) timeDepend = true;
        // Each material's change counter enters the signature, so editing a material forces a
        // rebuild.
        signature << a->GetStrProcCounter();
    }
}

// ---------------------------------------------------------------------------------------------
// Texels, render parameters and the change signature

void ParticleForRender_cls::PrepareCommonRenderParameter(const ParticlePrepareSettings_cls& settings)
{
    // Texture slots beyond the settings' count read "None". The distance base is 0 unless distance
    // dependence is on.
    for (int k = 0; k < 3; k++) mStrTexturePath[k] = k < settings.mTextureNum ? settings.mStrTexturePath[k] : "None";
    mDistanceBase = settings.mbDependDistance ? (float)settings.mDistanceBase : 0.0f;
}

void ParticleForRender_cls::PrepareColorCurveTexture(ViewerClone_cls* clone, const ParticlePrepareSettings_cls& settings,
                                                     double nt)
{
    // Builds one RGBA float row of TEXEL_WIDTH texels per material and term: rows 0..N-1 emission,
    // N..2N-1 diffuse, 2N..3N-1 specular, 3N..4N-1 ambient. The rows are then converted to half
    // floats and mColorCurveTexCounter advances.
    const int numCurve = clone->GetNumAttribute("ColorCurve_cls");
    const int N = clone->GetNumAttribute("MaterialParticle_cls");
    // The texture object is made afresh at the next upload, on the GUI thread.
    mbColorCurveTexRenew = true;
    // The buffers are remade only when missing or when the material count changed.
    if (!mpColorCurveTexHalf || mNumColorCurveMaterial != N) {
        mpColorCurveTexHalf.Reset();
        mpColorCurveTexData.Reset();
        if (N > 0) {
            mpColorCurveTexHalf.Make((size_t)N * TEXEL_PER_MATERIAL);
            mpColorCurveTexData.Make((size_t)N * TEXEL_PER_MATERIAL);
        }
        // On a failed allocation, or with N of 0, both buffers go and the count becomes 0. The
        // counter still advances, so the change is seen.
        if (!mpColorCurveTexHalf || !mpColorCurveTexData) {
            mpColorCurveTexHalf.Reset();
            mpColorCurveTexData.Reset();
            mNumColorCurveMaterial = 0;
            mColorCurveTexCounter++;
            return;
        }
    }
    mNumColorCurveMaterial = N;
    const int rowFloats = 4 * TEXEL_WIDTH;
    for (int m = 0; m < N; m++) {
        AttributeClone_cls* a = clone->GetPCAttribCloneFromAttribName("MaterialParticle_cls", m);
        const wxString name = a->GetStrName();
        const ParticleMaterialRow_cls& row = settings.GetMaterialRow(m);
        const bool curveColour = row.mColorCurveType != 0;
        const std::vector<double> E = RenderGroupValues(clone->GetPCParamGroup(name, "Emission"), nt);
        const std::vector<double> D = RenderGroupValues(clone->GetPCParamGroup(name, "Diffuse"), nt);
        const std::vector<double> S = RenderGroupValues(clone->GetPCParamGroup(name, "Specular"), nt);
        const std::vector<double> A = RenderGroupValues(clone->GetPCParamGroup(name, "Ambient"), nt);
        const float alpha = (float)At(RenderGroupValues(clone->GetPCParamGroup(name, "AlphaFactor"), nt), 0, 1.0);
        long long k = row.mColorCurveIndex;
        // Clamped as in Build; with no curves, k ends at 0.
        if (k >= numCurve) k = numCurve - 1;
        if (k < 0) k = 0;
        ParamGroup_cls* curve = nullptr;
        if (AttributeClone_cls* c = clone->GetPCAttribCloneFromAttribName("ColorCurve_cls", (int)k))
            curve = clone->GetPCParamGroup(c->GetStrName(), wxString());
        auto fillConstant = [&](int row, const std::vector<double>& col) {
            float* p = mpColorCurveTexData + (size_t)row * rowFloats;
            for (int t = 0; t < TEXEL_WIDTH; t++) {
                p[4 * t] = (float)At(col, 0);
                p[4 * t + 1] = (float)At(col, 1);
                p[4 * t + 2] = (float)At(col, 2);
                p[4 * t + 3] = alpha;
            }
        };
        // A curved row samples the curve at t/255 per texel, multiplying its RGB by the material
        // colour and its alpha (1 when absent) by AlphaFactor. A material not colouring by curve,
        // or lacking the curve, gets a flat row.
        auto fillCurve = [&](int row, const std::vector<double>& col) {
            if (!curveColour || !curve) {
                fillConstant(row, col);
                return;
            }
            float* p = mpColorCurveTexData + (size_t)row * rowFloats;
            for (int t = 0; t < TEXEL_WIDTH; t++) {
                const std::vector<double> c = curve->GetVInterpolatedValue((double)t / 255.0, true, nullptr, false);
                p[4 * t] = (float)(At(c, 0) * At(col, 0));
                p[4 * t + 1] = (float)(At(c, 1) * At(col, 1));
                p[4 * t + 2] = (float)(At(c, 2) * At(col, 2));
                p[4 * t + 3] = (float)((double)alpha * At(c, 3, 1.0));
            }
        };
        fillCurve(m, E);
        // Diffuse and specular rows are always flat; only emission and ambient follow the curve.
        fillConstant(N + m, D);
        fillConstant(2 * N + m, S);
        fillCurve(3 * N + m, A);
    }
    HalfFloat_cls().Singles2Half(mpColorCurveTexHalf, mpColorCurveTexData, N * TEXEL_PER_MATERIAL);
    mColorCurveTexCounter++;
}

wxString ParticleForRender_cls::GetStrProcCounterClone(ViewerClone_cls* clone, double nt)
{
    wxString s;
    // Concatenates the render key of every modifier whose table row has one; other modifiers add
    // nothing.
    for (AttributeClone_cls* a : clone->mvpAttribClone) {
        const ModifierClassRow_cls* row = ModifierTable_cls::GetPCRowOf(a);
        if (row && row->mpRenderKey) s << row->mpRenderKey(clone, a, nt);
    }
    return s;
}

int ParticleForRender_cls::GetDownsize(ViewerClone_cls* clone, int& type)
{
    long long step = 1;
    // Multiplies the steps of all downsizing modifiers, capped at INT_MAX; steps 2 and 5 give 10.
    // The type is that of the last such modifier and stays untouched when there is none.
    for (AttributeClone_cls* a : clone->mvpAttribClone) {
        if (!a || !a->IsAttributeValidAndSameAs("ParticleDownsizing_cls")) continue;
        long long d = a->GetItemINT("Downsize=", 1);
        if (d < 1) d = 1;  // a step of 0 or less from a project file keeps everything
        step = std::min<long long>(step * d, INT_MAX);
        type = (int)a->GetItemINT("DownsizeType=");
    }
    return (int)step;
}

// ---------------------------------------------------------------------------------------------
// Ordering: filters, depth keys, colour by sort quantity

void ParticleForRender_cls::ApplyBoolean(AttributeClone_cls* boolean, ViewerClone_cls* clone, double nt, bool fewer)
{
    double inverse[16];
    // Works on the opacity through the shape named by "BooleanObject=", evaluated with the inverse
    // target matrix at nt. A mesh is loaded and its tree built first. A primitive publishes its
    // type only on the GUI thread.
    BooleanBase_cls::GetMatrix16TgtInv(boolean, inverse, nt);
    SceneObj_cls* shape = nullptr;
    if (ConfItem_cls* name = boolean->GetPCItem("BooleanObject=")) {
        SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
        shape = scene ? scene->GetPCFromName(name->GetBodySTR()) : nullptr;
    }
    if (shape && shape->IsSameAs("MeshObj_cls")) {
        MeshObj_cls* mesh = static_cast<MeshObj_cls*>(shape);
        mesh->CheckLoad();
        mesh->CheckTree();
    } else if (shape && shape->IsSameAs("Primitive_cls") && wxIsMainThread()) {
        static_cast<Primitive_cls*>(shape)->PublishType();
    }
    ParticleBooleanExec_cls(boolean, nt, clone ? clone->mMatrix : nullptr, inverse, shape)
        .CheckBoolean(mpAlpha, mpXYZ, mNumParticle, fewer);
}

bool ParticleForRender_cls::ApplyPartners(ViewerClone_cls* clone, const std::vector<ParticleForRender_cls*>& partners)
{
    if (!clone) return false;
    bool applied = false;
    // Pairs the k-th modifier with the k-th partner. Merges and exclusions run against another
    // preparation's arrays, while null partners, self and other kinds are skipped. The result
    // tells the caller the arrays no longer hold the freshly reset order.
    for (size_t k = 0; k < clone->mvpAttribClone.size() && k < partners.size(); k++) {
        AttributeClone_cls* a = clone->mvpAttribClone[k];
        ParticleForRender_cls* partner = partners[k];
        if (!a || !partner || partner == this) continue;
        if (a->IsAttributeValidAndSameAs("ParticleMerge_cls")) {
            ParticleMergeExe_cls(a, this, partner).Execute();
            applied = true;
        } else if (a->IsAttributeValidAndSameAs("ParticleExclude_cls")) {
            ParticleExcludeExe_cls(a, this, partner).Execute();
            applied = true;
        }
    }
    return applied;
}

void ParticleForRender_cls::ProcIndexAndZ(double nt, ViewerClone_cls* clone,
                                          PositionAndDirection_cls camera, int sortType, int numMaterial,
                                          int* curveUse, int* depend, std::vector<double>* ranges,
                                          double interpFactor, bool fewer, bool fresh)
{
    const long long n = mNumParticle;
    if (n <= 0) return;
    // After Allocate (fresh), opacity and order are already reset, and only the size factors need
    // it. Otherwise alpha, order and size return to their start values before the filters run
    // again.
    if (!fresh || mpSizeMod) {
        RunJobs<ThreadFillInitDataParticle_cls>(n, fewer, [this, fresh](ThreadFillInitDataParticle_cls* job) {
            job->SetParameters(fresh ? nullptr : mpAlpha.Get(), fresh ? nullptr : mpSortIndex.Get(), mpSizeMod, true);
        });
    }
    std::vector<AttributeClone_cls*> none;
    const std::vector<AttributeClone_cls*>& modifiers = clone ? clone->mvpAttribClone : none;
    auto indexType = [](AttributeClone_cls* a) { return a->GetItemINT("IndexType=", 0); };

    // Filters by index or ID and the booleans, in list order.
    for (AttributeClone_cls* a : modifiers) {
        if (!a) continue;
        if (a->IsAttributeSameAs("ParticleFiltering_cls")) {
            const long long type = indexType(a);
            if (type == 0 || type == 1) ParticleFilteringExec_cls(a, nt).CheckFiltering(mpAlpha, mpSortIndex, this);
        } else if (a->IsAttributeSameAs("ParticleBoolean_cls")) {
            ApplyBoolean(a, clone, nt, fewer);
        }
    }

    // Unsorted, without an opacity modifier or a hidden material, the depth step would only write
    // the order and the keys of 0 that the reset left: the pass over the arrays is skipped.
    bool hidden = mpStateBits != nullptr;
    // A per-particle bits array counts as possibly hidden, as does any type whose bits carry the
    // hide bit.
    for (int y = 0; y < TYPE_NUM && !hidden; y++) hidden = (mStateBitsOfType[y] & ThreadSetArrayZ_cls::msbHideBit) != 0;
    if (sortType != ThreadSetArrayZ_cls::SORT_NONE || (mpAlpha && (mpAlphaInterp || hidden))) {
        RunJobs<ThreadSetArrayZ_cls>(n, fewer, [&](ThreadSetArrayZ_cls* job) {
            job->SetParameters(mpXYZ, mpType, mpAlpha, mpAlphaInterp, mpStateBits, mpSortIndex, camera, sortType,
                               mStateBitsOfType);
        });
    }

    // Filters by distance and the size modifiers, which read the depth keys, in list order.
    for (AttributeClone_cls* a : modifiers) {
        if (!a) continue;
        if (a->IsAttributeSameAs("ParticleFiltering_cls")) {
            if (indexType(a) != 2) continue;
            // Without a sort no depth key was computed: no distance to compare.
            if (sortType != 0) ParticleFilteringExec_cls(a, nt).CheckFiltering(mpAlpha, mpSortIndex, this);
            // Counted even when the filter was skipped for lack of a sort.
            mChangeCounter++;
        } else if (a->IsAttributeSameAs("ModifyApparentSize_cls")) {
            wxASSERT_MSG(mpSizeMod != NULL, "mpSizeMod != NULL");
            // Without the size factor array the size modifier is skipped. PrepareData makes that
            // array only when a modifier row reports a size curve.
            if (!mpSizeMod) continue;
            ModifyApparentSizeExec_cls(a, nt).Execute(mpAlpha, mpSize, mpSizeMod, mpType, mpSortIndex, sortType, n,
                                                      fewer);
            mChangeCounter++;
        } else if (a->IsAttributeSameAs("ModifyParticleSize_cls")) {
            wxASSERT_MSG(mpSizeMod != NULL, "mpSizeMod != NULL");
            if (!mpSizeMod) continue;
            ModifyParticleSizeExec_cls(a).Execute(clone, this, interpFactor, nt, fewer);
            mChangeCounter++;
        }
    }
    bool bySort = false;
    // Any of the ten types colouring by sort quantity (dependency 9) needs depth keys, and without
    // a sort there are none.
    for (int t = 0; t < 10; t++) bySort = bySort || (curveUse[t] == 1 && depend[t] == 9);
    if (sortType != 0 && bySort) {
        RunJobs<ThreadCurveDependOnSort_cls>(n, fewer, [&](ThreadCurveDependOnSort_cls* job) {
            job->SetParameters(mpColorCurveS, mpColorCurveT, curveUse, depend, mpType, mpSortIndex, ranges,
                               numMaterial, nt);
        });
    }
}

// ---------------------------------------------------------------------------------------------
// The preparation of one displayed time

namespace {

// Waits for another preparation's search of a snapshot's next partners in `next`: polls every
// 3 ms, at most 5000 ms. A search that ends without a table for the data as it is now (a
// snapshot read again meanwhile) ends the wait too.
bool WaitForTable(ParticleSnap_cls* snap, const ParticleSnap_cls* next)
{
    wxStopWatch watch;
    while (snap->mnNextSearches.load() > 0 && !snap->IsNextIndexFor(next)) {
        if (watch.Time() > 5000) {
            wxLogMessage("%s", "Wait ID Calc Timeout B\n" + snap->mstrFileData + "\n");
            return false;
        }
        wxMilliSleep(3);
    }
    return true;
}

// Counts a search writing a snapshot's next partners while it runs.
class NextSearch {
public:
    NextSearch(ParticleSnap_cls* snap, bool writes) : mpSnap(writes ? snap : nullptr)
    {
        if (mpSnap) mpSnap->mnNextSearches++;
    }
    ~NextSearch()
    {
        if (mpSnap) mpSnap->mnNextSearches--;
    }
    NextSearch(const NextSearch&) = delete;
    NextSearch& operator=(const NextSearch&) = delete;

private:
    ParticleSnap_cls* mpSnap;
};

// Makes (or frees) the index tables of the snapshots and holds them for the length of a
// preparation's workers.
class IndexUse {
public:
    IndexUse(std::initializer_list<ParticleSnap_cls*> snaps, bool byID)
    {
        for (ParticleSnap_cls* s : snaps)
            if (s && s->UseIndexTables(byID)) mV.push_back(s);
    }
    ~IndexUse()
    {
        // Lowers mnIndexUsers once for each snapshot whose UseIndexTables accepted. The count thus
        // returns when the preparation ends, even on an early return.
        for (ParticleSnap_cls* s : mV) s->mnIndexUsers--;
    }

private:
    std::vector<ParticleSnap_cls*> mV;
};

}  // namespace

void ParticleForRender_cls::PrepareData(ParticlePrepareInput_cls input)
{
    // Slot 0 is this frame's snapshot, 1 the next and 2 the one before; 3 is the one after the
    // next, whose partners the Bezier kinds read ahead.
    ParticleSnap_cls* const snap1 = input.mpSnap[0];
    ParticleSnap_cls* const snap2 = input.mpSnap[1];
    ParticleSnap_cls* const snap0 = input.mpSnap[2];
    ParticleSnap_cls* const snap3 = input.mpSnap[3];
    ViewerClone_cls* const clone = input.mpClone.get();
    // Nothing is prepared without the current snapshot or the viewer, and the arrays keep the last
    // result.
    if (!snap1 || !clone) return;
    // Materials come from a separate clone when one is given, and otherwise from the viewer
    // itself.
    ViewerClone_cls* const material = input.mpCloneMaterial ? input.mpCloneMaterial.get() : clone;
    // A source the data lack would draw every particle at the curve's one end (often clear) or
    // at no alpha: the material's own colour and alpha stand in, and the note says why.
    const ParticlePrepareSettings_cls set = FitSourcesToData(input.mCSettings, *snap1, mStrMissingSource);
    const int frame = input.mFrame, subFrame = input.mSubFrame, step = input.mStep;
    const double interpFactor = input.mInterpFactor, nt = input.mNT;
    const bool next = input.mbNext;
    const int numCurve = clone->GetNumAttribute("ColorCurve_cls");

    // The camera in the viewer's own coordinates; a matrix that cannot be inverted counts as
    // the identity, so that the keys are at least those of the world.
    TensorMath_cls tm;
    double inv[16], cam[16], m[16];
    std::memcpy(m, clone->mMatrix, sizeof m);
    tm.LoadIdentity(inv);
    const double det = tm.GetInvMatrix4x4(m, inv);
    // A determinant below machine epsilon fails the test, and so does NaN.
    if (!(std::fabs(det) >= 2.220446e-16)) tm.LoadIdentity(inv);
    input.mCCameraPose.GetMatrix16(cam);
    tm.Multiply(inv, cam);
    const PositionAndDirection_cls local(cam, false);

    // The signature gathers everything that shapes the arrays: the header, the missing-source
    // note, classify counters, point-size and alpha-criterion texts, modifier render keys,
    // material counters and used curves. It also takes the time when needed and the partners'
    // change counters.
    wxString signature = snap1->mstrFileHeader + "::";
    PrepareCommonRenderParameter(set);
    const int classifyType = set.mClassifyType;
    const int sortType = set.mSortType;
    signature << mStrMissingSource << wxString::Format("%d", set.mClassifyCounter) << wxString::Format("%d", set.mClassifyTypeCounter)
              << set.mStrPointSizeFactor << set.mStrAlphaCritMaterial << GetStrProcCounterClone(clone, nt);
    bool timeDepend = classifyType == 1;

    bool sizeMod = false;
    // Curves that a size modifier reads are marked used alongside those the materials pick, so
    // their edits also reach the signature.
    std::vector<bool> curveUsed((size_t)std::max(numCurve, 0), false);
    for (AttributeClone_cls* a : clone->mvpAttribClone) {
        const ModifierClassRow_cls* row = ModifierTable_cls::GetPCRowOf(a);
        if (!row || !row->mpSizeCurve) continue;
        sizeMod = true;
        const long long c = row->mpSizeCurve(a);
        if (c >= 0 && c < numCurve) curveUsed[(size_t)c] = true;
    }
    ParticleMaterialTable_cls table;
    table.Build(set, material, numCurve, nt, curveUsed, signature, timeDepend);
    for (int c = 0; c < numCurve; c++) {
        if (!curveUsed[(size_t)c]) continue;
        AttributeClone_cls* curve = clone->GetPCAttribCloneFromAttribName("ColorCurve_cls", c);
        ParamGroup_cls* group = clone->GetPCParamGroup(curve->GetStrName(), wxString());
        ParamGroup_cls* range = clone->GetPCParamGroup(curve->GetStrName(), "Range");
        signature << (group ? group->GetStrProcCounter() : wxString()) << "::"
                  << (range ? range->GetStrProcCounter() : wxString()) << "::";
    }
    // With the time in the signature, a time-dependent setup rebuilds on every time change even
    // while mbUpdateOnTime is off.
    if (timeDepend) signature << "::" << wxString::Format("%g", nt);
    // A merge or an exclusion takes the target's frame: a new one there prepares this one again.
    if (!next)
        for (ParticleForRender_cls* partner : input.mVpCPartner)
            if (partner) signature << "::P" << wxString::Format("%d", partner->mChangeCounter.load());

    const bool rebuild = CheckUpdate(frame, (float)interpFactor, signature, nt);
    // Opacity and order as Allocate left them.
    bool fresh = false;
    if (rebuild) {
        // The texels are rebuilt on every rebuild, whatever changed.
        PrepareColorCurveTexture(material, set, nt);
        bool values[3];
        // A value array is kept only when the snapshot has it and the caller wants values stored.
        for (int k = 0; k < 3; k++) values[k] = snap1->mpValue[k] && input.mbStoreValue;
        int downsizeType = 0;
        const int d = GetDownsize(clone, downsizeType);
        const long long count = snap1->mnParticle;
        // By ID the particles kept are counted ahead, block by block, so that the arrays hold
        // exactly them; without IDs the step goes by index, as the workers do.
        const bool hasIDs = snap1->mpID || snap1->mpIDLongLong;
        // ID downsizing needs IDs; otherwise type 0, the index rule, applies.
        if (downsizeType != 1 || !hasIDs) downsizeType = 0;
        const int nThread = ThreadCommon_cls::GetThreadNum((int)std::min<long long>(count, INT_MAX), next);
        // The workers take blocks in turn; every block's first output slot is known ahead.
        InterpBlocks_cls blocks;
        // Kept count of each block. For example, indices 0..999 with step 4 by index keep
        // upTo(1000) - upTo(0) = 250.
        blocks.Reset(count, InterpBlocks_cls::BLOCK, [&](long long ini, long long fin) -> long long {
            return downsizeType == 1 ? CountKeptByID(snap1, d, (int)ini, (int)fin)
                                     : GetDownsizeIncrement(snap1, d, 0, (int)fin, (int)ini);
        });
        const long long n = blocks.GetNumKept();
        // Only what differs between particles of one material gets an array: T and the
        // parameter bits never do here, S and the alpha modifier when a material asks.
        SetPerTypeValues(std::max(1, table.mNum), table.mStateBits, ParticleMaterialTable_cls::MAX);
        // Alpha and IDs are always made, and S only for colour by dependency. T and per-particle
        // state bits are never made; the per-type values set above stand in.
        if (!Allocate(n, table.IsAnyAlphaModifier(), true, sizeMod, true, input.mbIDLongLong, values,
                      table.IsAnyColorByDependency(), false, false)) {
            // A failed allocation has emptied the arrays; advancing the counter reports that
            // change.
            mChangeCounter++;
            return;
        }
        mbIDFromIndex = !hasIDs;
        fresh = true;
        // With nothing kept no interpolation runs. Only partners can bring particles, and ordering
        // is skipped when they bring none.
        if (n == 0) {
            if (!next && ApplyPartners(clone, input.mVpCPartner)) fresh = false;
            mChangeCounter++;
            // Nothing to order unless a merge brought particles.
            if (mNumParticle <= 0) return;
            mSortCounter++;
        } else {
            const bool byID = set.mbByID;
            // Every search fills the previous partners of the snapshot it searches in; only
            // extrapolation and the Bezier kinds read them, and search the previous pair first
            // when no search filled them.
            const bool bezier = set.mInterpType == ThreadInterpStep_cls::INTERP_BEZIER ||
                                set.mInterpType == ThreadInterpStep_cls::INTERP_BEZIER_SMOOTH;
            // For example, linear interpolation without extrapolation never reads previous
            // partners, so the previous snapshot is neither held nor searched.
            const bool needPrev = byID && snap2 && set.mInterpType != ThreadInterpStep_cls::INTERP_STEP &&
                                  (set.mExtrapolateType == 1 || bezier);
            // A previous snapshot that is the current one itself adds nothing.
            ParticleSnap_cls* const before = needPrev && snap0 != snap1 ? snap0 : nullptr;
            // Held until this branch ends, so the tables stay while every worker below reads them.
            IndexUse hold({snap1, snap2, snap3, before}, byID);

            auto makeWorker = [&](ParticleSnap_cls* a, ParticleSnap_cls* b, ParticleSnap_cls* p, ParticleSnap_cls* q,
                                  int slot, bool searchOnly) {
                ThreadInterpStep_cls* w = new ThreadInterpStep_cls;
                // The Lua state is chosen by slot modulo NUM_LUA.
                w->SetParameters(a, b, p, q, classifyType, set.mStrClassify, &mCLua[slot % NUM_LUA], set.mInterpType,
                                 set.mVanishType, set.mExtrapolateType, interpFactor, searchOnly || byID, set.mbTimeLag,
                                 std::max(1, table.mNum), set.mAlphaCrit, table.mSizeFactor, table.mSizeType, table.mAlphaType, table.mAlphaBase,
                                 table.mAlphaMax, table.mColorType, table.mColorDepend, table.mScript, table.mEmission,
                                 table.mStateBits, table.mpColorGroup, table.mColorRange, mpXYZ, mpType, mpAlpha, mpSize,
                                 mpAlphaInterp, mpColorCurveS, mpColorCurveT, mpValue[0], mpValue[1], mpValue[2],
                                 mpStateBits, mpID, mpIDLongLong, mpSortIndex);
                w->mbNextIndexOnly = searchOnly;
                w->SetParametersTime(nt, frame, subFrame, step);
                return w;
            };
            // A search of a's particles in b on all workers: a's table of next partners unless
            // it is whole for the pair, b's table of previous partners unless a whole search
            // from a filled it. The tables are marked with the stamps of the data taken before
            // the search reads it, and only when every particle was searched.
            auto searchAll = [&](ParticleSnap_cls& from, ParticleSnap_cls& into) {
                ParticleSnap_cls* const a = &from;
                ParticleSnap_cls* const b = &into;
                // Searching a in b writes a's next table unless it is already whole for b. b's
                // previous table is written only when b differs from a, has not been filled from
                // a, and PreparePrevIndex allows it.
                const bool writeNext = !a->IsNextIndexFor(b);
                const bool writePrev = b != a && !b->GetPrevIndexFrom(a) && b->PreparePrevIndex();
                if (!writeNext && !writePrev) return;
                // Stamps are taken before the search reads the data. A snapshot read again
                // meanwhile thus leaves its table marked for the old data.
                const unsigned long long stampA = a->GetStamp(), stampB = b->GetStamp();
                const long long count = a->mnParticle;
                const int nSearch = ThreadCommon_cls::GetThreadNum((int)count, false);
                // Raises a's search count while running, so other preparations wait in
                // WaitForTable instead of searching the same pair.
                NextSearch running(a, writeNext);
                std::atomic<long long> searched{0};
                InterpBlocks_cls searchBlocks;
                searchBlocks.Reset(count);
                InterpBlocks_cls::RunJobs(nSearch, [&](int i) {
                    ThreadInterpStep_cls* w = makeWorker(a, b, nullptr, nullptr, i, true);
                    w->SetParametersDownsize(0, 1, 0);
                    w->SetBlocks(&searchBlocks);
                    w->SetSearchWrites(writeNext, writePrev, &searched);
                    return w;
                });
                // Fewer particles searched than a holds means no table is marked, so a later
                // preparation searches again.
                if (searched.load() != count) return;
                if (writeNext) a->SetNextIndexFor(stampA, stampB);
                if (writePrev) b->SetPrevIndexFrom(stampB, stampA);
            };
            // The next snapshot's table first, when the Bezier kinds need it ahead.
            if (snap3 && snap2 && byID && !snap2->IsNextIndexFor(snap3)) {
                // The wait's result is not needed here; the table check after it decides whether
                // to search.
                WaitForTable(snap2, snap3);
                if (!snap2->IsNextIndexFor(snap3)) searchAll(*snap2, *snap3);
            }
            // The previous partners of this frame's particles, unless a search from the
            // previous snapshot filled them already (a frame reached directly, or the kind
            // changed to one that reads them).
            if (before && before->mpNextIndex && !snap1->GetPrevIndexFrom(before)) {
                WaitForTable(before, snap1);
                searchAll(*before, *snap1);
            }
            // Waits for any other preparation searching this frame's partners, whose finished
            // table spares the search here.
            if (byID) WaitForTable(snap1, snap2);

            // This frame's search fills the next snapshot's previous partners too.
            const bool searchHere = byID && !snap1->IsNextIndexFor(snap2);
            // The interpolating workers search themselves when searchHere is set; snap2's previous
            // table is filled in the same pass only under the same conditions as in searchAll.
            const bool fillPrev = searchHere && snap2 && snap2 != snap1 && !snap2->GetPrevIndexFrom(snap1) &&
                                  snap2->PreparePrevIndex();
            const unsigned long long stamp1 = snap1->GetStamp(), stamp2 = snap2 ? snap2->GetStamp() : 0;
            std::atomic<long long> searched{0};
            {
                // Counted as a search only when this pass writes snap1's table.
                NextSearch running(snap1, searchHere);
                InterpBlocks_cls::RunJobs(nThread, [&](int i) {
                    ThreadInterpStep_cls* w = makeWorker(snap1, snap2, snap0, snap3, i, false);
                    w->SetParametersDownsize(0, d, downsizeType);
                    w->SetBlocks(&blocks);
                    w->SetSearchWrites(true, fillPrev, &searched);
                    return w;
                });
            }
            // Tables are marked only when every particle of snap1 was searched, with the stamps
            // taken before the workers started.
            if (searchHere && snap2 && searched.load() == count) {
                snap1->SetNextIndexFor(stamp1, stamp2);
                if (fillPrev) snap2->SetPrevIndexFrom(stamp2, stamp1);
            }
            // Stamps snap1 with the draw clock, which the release ranking reads as drawn recently.
            snap1->MarkDraw();
            // The partners' particles join, or hide these, only in the displayed frame.
            if (!next && ApplyPartners(clone, input.mVpCPartner)) fresh = false;
            mChangeCounter++;
            mSortCounter++;
        }
    }

    wxString unused;
    // Checked after a rebuild too, so the sort kind and reference camera are always recorded.
    const bool resort = CheckUpdateSort(sortType, local, set.mSortFrequency, unused);
    // Neither data nor view changed, so arrays and order stay as they are.
    if (!rebuild && !resort) return;
    int curveUse[10], depend[10];
    for (int k = 0; k < 10; k++) {
        // Only ten entries reach the sort-colour step, which also skips types above 9.
        curveUse[k] = table.mColorType[k];
        depend[k] = table.mColorDepend[k];
    }
    ProcIndexAndZ(nt, clone, local, sortType, table.mNum, curveUse, depend, table.mColorRange, interpFactor, next,
                  fresh);
    // Above 640000 particles the parallel sort runs, and below it std::sort with
    // ArrayAndIndex_cls's ordering. Kinds 0 and 7 are left in the order the earlier steps wrote.
    if (sortType != 0 && sortType != 7 && mNumParticle > 1) {
        if (mNumParticle > 640000) SortParallel_cls().SortParallel(mpSortIndex, (int)mNumParticle);
        else std::sort(mpSortIndex.Get(), mpSortIndex.Get() + mNumParticle);
    }
    // Advanced on every rebuild or resort, so anything comparing it sees that the order or its
    // keys may have changed.
    mSortCounter++;
}
