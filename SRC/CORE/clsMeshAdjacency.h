// The GL_TRIANGLES_ADJACENCY list of a triangle list: every edge gets the opposite corner of the
// neighbouring triangle (the one that runs along the same edge the other way), found exactly
// through the edges leaving each vertex; an edge without neighbour gets the triangle's own
// opposite corner. Plain arrays only, so that meshes built in model code and the GL shapes
// share it.
#pragma once

class ArrayAndIndex_cls;

class MeshAdjacency_cls {
public:
    // adjacency holds numTriangle * 6 entries in stored triangle order, 0xFFFFFFFF for records
    // still to build; a record already built is left as it is. Where several triangles run
    // along an edge the other way, the first of them in the list is taken. axis and window
    // belonged to the older search among the triangles near in centroid order and no longer
    // limit anything.
    static void ConstructAdjStructure(float (*xyz)[3], unsigned int* triangles,
                                      unsigned int* adjacency, int numTriangle, int axis,
                                      int window);
    // The corner, opposite the edge a-b, of a triangle that runs along b-a and whose third
    // corner is not c; -1 when none lies within the window around sorted position `position`.
    static int SearchAdjTriangleB(int position, unsigned int* triangles, ArrayAndIndex_cls* order,
                                  int a, int b, int c, int numTriangle, int window);
};
