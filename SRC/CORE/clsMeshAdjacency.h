// The GL_TRIANGLES_ADJACENCY list of a triangle list: every edge gets the opposite corner of the
// neighbouring triangle, an edge without neighbour the triangle's own opposite corner. Plain
// arrays only, so that meshes built in model code and the GL shapes share it.
#pragma once

class ArrayAndIndex_cls;

class MeshAdjacency_cls {
public:
    // Above this many triangles the sort keys are sorted in parallel.
    static constexpr int msParallelSortThreshold = 640000;

    // adjacency holds numTriangle * 6 entries in stored triangle order, 0xFFFFFFFF for records
    // still to build; a record already built is left as it is. axis (0 to 2) picks the sort
    // coordinate, window the number of sorted places searched on each side.
    static void ConstructAdjStructure(float (*xyz)[3], unsigned int* triangles,
                                      unsigned int* adjacency, int numTriangle, int axis,
                                      int window);
    // The corner, opposite the edge a-b, of a triangle that runs along b-a and whose third
    // corner is not c; -1 when none lies within the window around sorted position `position`.
    static int SearchAdjTriangleB(int position, unsigned int* triangles, ArrayAndIndex_cls* order,
                                  int a, int b, int c, int numTriangle, int window);
};
