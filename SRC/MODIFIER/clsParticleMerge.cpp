#include "MODIFIER/clsParticleMerge.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsMisc.h"
#include "SIMDATA/clsParticleForRender.h"

ParticleMerge_cls::ParticleMerge_cls(wxString name, wxString owner) : ModifierBase_cls("ParticleMerge_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    mCConfList.Add(&mCTarget, "Target=", "None", "VIEW3D::PROPERTY_DATAPROC");
}

void ParticleMerge_cls::SyncFromBuffer(ParticleMergeBuffer_cls* copy, SceneObj_cls* owner)
{
    copy->WriteCopyBack(*this, owner);
}

void ParticleMerge_cls::SelectObject(wxString objectName)
{
    mCTarget.PushCommandPair(objectName);
}

ParticleMergeBuffer_cls::ParticleMergeBuffer_cls(ParticleMerge_cls* source)
    : ModifierBase_cls(*source), mpCSource(source)
{
    mCConfList.Add(&mCTarget, "Target=", "None", "");
}

void ParticleMergeBuffer_cls::SyncFromSrc()
{
    LoadCopyFrom(*mpCSource);
}

ParticleMergeExe_cls::ParticleMergeExe_cls(AttributeClone_cls*, ParticleForRender_cls* to,
                                           ParticleForRender_cls* from)
    : mpCTo(to), mpCFrom(from)
{
}

namespace {

// One merged array: the owner's n entries, then m entries made by fill(j, out). Built for every
// array before any is swapped in, so that running out of memory leaves the owner whole.
template <class T>
struct Joined {
    std::unique_ptr<T[]> mpNew;
    // Filled whole right after: a large one is offered for huge pages first.
    bool New(long long count)
    {
        mpNew.reset(Misc_cls::NewFresh<T>((size_t)count));
        return mpNew != nullptr;
    }
    template <class Fill>
    bool Make(const T* own, long long n, long long m, Fill fill)
    {
        if (!New(n + m)) return false;
        if (n > 0) std::memcpy(mpNew.get(), own, sizeof(T) * (size_t)n);
        for (long long j = 0; j < m; j++) fill(j, mpNew.get() + (size_t)(n + j));
        return true;
    }
    // The same from values: own(i) of the owner's particles, other(j) of the appended ones.
    template <class Own, class Other>
    bool MakeBy(long long n, long long m, Own own, Other other)
    {
        if (!New(n + m)) return false;
        for (long long i = 0; i < n; i++) mpNew[(size_t)i] = own(i);
        for (long long j = 0; j < m; j++) mpNew[(size_t)(n + j)] = other(j);
        return true;
    }
};

template <class T>
void Swap(OwnedArray_cls<T>& owned, Joined<T>& joined)
{
    owned.Reset(std::move(joined.mpNew));
}

}  // namespace

