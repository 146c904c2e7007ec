// Builds the GL_TRIANGLES_ADJACENCY list of a triangle list for the shapes; the search itself
// is MeshAdjacency_cls (CORE/clsMeshAdjacency.h), which the mesh store shares.
#pragma once
#include "CORE/clsMeshAdjacency.h"

class ArrayAndIndex_cls;
class VBOMeshData_cls;

class VBOCommon_cls {
public:
    // Above this many triangles the centroid keys are sorted in parallel.
    static constexpr int msParallelSortThreshold = MeshAdjacency_cls::msParallelSortThreshold;

    // adjacency holds numTriangle * 6 entries, 0xFFFFFFFF for records still to build; a record
    // already built is left as it is. axis (0 to 2) picks the sort coordinate, window the number
    // of sorted places searched on each side.
    void ConstructAdjStructure(float (*xyz)[3], unsigned int* triangles, unsigned int* adjacency,
                               int numTriangle, int axis, int window);
    // The adjacency of a mesh built on the client, as the shapes build it: sorted along z,
    // window 999.
    void ConstructAdjStructure(VBOMeshData_cls& data);
    // The corner, opposite the edge a-b, of a triangle that runs along b-a and whose third
    // corner is not c; -1 when none lies within the window around sorted position `position`.
    int SearchAdjTriangleB(int position, unsigned int* triangles, ArrayAndIndex_cls* order, int a,
                           int b, int c, int numTriangle, int window);
};
