/*
 * Fills one square with +Z normals, two triangles and one texture set, then adjacency; SetGeometry
 * uploads it with one set, and Draw always uses set 0.
 */
#include "MYGL/clsVBOPlane.h"

void VBOPlane_cls::ConstructTriangles(float (*xyz)[3], float (*normal)[3], unsigned int* indices)
{
    static const float kXYZ[4][3] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    for (int v = 0; v < 4; ++v)
        for (int k = 0; k < 3; ++k) {
            xyz[v][k] = kXYZ[v][k];
            normal[v][k] = k == 2 ? 1.0f : 0.0f;
        }
    // Same split as a cube face: (0, 1, 2) and (2, 3, 0).
    static const unsigned int kTri[6] = {0, 1, 2, 2, 3, 0};
    for (int i = 0; i < 6; ++i) indices[i] = kTri[i];
}

void VBOPlane_cls::ConstructUV(float (*uv)[2])
{
    // Each corner maps to the matching unit-square corner, so u = (x + 1) / 2 and v = (y + 1) / 2.
    static const float kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int v = 0; v < 4; ++v) {
        uv[v][0] = kUV[v][0];
        uv[v][1] = kUV[v][1];
    }
}

void VBOPlane_cls::BuildMeshData(VBOMeshData_cls& data)
{
    data.Allocate(GetTotalVertex(1), 1, GetTotalTriangle(1));
    ConstructTriangles(data.GetXYZ(), data.GetNormal(), data.mTriangle.data());
    ConstructUV(data.GetUV(0));
    ConstructAdjStructure(data);
}

void VBOPlane_cls::SetGeometry(VBOBaseObject_cls* target)
{
    if (!target) return;
    VBOMeshData_cls data;
    BuildMeshData(data);
    target->UploadMeshData(data, 1);
}

void VBOPlane_cls::Draw(int mode, int /*uvSet*/)
{
    VBOBaseObject_cls::Draw(mode, 0, true);
}
