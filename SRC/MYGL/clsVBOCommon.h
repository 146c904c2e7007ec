// Builds the GL_TRIANGLES_ADJACENCY list of a triangle list for the shapes; the search itself
// is MeshAdjacency_cls (CORE/clsMeshAdjacency.h), which the mesh store shares.
#pragma once
#include "CORE/clsMeshAdjacency.h"

class ArrayAndIndex_cls;
class VBOMeshData_cls;

class VBOCommon_cls {
public:
    // adjacency holds numTriangle * 6 entries, 0xFFFFFFFF for records still to build; a record
    // already built is left as it is. The pairing is exact; axis and window no longer limit it.
    void ConstructAdjStructure(float (*xyz)[3], unsigned int* triangles, unsigned int* adjacency,
                               int numTriangle, int axis, int window);
    // The adjacency of a mesh built on the client.
    void ConstructAdjStructure(VBOMeshData_cls& data);
    // The corner, opposite the edge a-b, of a triangle that runs along b-a and whose third
    // corner is not c; -1 when none lies within the window around sorted position `position`.
    int SearchAdjTriangleB(int position, unsigned int* triangles, ArrayAndIndex_cls* order, int a,
                           int b, int c, int numTriangle, int window);
};
