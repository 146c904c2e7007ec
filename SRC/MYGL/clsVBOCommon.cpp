/*
 * Forwards the adjacency work to MeshAdjacency_cls; the overload for VBOMeshData_cls passes its
 * own arrays.
 */
#include "MYGL/clsVBOCommon.h"

#include "CORE/clsMeshAdjacency.h"
#include "MYGL/clsVBOBaseObject.h"

void VBOCommon_cls::ConstructAdjStructure(float (*xyz)[3], unsigned int* triangles,
                                          unsigned int* adjacency, int numTriangle, int axis,
                                          int window)
{
    MeshAdjacency_cls::ConstructAdjStructure(xyz, triangles, adjacency, numTriangle, axis, window);
}

void VBOCommon_cls::ConstructAdjStructure(VBOMeshData_cls& data)
{
    // The records are filled in place in data.mAdjacent, which Allocate set to 0xFFFFFFFF, so
    // every record is built.
    ConstructAdjStructure(data.GetXYZ(), data.mTriangle.data(), data.mAdjacent.data(),
                          data.mNumTriangle, 2, 999);
}

int VBOCommon_cls::SearchAdjTriangleB(int position, unsigned int* triangles,
                                      ArrayAndIndex_cls* order, int a, int b, int c,
                                      int numTriangle, int window)
{
    return MeshAdjacency_cls::SearchAdjTriangleB(position, triangles, order, a, b, c, numTriangle,
                                                 window);
}
