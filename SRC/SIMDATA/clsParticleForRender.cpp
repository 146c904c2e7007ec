#include "SIMDATA/clsParticleForRender.h"

#include <wx/filename.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>

#include "CORE/clsClassProvider.h"
#include "SIMDATA/clsParticleSnap.h"

void (*ParticleForRender_cls::mspfDeleteTexture)(GLTexture_cls* texture) = nullptr;

// ---------------------------------------------------------------------------------------------
// Fill and reset jobs

void ThreadFillInitDataParticle_cls::SetParameters(float* opacity, ArrayAndIndex_cls* sortIndex, float* sizeFactor,
                                                   bool mode)
{
    mpAlpha = opacity;
    mpSortIndex = sortIndex;
    mpSizeMod = sizeFactor;
    mbMode = mode;
}

wxThread::ExitCode ThreadFillInitDataParticle_cls::Entry()
{
    DummyEntry();
    SetFinished();
    return 0;
}

void ThreadFillInitDataParticle_cls::DummyEntry()
{
    if (!mbMode) {
        for (int i = mIni; i < mFin; i++) {
            if (mpAlpha) mpAlpha[i] = 1.0f;
            if (mpSortIndex) mpSortIndex[i].mIndex = i;
        }
        return;
    }
    if (mpAlpha)
        for (int i = mIni; i < mFin; i++)
            if (mpAlpha[i] != 0.0f) mpAlpha[i] = 1.0f;
    if (mpSizeMod) std::fill(mpSizeMod + mIni, mpSizeMod + mFin, 1.0f);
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
    mnMaterial = numMaterial < 1 ? 1 : numMaterial;
    mdNT = nt;
}

wxThread::ExitCode ThreadCurveDependOnSort_cls::Entry()
{
    DummyEntry();
    SetFinished();
    return 0;
}

void ThreadCurveDependOnSort_cls::DummyEntry()
{
    for (int i = mIni; i < mFin; i++) {
        const int t = mpType[i];
        if (t > 9 || mpCurveUse[t] != 1 || mpDepend[t] != 9) continue;
        double lo = 0.0, hi = 1.0;
        if (mpRanges && mpRanges[t].size() >= 2) {
            lo = mpRanges[t][0];
            hi = mpRanges[t][1];
        }
        mpS[i] = hi == lo ? 1.0f : (float)((-(double)mpSortIndex[i].mfKey - lo) / (hi - lo));
        // Row of the material in the first of the texture's four blocks.
        mpT[i] = (float)(((double)t + 0.5) / mnMaterial / 4.0);
    }
}

template <class Job, class Setup>
void ParticleForRender_cls::RunJobs(long long n, bool fewer, int pollMs, Setup setup)
{
    if (n <= 0) return;
    ThreadCommon_cls tc;
    int nThread = 1;
    std::atomic<bool>* flags = tc.GetNewPCbFinishList(nThread, (int)std::min<long long>(n, INT_MAX), fewer);
    for (int i = 0; i < nThread; i++) {
        int ini, fin;
        tc.GetIniAndFin(ini, fin, i, nThread, (int)n);
        Job* job = new Job;
        setup(job);
        if (nThread == 1) {
            // One part runs here; the job object never gets a thread.
            job->SetRange(ini, fin);
            job->DummyEntry();
            delete job;
            flags[i].store(true);
            continue;
        }
        job->CreateThread(&flags[i], ini, fin);
        job->RunOrDoHere();
    }
    tc.WaitThreadsAndDeleteFlag(flags, nThread, pollMs);
}

// ---------------------------------------------------------------------------------------------
// ParticleForRender_cls

