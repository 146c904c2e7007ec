/*
 * Builds the shared cube: every face has its own four vertices, so each face carries a flat
 * normal, and each face quad becomes two triangles. BuildMeshData fills positions, normals and
 * indices, then four texture sets, then adjacency; SetGeometry uploads the result with four sets.
 */
#include "MYGL/clsVBOCube.h"

namespace {
const int kFaces = 6;
// Corner positions of the faces +Z, -Z, +X, -X, -Y, +Y, four each.
const float kCubeXYZ[24][3] = {
    {-1, -1, 1},  {1, -1, 1},   {1, 1, 1},   {-1, 1, 1},    // +Z
    {-1, -1, -1}, {-1, 1, -1},  {1, 1, -1},  {1, -1, -1},   // -Z
    {1, -1, -1},  {1, 1, -1},   {1, 1, 1},   {1, -1, 1},    // +X
    {-1, -1, -1}, {-1, -1, 1},  {-1, 1, 1},  {-1, 1, -1},   // -X
    {-1, -1, -1}, {1, -1, -1},  {1, -1, 1},  {-1, -1, 1},   // -Y
    {-1, 1, -1},  {-1, 1, 1},   {1, 1, 1},   {1, 1, -1},    // +Y
};
const float kFaceNormal[kFaces][3] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0},
                                      {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
}  // namespace

void VBOCube_cls::ConstructTriangles(float (*xyz)[3], float (*normal)[3], unsigned int* indices)
{
    for (int v = 0; v < 24; ++v)
        for (int k = 0; k < 3; ++k) {
            xyz[v][k] = kCubeXYZ[v][k];
            // Corners are stored face by face, so v / 4 is the face: vertex 10 is in face 2 and
            // gets the +X normal.
            normal[v][k] = kFaceNormal[v / 4][k];
        }
    // Face f uses vertices 4f to 4f+3 as triangles (4f, 4f+1, 4f+2) and (4f+2, 4f+3, 4f); face 1
    // gives 4, 5, 6 and 6, 7, 4.
    for (unsigned int f = 0; f < (unsigned int)kFaces; ++f) {
        unsigned int* t = indices + 6 * f;
        t[0] = 4 * f;
        t[1] = 4 * f + 1;
        t[2] = 4 * f + 2;
        t[3] = 4 * f + 2;
        t[4] = 4 * f + 3;
        t[5] = 4 * f;
    }
}

void VBOCube_cls::ConstructUV(float (*uv)[2], int set)
{
    for (int v = 0; v < 24; ++v) {
        const float x = kCubeXYZ[v][0], y = kCubeXYZ[v][1], z = kCubeXYZ[v][2];
        float u = 0, w = 0;
        switch (set) {
        // Corner (1, -1, 1) gets (0, 1) in set 0.
        case 0: u = (y + 1) / 2; w = (z + 1) / 2; break;
        case 1: u = (x + 1) / 2; w = (z + 1) / 2; break;
        case 2: u = (x + 1) / 2; w = (y + 1) / 2; break;
        default:
            // Cross on a 4 x 3 grid: middle row -X, -Y, +X, +Y; +Z above -Y, -Z below it.
            switch (v / 4) {
            // Each cell is 1/4 wide and 1/3 high, so +Z spans u from 1/4 to 1/2 and w from 2/3 to
            // 1.
            case 0: u = 1.0f / 4 + (x + 1) / 8; w = 2.0f / 3 + (y + 1) / 6; break;  // +Z
            case 1: u = 1.0f / 4 + (x + 1) / 8; w = 1.0f / 3 - (y + 1) / 6; break;  // -Z
            case 2: u = 1.0f / 2 + (y + 1) / 8; w = 1.0f / 3 + (z + 1) / 6; break;  // +X
            case 3: u = 1.0f / 4 - (y + 1) / 8; w = 1.0f / 3 + (z + 1) / 6; break;  // -X
            case 4: u = 1.0f / 4 + (x + 1) / 8; w = 1.0f / 3 + (z + 1) / 6; break;  // -Y
            default: u = 1.0f - (x + 1) / 8; w = 1.0f / 3 + (z + 1) / 6; break;     // +Y
            }
        }
        uv[v][0] = u;
        uv[v][1] = w;
    }
}

void VBOCube_cls::BuildMeshData(VBOMeshData_cls& data)
{
    // 24 vertices, four texture sets and 12 triangles.
    data.Allocate(GetTotalVertex(kFaces), 4, GetTotalTriangle(kFaces));
    ConstructTriangles(data.GetXYZ(), data.GetNormal(), data.mTriangle.data());
    for (int set = 0; set < 4; ++set) ConstructUV(data.GetUV(set), set);
    ConstructAdjStructure(data);
}

void VBOCube_cls::SetGeometry(VBOBaseObject_cls* target)
{
    if (!target) return;
    VBOMeshData_cls data;
    BuildMeshData(data);
    target->UploadMeshData(data, 4);
}
