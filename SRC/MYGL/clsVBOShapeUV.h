// Texture sets shared by the round shapes: sets 0 to 2 are the planar projections of the
// position along X, Y and Z, set 3 the shape's own unfolding.
#pragma once

class VBOShapeUV_cls {
public:
    static constexpr float msTwoPi = 6.28318531f;

    // Writes the planar sets of vertex v from its position and (u3, v3) as set 3; any of the
    // set arrays may be null.
    static void SetPlanarAndUV(float (*uv0)[2], float (*uv1)[2], float (*uv2)[2],
                               float (*uv3)[2], int v, const float* xyz, float u3, float v3)
    {
        if (uv0) { uv0[v][0] = 0.5f + 0.5f * xyz[1]; uv0[v][1] = 0.5f + 0.5f * xyz[2]; }
        if (uv1) { uv1[v][0] = 0.5f + 0.5f * xyz[0]; uv1[v][1] = 0.5f + 0.5f * xyz[2]; }
        if (uv2) { uv2[v][0] = 0.5f + 0.5f * xyz[0]; uv2[v][1] = 0.5f + 0.5f * xyz[1]; }
        if (uv3) { uv3[v][0] = u3; uv3[v][1] = v3; }
    }

    // Writes position, normal and, when uv0 is not null, the four sets of vertex v.
    static void SetVertex(float (*xyz)[3], float (*normal)[3], float (*uv0)[2], float (*uv1)[2],
                          float (*uv2)[2], float (*uv3)[2], int v, float x, float y, float z,
                          float nx, float ny, float nz, float u3, float v3)
    {
        xyz[v][0] = x;
        xyz[v][1] = y;
        xyz[v][2] = z;
        normal[v][0] = nx;
        normal[v][1] = ny;
        normal[v][2] = nz;
        if (uv0) SetPlanarAndUV(uv0, uv1, uv2, uv3, v, xyz[v], u3, v3);
    }
};