ParticleForRender_cls::ParticleForRender_cls()
    : mNumParticle(-1),
      mNumAllocated(-1),
      mpXYZ(nullptr),
      mpColorCurveS(nullptr),
      mpColorCurveT(nullptr),
      mpAlpha(nullptr),
      mpAlphaInterp(nullptr),
      mpStateBits(nullptr),
      mpSortIndex(nullptr),
      mpSize(nullptr),
      mpSizeMod(nullptr),
      mpType(nullptr),
      mpID(nullptr),
      mpIDLongLong(nullptr),
      mpValue{nullptr, nullptr, nullptr},
      mFrameLast(-1),
      mInterpFactorLast(0.0f),
      mSortTypeLast(-1),
      mbUpdateOnTime(true),
      mNTLast(0.0),
      mpColorCurveTexData(nullptr),
      mpColorCurveTexHalf(nullptr),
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
    delete[] mpColorCurveTexData;
    delete[] mpColorCurveTexHalf;
    if (mpCColorCurveTexture && mspfDeleteTexture) mspfDeleteTexture(mpCColorCurveTexture);
}

namespace {

template <class T>
void Free(T*& p)
{
    delete[] p;
    p = nullptr;
}

template <class T>
bool Make(T*& p, long long n, size_t width = 1)
{
    p = new (std::nothrow) T[(size_t)(n > 0 ? n : 1) * width];
    return p != nullptr;
}

// Adds or drops an optional array by its flag; an array kept keeps its contents.
template <class T>
bool Optional(T*& p, bool wanted, long long n)
{
    if (!wanted) {
        Free(p);
        return true;
    }
    return p || Make(p, n);
}

}  // namespace

void ParticleForRender_cls::Clear()
{
    Free(mpXYZ);
    Free(mpColorCurveS);
    Free(mpColorCurveT);
    Free(mpAlpha);
    Free(mpAlphaInterp);
    Free(mpStateBits);
    Free(mpSortIndex);
    Free(mpSize);
    Free(mpSizeMod);
    Free(mpType);
    Free(mpID);
    Free(mpIDLongLong);
    for (float*& v : mpValue) Free(v);
    mNumParticle = 0;
    mNumAllocated = -1;
}

bool ParticleForRender_cls::AllocateFull(long long n, bool alphaInterp, bool alpha, bool sizeMod, bool id,
                                         bool idLongLong, const bool* values)
{
    if (mpXYZ) Clear();
    mNumParticle = n;
    bool ok = Make(mpXYZ, n, 1) && Make(mpType, n) && Make(mpSize, n) && Make(mpColorCurveS, n) &&
              Make(mpColorCurveT, n);
    ok = ok && Optional(mpAlphaInterp, alphaInterp, n) && Optional(mpAlpha, alpha, n) &&
         Optional(mpSizeMod, sizeMod, n) && Optional(mpID, id, n) && Optional(mpIDLongLong, idLongLong, n);
    for (int k = 0; k < 3; k++) ok = ok && Optional(mpValue[k], values && values[k], n);
    ok = ok && Make(mpStateBits, n) && Make(mpSortIndex, n);
    return ok;
}

bool ParticleForRender_cls::Reallocation(long long n, bool alphaInterp, bool alpha, bool sizeMod, bool id,
                                         bool idLongLong, const bool* values)
{
    bool ok = Optional(mpAlphaInterp, alphaInterp, n) && Optional(mpAlpha, alpha, n) &&
              Optional(mpSizeMod, sizeMod, n) && Optional(mpID, id, n) && Optional(mpIDLongLong, idLongLong, n);
    for (int k = 0; k < 3; k++) ok = ok && Optional(mpValue[k], values && values[k], n);
    return ok;
}

bool ParticleForRender_cls::Allocate(long long n, bool alphaInterp, bool alpha, bool sizeMod, bool id,
                                     bool idLongLong, const bool* values)
{
    if (n < 0) n = 0;
    if (n > INT_MAX) n = INT_MAX;  // the workers index with 32-bit ranges
    mNumParticle = n;
    const bool ok = n != mNumAllocated ? AllocateFull(n, alphaInterp, alpha, sizeMod, id, idLongLong, values)
                                       : Reallocation(n, alphaInterp, alpha, sizeMod, id, idLongLong, values);
    if (!ok) {
        // Out of memory: nothing to show rather than a crash.
        Clear();
        return false;
    }
    RunJobs<ThreadFillInitDataParticle_cls>(n, false, 1, [this](ThreadFillInitDataParticle_cls* job) {
        job->SetParameters(mpAlpha, mpSortIndex, mpSizeMod, false);
    });
    mNumAllocated = n;
    return true;
}

