// The shared cube from -1 to 1: six faces of four vertices each, normals, the planar texture
// sets along X, Y and Z, a cross-shaped unfolding as set 3, and the adjacency list.
#pragma once
#include "MYGL/clsVBOBaseObject.h"
#include "MYGL/clsVBOCommon.h"

class VBOCube_cls : public VBOBaseObject_cls, public VBOCommon_cls {
public:
    void Initialize() { SetGeometry(this); }
    void SetGeometry(VBOBaseObject_cls* target);
    // The arrays that SetGeometry uploads.
    void BuildMeshData(VBOMeshData_cls& data);
    using VBOBaseObject_cls::Draw;
    void Draw(int mode, int uvSet) { VBOBaseObject_cls::Draw(mode, uvSet, true); }

    // n counts square faces.
    static int GetTotalVertex(int n) { return 4 * n; }
    static int GetTotalTriangle(int n) { return 2 * n; }
    void ConstructTriangles(float (*xyz)[3], float (*normal)[3], unsigned int* indices);
    // Fills texture set `set` (0 to 3) of the 24 vertices.
    void ConstructUV(float (*uv)[2], int set);
};
