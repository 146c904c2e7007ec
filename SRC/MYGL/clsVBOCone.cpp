/*
 * Builds a cone with its apex at z = 1 and a base circle of radius 1 at z = -1. The side ring and
 * the base ring are separate vertices with different normals. Each ring has n + 1 vertices, so the
 * seam gets its own u of 1. For n = 4 there are 11 vertices, 4 side triangles and 2 base
 * triangles.
 */
#include "MYGL/clsVBOCone.h"

#include <cmath>

#include "MYGL/clsVBOShapeUV.h"

void VBOCone_cls::ConstructTriangles(float (*xyz)[3], float (*normal)[3], float (*uv0)[2],
                                     float (*uv1)[2], float (*uv2)[2], float (*uv3)[2],
                                     unsigned int* indices, int n)
{
    // n below 1 writes nothing.
    if (n < 1) return;
    const float step = VBOShapeUV_cls::msTwoPi / (float)n;
    // The side rises 2 over a radius of 1, which gives this normal.
    const float sideXY = 0.8944272f, sideZ = 0.4472136f;  // (2c, 2s, 1) / sqrt(5)

    auto put = [&](int v, float x, float y, float z, float nx, float ny, float nz, float u3,
                   float v3) {
        VBOShapeUV_cls::SetVertex(xyz, normal, uv0, uv1, uv2, uv3, v, x, y, z, nx, ny, nz, u3, v3);
    };

    put(0, 0, 0, 1, 0, 0, 1, 0, 1);
    for (int i = 0; i <= n; ++i) {
        const float theta = (float)i * step;
        const float c = std::cos(theta), s = std::sin(theta);
        put(1 + i, c, s, -1, sideXY * c, sideXY * s, sideZ, theta / VBOShapeUV_cls::msTwoPi, 0);
        // The base ring mirrors y, so the fan below winds to face down the z axis.
        put(n + 2 + i, c, -s, -1, 0, 0, -1, 0, 0);
    }

    unsigned int* t = indices;
    for (int i = 0; i < n; ++i) {
        *t++ = (unsigned int)(i + 2);
        *t++ = 0;
        *t++ = (unsigned int)(i + 1);
    }
    // n of 2 or less makes no base; for larger n the fan from base vertex n + 2 makes n - 2
    // triangles over ring vertices 0 to n - 1.
    if (n > 2) {
        for (int k = n + 4; k <= 2 * n + 1; ++k) {
            *t++ = (unsigned int)(n + 2);
            *t++ = (unsigned int)(k - 1);
            *t++ = (unsigned int)k;
        }
    }
}

void VBOCone_cls::BuildMeshData(VBOMeshData_cls& data)
{
    const int n = msNumSegment;
    data.Allocate(GetTotalVertex(n), 4, GetTotalTriangle(n));
    ConstructTriangles(data.GetXYZ(), data.GetNormal(), data.GetUV(0), data.GetUV(1),
                       data.GetUV(2), data.GetUV(3), data.mTriangle.data(), n);
    // Adjacency is built only after the triangle list is complete.
    ConstructAdjStructure(data);
}

void VBOCone_cls::SetGeometry(VBOBaseObject_cls* target)
{
    if (!target) return;
    VBOMeshData_cls data;
    BuildMeshData(data);
    target->UploadMeshData(data, 4);
}
