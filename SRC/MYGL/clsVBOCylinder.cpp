/*
 * Builds the shared cylinder, radius 1 and z from -1 to 1: a side strip with outward normals, two
 * caps with ±Z normals and adjacency, uploaded with four sets.
 */
#include "MYGL/clsVBOCylinder.h"

#include <cmath>

#include "MYGL/clsVBOShapeUV.h"

void VBOCylinder_cls::ConstructTriangles(float (*xyz)[3], float (*normal)[3], float (*uv0)[2],
                                         float (*uv1)[2], float (*uv2)[2], float (*uv3)[2],
                                         unsigned int* indices, int n)
{
    if (n < 1) return;
    const float step = VBOShapeUV_cls::msTwoPi / (float)n;
    // Side vertices are bottom-top pairs; the caps follow with n+1 vertices each, starting at 10
    // and 15 when n = 4.
    const int bottom = 2 * (n + 1), top = 3 * (n + 1);

    auto put = [&](int v, float x, float y, float z, float nx, float ny, float nz, float u3,
                   float v3) {
        VBOShapeUV_cls::SetVertex(xyz, normal, uv0, uv1, uv2, uv3, v, x, y, z, nx, ny, nz, u3, v3);
    };

    // Reaching n gives the seam a second side pair with set-3 u of 1 instead of reusing the pair
    // at u = 0.
    for (int i = 0; i <= n; ++i) {
        const float theta = (float)i * step;
        const float c = std::cos(theta), s = std::sin(theta);
        const float u = theta / VBOShapeUV_cls::msTwoPi;
        put(2 * i, c, s, -1, c, s, 0, u, 0);
        put(2 * i + 1, c, s, 1, c, s, 0, u, 1);
        put(bottom + i, c, -s, -1, 0, 0, -1, 0, 0);
        put(top + i, c, s, 1, 0, 0, 1, 1, 1);
    }

    unsigned int* t = indices;
    auto tri = [&t](int a, int b, int c) {
        *t++ = (unsigned int)a;
        *t++ = (unsigned int)b;
        *t++ = (unsigned int)c;
    };
    for (int i = 0; i < n; ++i) {
        const int k = 2 * i + 1;
        // k is top vertex i and k - 1 bottom vertex i: triangles (top i, bottom i, bottom i+1) and
        // (top i, bottom i+1, top i+1).
        tri(k, k - 1, k + 1);
        tri(k, k + 1, k + 2);
    }
    // Fans from the first ring vertex; slot n repeats slot 0, so n = 4 gives two triangles per
    // cap.
    for (int k = bottom + 2; k <= bottom + n - 1; ++k) tri(bottom, k - 1, k);
    for (int k = top + 2; k <= top + n - 1; ++k) tri(top, k - 1, k);
}

void VBOCylinder_cls::BuildMeshData(VBOMeshData_cls& data)
{
    const int n = msNumSegment;
    data.Allocate(GetTotalVertex(n), 4, GetTotalTriangle(n));
    ConstructTriangles(data.GetXYZ(), data.GetNormal(), data.GetUV(0), data.GetUV(1),
                       data.GetUV(2), data.GetUV(3), data.mTriangle.data(), n);
    ConstructAdjStructure(data);
}

void VBOCylinder_cls::SetGeometry(VBOBaseObject_cls* target)
{
    if (!target) return;
    VBOMeshData_cls data;
    BuildMeshData(data);
    target->UploadMeshData(data, 4);
}