long long ParticleForRender_cls::SearchID(long long id) const
{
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
    if (mpIDLongLong) {
        const long long r = scan(mpIDLongLong);
        if (r != -2) return r;
    }
    if (mpID) {
        const long long r = scan(mpID);
        return r == -2 ? -1 : r;
    }
    return -1;
}

bool ParticleForRender_cls::CheckUpdate(int frame, float interpFactor, const wxString& signature, double nt)
{
    bool changed = true;
    if (frame == mFrameLast) changed = !(interpFactor == mInterpFactorLast);
    if (!(nt == mNTLast)) changed = changed || mbUpdateOnTime;
    const bool result = signature.length() != mStrProcCounterLast.length() || signature != mStrProcCounterLast || changed;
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
        resort = resort || frequency == 1.0f ||
                 !mCCameraLastSort.mDirection.IsSimilarTgtDirection(camera.mDirection, frequency);
        break;
    case 3:
    case 4:
    case 6:
    case 7: resort = resort || !mCCameraLastSort.mPosition.IsSimilarPosition(camera.mPosition, 1e-6); break;
    default: break;
    }
    if (resort) {
        mSortTypeLast = sortType;
        mCCameraLastSort = camera;
    }
    return resort;
}

int ParticleForRender_cls::GetNumDownsized(ParticleSnap_cls* snap, int step, int type)
{
    const long long count = snap ? (long long)snap->mnParticle : 0;
    if (type == 1) return (int)count;
    if (step < 1) step = 1;
    return (int)((count + step - 1) / step);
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
    return (baseType == 0 && pointShader == 3) || (baseType == 1 && billboardShader == 4) ||
           (baseType == 2 && sphereShader == 4);
}

// ---------------------------------------------------------------------------------------------
// Export and information

namespace {

struct RenderColumn {
    const char* name;
    const char* array;
    const void* data;
    int bytes;
    bool isType;
};

std::vector<RenderColumn> RenderColumns(const ParticleForRender_cls& r)
{
    std::vector<RenderColumn> c;
    if (r.mpXYZ) c.push_back({"x y z ", "xyz : float[%lld][3]", r.mpXYZ, 12, false});
    if (r.mpID) c.push_back({"ID ", "ID : int[%lld]", r.mpID, 4, false});
    if (r.mpIDLongLong) c.push_back({"ID(long long) ", "ID(long long) : long long[%lld]", r.mpIDLongLong, 8, false});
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

bool ParticleForRender_cls::ExportSnap(wxString path, int direction)
{
    FILE* file = std::fopen(path.fn_str(), "wb");
    if (!file) {
        PostLogToFrameMain(path + "::Export Failed");
        return false;
    }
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
            std::vector<char> buf((size_t)(n * c.bytes));
            for (long long i = 0; i < n; i++) put(c, i, buf.data() + i * c.bytes);
            ok = ok && std::fwrite(buf.data(), 1, buf.size(), file) == buf.size();
        }
    } else if (direction == 0) {
        size_t record = 0;
        for (const RenderColumn& c : columns) record += (size_t)c.bytes;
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
    if (std::fclose(file) != 0) ok = false;
    if (!ok) PostLogToFrameMain(path + "::Export Failed");
    return ok;
}

wxString ParticleForRender_cls::GetStrInfo(int index)
{
    const long long n = mNumParticle < 0 ? 0 : mNumParticle;
    wxString s = wxString::Format("PNum(current):%lld\n", n);
    if (index < 0 || index >= n) return s;
    for (int k = 0; k < 3; k++)
        if (mpValue[k]) s << wxString::Format("Value%d(current): %f\n", k, mpValue[k][index]);
    return s;
}
