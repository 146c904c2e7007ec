// The welding job of one marching-cubes block: vertices sorted by x + y + z, and each vertex
// that lies within 1e-7 on every axis of the vertex added last becomes that vertex. Only
// neighbours in that order are merged, so the pass is one sort and one walk; a merged vertex
// keeps the normal of the first of its run, and equal positions that another position
// separates in that order stay apart. The welded vertices come out in that order. The
// marching cubes weld their blocks as they extract them with the same two steps (SortByKey and
// Weld), over one copy of each vertex their cubes compute alike; this job welds arrays of
// separate triangles. Its range is not used: RangeJob_cls::Start runs it.
#pragma once
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsRangeJob.h"

class OptimizeThread_cls : public RangeJob_cls {
public:
    // The block's slots in the controller; the triangle count is left as it is.
    OptimizeThread_cls(int* numFloat, int* numTriangle, float** vertex, float** normal, int** index);
    void DummyEntry() override;

    // The n vertices (x, y, z each) in ascending order of their key (x + y) + z, computed in
    // float; equal keys by index. scratch: room the sort works in.
    static void SortByKey(const float* vertex, int n, std::vector<ArrayAndIndex_cls>& order,
                          std::vector<ArrayAndIndex_cls>& scratch);
    // The walk over the vertices in `order`: each is compared with the output vertex added
    // last and becomes it when it lies strictly within 1e-7 of it on every axis; otherwise its
    // position and normal are added. Writes map[i], the output vertex of vertex i, and returns
    // the output count; the outputs hold room for every vertex.
    static int Weld(const float* vertex, const float* normal, const std::vector<ArrayAndIndex_cls>& order,
                    float* outVertex, float* outNormal, int* map);

private:
    int* mpNumFloat;
    float** mppVertex;
    float** mppNormal;
    int** mppIndex;
};
