// The welding job of one marching-cubes block: vertices sorted by x + y + z, and each vertex
// that lies within 1e-7 on every axis of the vertex added last becomes that vertex. Only
// neighbours in that order are merged, so the pass is one sort and one walk; a merged vertex
// keeps the normal of the first of its run. The marching cubes weld as they extract (one vertex
// per cut edge); this job welds arrays of separate triangles made otherwise. Its range is not
// used: RangeJob_cls::Start runs it.
#pragma once
#include "CORE/clsRangeJob.h"

class OptimizeThread_cls : public RangeJob_cls {
public:
    // The block's slots in the controller; the triangle count is left as it is.
    OptimizeThread_cls(int* numFloat, int* numTriangle, float** vertex, float** normal, int** index);
    void DummyEntry() override;

private:
    int* mpNumFloat;
    float** mppVertex;
    float** mppNormal;
    int** mppIndex;
};
