/*
 * Binds a streamline reader to one snapshot by copying its done flag, sequence, vertex count,
 * array pointers and maximum-index atomic.
 */
#include "SIMDATA/READTHREAD/clsStreamlineReadBase.h"

#include "SIMDATA/clsStreamlineSnap.h"

void StreamlineReadBase_cls::SetBaseParam(std::atomic<bool>* done, StreamlineSnap_cls* snap)
{
    mpbDone = done;
    mpSequence = snap->mpSequence;
    mNumVertex = snap->mNumVertex;
    mpXYZ = snap->mpXYZ;
    mpU = snap->mpU;
    mpValue = snap->mpValue;
    mpIndex = snap->mpIndex;
    mpMaxIndex = &snap->mMaxIndex;
    mpSnap = snap;
}
