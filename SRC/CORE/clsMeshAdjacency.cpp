#include "CORE/clsMeshAdjacency.h"

#include <algorithm>
#include <vector>

#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsSortParallel.h"

void MeshAdjacency_cls::ConstructAdjStructure(float (*xyz)[3], unsigned int* triangles,
                                              unsigned int* adjacency, int numTriangle, int axis,
                                              int window)
{
    if (numTriangle <= 0 || !xyz || !triangles || !adjacency) return;
    if (axis < 0 || axis > 2) axis = 2;

    std::vector<ArrayAndIndex_cls> order((size_t)numTriangle);
    for (int i = 0; i < numTriangle; ++i) {
        const unsigned int* t = triangles + 3 * (size_t)i;
        const float sum = xyz[t[0]][axis] + xyz[t[1]][axis] + xyz[t[2]][axis];
        order[(size_t)i].mIndex = i;
        order[(size_t)i].mfKey = (float)(sum / 3.0);
    }
    if (numTriangle > msParallelSortThreshold) {
        SortParallel_cls sorter;
        sorter.SortParallel(order.data(), numTriangle);
    } else {
        std::sort(order.begin(), order.end());
    }

    for (int k = 0; k < numTriangle; ++k) {
        const size_t t = (size_t)order[(size_t)k].mIndex;
        unsigned int* rec = adjacency + 6 * t;
        if (rec[0] != 0xFFFFFFFFu) continue;
        const unsigned int a = triangles[3 * t], b = triangles[3 * t + 1],
                           c = triangles[3 * t + 2];
        const int rab = SearchAdjTriangleB(k, triangles, order.data(), (int)a, (int)b, (int)c,
                                           numTriangle, window);
        const int rbc = SearchAdjTriangleB(k, triangles, order.data(), (int)b, (int)c, (int)a,
                                           numTriangle, window);
        const int rca = SearchAdjTriangleB(k, triangles, order.data(), (int)c, (int)a, (int)b,
                                           numTriangle, window);
        rec[0] = a;
        rec[1] = rab < 0 ? c : (unsigned int)rab;
        rec[2] = b;
        rec[3] = rbc < 0 ? a : (unsigned int)rbc;
        rec[4] = c;
        rec[5] = rca < 0 ? b : (unsigned int)rca;
    }
}

int MeshAdjacency_cls::SearchAdjTriangleB(int position, unsigned int* triangles,
                                          ArrayAndIndex_cls* order, int a, int b, int c,
                                          int numTriangle, int window)
{
    const int from = std::max(position - window, 0);
    const int to = std::min(position + window, numTriangle);
    const unsigned int ua = (unsigned int)a, ub = (unsigned int)b, uc = (unsigned int)c;
    for (int j = from; j < to; ++j) {
        const unsigned int* t = triangles + 3 * (size_t)order[j].mIndex;
        const unsigned int x = t[0], y = t[1], z = t[2];
        if (y == ua && x == ub && z != uc) return (int)z;
        if (z == ua && y == ub && x != uc) return (int)x;
        if (x == ua && z == ub && y != uc) return (int)y;
    }
    return -1;
}
