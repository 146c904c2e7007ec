/*
 * Fills one worker's range of streamline output arrays. Positions, U and values are blended
 * between two snapshots at weight t, or copied from the first.
 */
#include "SIMDATA/INTERPTHREAD/clsStreamlineForRenderInterpThread.h"

#include "SIMDATA/clsStreamlineSnap.h"

void ThreadStreamlineInterp_cls::SetParameters(StreamlineSnap_cls* a, StreamlineSnap_cls* b, double t,
                                               float (*xyz)[3], float* u, float* value, int* index)
{
    mpA = a;
    mpB = b;
    mT = t;
    mpXYZ = xyz;
    mpU = u;
    mpValue = value;
    mpIndex = index;
}

void ThreadStreamlineInterp_cls::DummyEntry()
{
    const StreamlineSnap_cls* a = mpA;
    const StreamlineSnap_cls* b = mpB;
    // Blending needs b's positions and the same vertex count as a. Otherwise a is copied
    // unchanged.
    const bool blend = b && b->mpXYZ && b->mNumVertex == a->mNumVertex;
    // s weights a and t weights b: t = 0.25 gives 0.75·a + 0.25·b.
    const double t = mT, s = 1.0 - mT;
    for (int i = mIni; i < mFin; i++) {
        if (blend) {
            for (int k = 0; k < 3; k++) mpXYZ[i][k] = (float)(a->mpXYZ[i][k] * s + b->mpXYZ[i][k] * t);
            mpU[i] = (float)(a->mpU[i] * s + b->mpU[i] * t);
            mpValue[i] = (float)(a->mpValue[i] * s + b->mpValue[i] * t);
        } else {
            for (int k = 0; k < 3; k++) mpXYZ[i][k] = a->mpXYZ[i][k];
            mpU[i] = a->mpU[i];
            mpValue[i] = a->mpValue[i];
        }
        // Indices are always taken from a; they are never blended.
        mpIndex[i] = a->mpIndex[i];
    }
}
