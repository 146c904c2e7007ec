/*
 * Fills one sort record per particle of the range [mIni, mFin): the index and a key taken from the
 * reference pose by the sort kind. In the same pass it multiplies the opacity by the interpolation
 * opacity and sets it to zero for particles whose state bits carry the hide bit. Ranges that do
 * not overlap touch separate records and opacities, so workers can share the arrays.
 */
#include "SIMDATA/INTERPTHREAD/clsThreadSetArrayZ.h"

#include <cmath>

ThreadSetArrayZ_cls::ThreadSetArrayZ_cls()
    : mpXYZ(nullptr), mpType(nullptr), mpAlpha(nullptr), mpAlphaInterp(nullptr), mpStateBits(nullptr),
      mpStateBitsOfType(nullptr), mpSortIndex(nullptr), mnSortType(SORT_NONE)
{
}

void ThreadSetArrayZ_cls::SetParameters(float (*positions)[3], unsigned char* types, float* opacity,
                                        float* interpOpacity, unsigned char* stateBits, ArrayAndIndex_cls* records,
                                        PositionAndDirection_cls pose, int sortType,
                                        const unsigned char* stateBitsOfType)
{
    mpStateBitsOfType = stateBitsOfType;
    mpXYZ = positions;
    mpType = types;
    mpAlpha = opacity;
    mpAlphaInterp = interpOpacity;
    mpStateBits = stateBits;
    mpSortIndex = records;
    mCPose = pose;
    mnSortType = sortType;
}

void ThreadSetArrayZ_cls::DummyEntry()
{
    // The pose is narrowed to float once, before the loop; d is used as given and not normalised,
    // so along() is the offset's dot product with d.
    const float c[3] = {(float)mCPose.mPosition.x, (float)mCPose.mPosition.y, (float)mCPose.mPosition.z};
    const float d[3] = {(float)mCPose.mDirection.mTarget[0], (float)mCPose.mDirection.mTarget[1],
                        (float)mCPose.mDirection.mTarget[2]};
    for (int i = mIni; i < mFin; i++) {
        // Positions are read only by the kinds that sort by them.
        auto along = [&] {
            const float* q = mpXYZ[i];
            return (q[0] - c[0]) * d[0] + (q[1] - c[1]) * d[1] + (q[2] - c[2]) * d[2];
        };
        auto distance = [&] {
            const float* q = mpXYZ[i];
            const float p[3] = {q[0] - c[0], q[1] - c[1], q[2] - c[2]};
            return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        };
        float key = 0.0f;
        // Example: q = (1, 2, 3), c = (0, 0, 0), d = (0, 0, 1) gives along() = 3, so SORT_VIEWZ
        // keys -3 and SORT_VIEWZ_INVERSE keys 3; SORT_NONE and unknown kinds leave the key at 0.
        switch (mnSortType) {
        case SORT_VIEWZ:
        case SORT_OBJECT: key = -along(); break;
        case SORT_VIEWZ_INVERSE: key = along(); break;
        case SORT_DISTANCE:
        case SORT_DISTANCE_SKIP: key = -distance(); break;
        case SORT_DISTANCE_INVERSE: key = distance(); break;
        case SORT_TYPE: key = -(float)(mpType ? mpType[i] : 0); break;
        default: break;
        }
        // The type kind keeps the index the caller prepared.
        if (mnSortType != SORT_TYPE) mpSortIndex[i].mIndex = i;
        mpSortIndex[i].mfKey = key;
        // Bits come from the per-particle array first, else from the per-type table, else 0, which
        // never hides; the multiply comes first, so a hidden particle ends at 0 whatever its
        // factor.
        if (mpAlpha) {
            if (mpAlphaInterp) mpAlpha[i] *= mpAlphaInterp[i];
            const unsigned char bits = mpStateBits         ? mpStateBits[i]
                                       : mpStateBitsOfType ? mpStateBitsOfType[mpType ? mpType[i] : 0]
                                                           : 0;
            if (bits & msbHideBit) mpAlpha[i] = 0.0f;
        }
    }
}
