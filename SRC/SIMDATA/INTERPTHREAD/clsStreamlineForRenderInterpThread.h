// A blend worker of the render-ready streamlines: for its vertex range, position, u and value
// blended between two snapshots (a alone when b is missing or of another vertex count), the
// strand index taken from a.
#pragma once
#include "CORE/clsRangeJob.h"

class StreamlineSnap_cls;

class ThreadStreamlineInterp_cls : public RangeJob_cls {
public:
    void SetParameters(StreamlineSnap_cls* a, StreamlineSnap_cls* b, double t, float (*xyz)[3], float* u,
                       float* value, int* index);
    void DummyEntry() override;

private:
    StreamlineSnap_cls* mpA = nullptr;
    StreamlineSnap_cls* mpB = nullptr;
    double mT = 0;
    float (*mpXYZ)[3] = nullptr;
    float* mpU = nullptr;
    float* mpValue = nullptr;
    int* mpIndex = nullptr;
};