bool ParticleMergeExe_cls::Execute()
{
    if (!mpCTo || !mpCFrom) return true;
    const long long n = std::max(mpCTo->mNumParticle, 0LL);
    const long long m = std::max(mpCFrom->mNumParticle, 0LL);
    if (m < 1 || !mpCTo->mpXYZ || !mpCFrom->mpXYZ) return true;
    // The workers index the arrays with 32-bit ranges.
    if (n + m > INT_MAX) return false;
    ParticleForRender_cls& to = *mpCTo;
    const ParticleForRender_cls& from = *mpCFrom;

    Joined<float[3]> xyz;
    Joined<float> s, t, alpha, alphaInterp, size, sizeMod, value[3];
    Joined<unsigned char> bits, type;
    Joined<ArrayAndIndex_cls> pairs;
    Joined<int> id;
    Joined<long long> id64;
    auto copyOr = [](const float* src, float fallback) {
        return [src, fallback](long long j, float* out) { *out = src ? src[j] : fallback; };
    };
    bool ok = xyz.Make(to.mpXYZ, n, m, [&](long long j, float (*out)[3]) {
        std::memcpy(*out, from.mpXYZ[j], sizeof(float) * 3);
    });
    // S, T, the parameter bits and the alpha modifier may be kept per type rather than per
    // particle (no array): the joined ones get an array when either side has one, or when
    // the two sides' per-type values differ.
    const bool joinS = to.mpColorCurveS || from.mpColorCurveS;
    const bool joinT = to.mpColorCurveT || from.mpColorCurveT ||
                       std::memcmp(to.mColorCurveTOfType, from.mColorCurveTOfType, sizeof to.mColorCurveTOfType) != 0;
    const bool joinBits = to.mpStateBits || from.mpStateBits ||
                          std::memcmp(to.mStateBitsOfType, from.mStateBitsOfType, sizeof to.mStateBitsOfType) != 0;
    const bool joinAlphaInterp = to.mpAlphaInterp || from.mpAlphaInterp;
    if (joinS)
        ok = ok && s.MakeBy(n, m, [&](long long i) { return to.GetColorCurveS(i); },
                            [&](long long j) { return from.GetColorCurveS(j); });
    if (joinT)
        ok = ok && t.MakeBy(n, m, [&](long long i) { return to.GetColorCurveT(i); },
                            [&](long long j) { return from.GetColorCurveT(j); });
    if (to.mpAlpha) ok = ok && alpha.Make(to.mpAlpha, n, m, copyOr(from.mpAlpha, 1.0f));
    if (joinAlphaInterp)
        ok = ok && alphaInterp.MakeBy(n, m, [&](long long i) { return to.mpAlphaInterp ? to.mpAlphaInterp[i] : 1.0f; },
                                      [&](long long j) { return from.mpAlphaInterp ? from.mpAlphaInterp[j] : 1.0f; });
    if (joinBits)
        ok = ok && bits.MakeBy(n, m, [&](long long i) { return to.GetStateBits(i); },
                               [&](long long j) { return from.GetStateBits(j); });
    // The appended pairs name the appended particles; their keys are the target's until the
    // depth step writes every pair again.
    ok = ok && pairs.Make(to.mpSortIndex, n, m, [&](long long j, ArrayAndIndex_cls* out) {
        out->mIndex = (int)(n + j);
        out->mfKey = from.mpSortIndex ? from.mpSortIndex[j].mfKey : 0.0f;
    });
    ok = ok && size.Make(to.mpSize, n, m, copyOr(from.mpSize, 1.0f));
    if (to.mpSizeMod)
        ok = ok && sizeMod.Make(to.mpSizeMod, n, m, copyOr(from.mpSizeMod ? from.mpSizeMod : from.mpSize, 1.0f));
    ok = ok && type.Make(to.mpType, n, m, [&](long long j, unsigned char* out) {
        *out = from.mpType ? from.mpType[j] : 0;
    });
    if (to.mpID)
        ok = ok && id.Make(to.mpID, n, m, [&](long long j, int* out) {
            *out = from.mpID ? from.mpID[j] : (int)(n + j);
        });
    if (to.mpIDLongLong)
        ok = ok && id64.Make(to.mpIDLongLong, n, m, [&](long long j, long long* out) {
            *out = from.mpIDLongLong ? from.mpIDLongLong[j] : n + j;
        });
    // A target without a value the owner keeps gives its particles the value 0.
    for (int k = 0; k < 3; k++)
        if (to.mpValue[k]) ok = ok && value[k].Make(to.mpValue[k], n, m, copyOr(from.mpValue[k], 0.0f));
    if (!ok) {
        return false;  // the joined arrays made so far go with them
    }
    Swap(to.mpXYZ, xyz);
    if (joinS) Swap(to.mpColorCurveS, s);
    if (joinT) Swap(to.mpColorCurveT, t);
    if (to.mpAlpha) Swap(to.mpAlpha, alpha);
    if (joinAlphaInterp) Swap(to.mpAlphaInterp, alphaInterp);
    if (joinBits) Swap(to.mpStateBits, bits);
    Swap(to.mpSortIndex, pairs);
    Swap(to.mpSize, size);
    if (to.mpSizeMod) Swap(to.mpSizeMod, sizeMod);
    Swap(to.mpType, type);
    if (to.mpID) Swap(to.mpID, id);
    if (to.mpIDLongLong) Swap(to.mpIDLongLong, id64);
    for (int k = 0; k < 3; k++)
        if (to.mpValue[k]) Swap(to.mpValue[k], value[k]);
    to.mNumParticle = n + m;
    to.mNumAllocated = n + m;
    return true;
}
