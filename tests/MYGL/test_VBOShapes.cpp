#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "MYGL/clsVBOCone.h"
#include "MYGL/clsVBOCube.h"
#include "MYGL/clsVBOCylinder.h"
#include "MYGL/clsVBOPlane.h"

namespace {

const float* P(const VBOMeshData_cls& d, unsigned int v)
{
    return &d.mXYZ[3 * (size_t)v];
}

// The triangles' corners are valid and every triangle faces away from the centre point
// (below the plane for the flat plane).
void ExpectOutwardWinding(const VBOMeshData_cls& d, float centreZ)
{
    for (int t = 0; t < d.mNumTriangle; ++t) {
        const unsigned int* tri = &d.mTriangle[3 * (size_t)t];
        ASSERT_LT(tri[0], (unsigned)d.mNumVertex);
        ASSERT_LT(tri[1], (unsigned)d.mNumVertex);
        ASSERT_LT(tri[2], (unsigned)d.mNumVertex);
        const float *a = P(d, tri[0]), *b = P(d, tri[1]), *c = P(d, tri[2]);
        float e1[3], e2[3], centroid[3];
        for (int k = 0; k < 3; ++k) {
            e1[k] = b[k] - a[k];
            e2[k] = c[k] - a[k];
            centroid[k] = (a[k] + b[k] + c[k]) / 3 - (k == 2 ? centreZ : 0.0f);
        }
        const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        EXPECT_GT(n[0] * centroid[0] + n[1] * centroid[1] + n[2] * centroid[2], 0.0f)
            << "triangle " << t;
    }
}

void ExpectPlanarSets(const VBOMeshData_cls& d)
{
    for (int v = 0; v < d.mNumVertex; ++v) {
        const float* p = P(d, (unsigned)v);
        const float want[3][2] = {{(p[1] + 1) / 2, (p[2] + 1) / 2},
                                  {(p[0] + 1) / 2, (p[2] + 1) / 2},
                                  {(p[0] + 1) / 2, (p[1] + 1) / 2}};
        for (int s = 0; s < 3; ++s)
            for (int k = 0; k < 2; ++k)
                EXPECT_NEAR(d.mUV[s][2 * (size_t)v + k], want[s][k], 1e-6) << v << " set " << s;
    }
}

bool HasNeighbour(const VBOMeshData_cls& d, int t, int edge)
{
    // Slot 2 * edge + 1 holds the opposite corner; a fallback repeats the own third corner.
    const unsigned int* rec = &d.mAdjacent[6 * (size_t)t];
    const unsigned int third = rec[(2 * edge + 4) % 6];
    return rec[2 * edge + 1] != third;
}

std::vector<unsigned int> Tri(const VBOMeshData_cls& d, int t)
{
    return {d.mTriangle[3 * (size_t)t], d.mTriangle[3 * (size_t)t + 1],
            d.mTriangle[3 * (size_t)t + 2]};
}

}  // namespace

TEST(VBOShapes, CountsOfTheFourShapes)
{
    struct Case {
        std::string name;
        std::function<void(VBOMeshData_cls&)> build;
        int vertices, triangles;
        bool uv4;
    };
    VBOCube_cls cube;
    VBOCone_cls cone;
    VBOCylinder_cls cylinder;
    VBOPlane_cls plane;
    Case cases[] = {
        {"cube", [&](VBOMeshData_cls& d) { cube.BuildMeshData(d); }, 24, 12, true},
        {"cone", [&](VBOMeshData_cls& d) { cone.BuildMeshData(d); }, 99, 94, true},
        {"cylinder", [&](VBOMeshData_cls& d) { cylinder.BuildMeshData(d); }, 196, 188, true},
        {"plane", [&](VBOMeshData_cls& d) { plane.BuildMeshData(d); }, 4, 2, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        VBOMeshData_cls d;
        c.build(d);
        EXPECT_EQ(d.mNumVertex, c.vertices);
        EXPECT_EQ(d.mNumTriangle, c.triangles);
        EXPECT_EQ(d.mAdjacent.size(), 6u * c.triangles);
        EXPECT_EQ(d.GetUV(3) != nullptr, c.uv4);
        for (unsigned int a : d.mAdjacent) EXPECT_LT(a, (unsigned)c.vertices);
        ExpectOutwardWinding(d, c.uv4 ? 0.0f : -1.0f);
        for (int v = 0; v < d.mNumVertex; ++v)
            for (int k = 0; k < 3; ++k) EXPECT_LE(std::fabs(d.mXYZ[3 * (size_t)v + k]), 1.0f);
        if (c.uv4) ExpectPlanarSets(d);
    }
    EXPECT_EQ(VBOCone_cls::GetTotalVertex(48), 99);
    EXPECT_EQ(VBOCylinder_cls::GetTotalTriangle(48), 188);
    EXPECT_EQ(VBOCube_cls::GetTotalVertex(6), 24);
    EXPECT_EQ(VBOPlane_cls::GetTotalTriangle(1), 2);
}

TEST(VBOShapes, CubeUnfoldingAndAdjacency)
{
    VBOCube_cls cube;
    VBOMeshData_cls d;
    cube.BuildMeshData(d);
    const float* uv3 = d.mUV[3].data();
    // -Y (vertices 16..19) and +Z (0..3) meet along y = -1, z = 1 at v = 2/3.
    for (unsigned int v : {18u, 19u, 0u, 1u}) {
        EXPECT_NEAR(uv3[2 * v + 1], 2.0f / 3, 1e-6) << v;
        EXPECT_GE(uv3[2 * v], 0.25f - 1e-6);
        EXPECT_LE(uv3[2 * v], 0.5f + 1e-6);
    }
    EXPECT_NEAR(uv3[2 * 0], uv3[2 * 19], 1e-6);  // (-1, -1, 1) on both faces
    EXPECT_NEAR(uv3[2 * 1], uv3[2 * 18], 1e-6);  // (1, -1, 1)
    for (float c : d.mUV[3]) {
        EXPECT_GE(c, -1e-6f);
        EXPECT_LE(c, 1 + 1e-6f);
    }
    // Normals are the outward face axes.
    EXPECT_EQ(d.mNormal[3 * 8], 1.0f);
    EXPECT_EQ(d.mNormal[3 * 20 + 1], 1.0f);
    // Per face: the diagonal pairs, the four outer edges fall back.
    for (int t = 0; t < 12; ++t) {
        int paired = 0;
        for (int e = 0; e < 3; ++e) paired += HasNeighbour(d, t, e);
        EXPECT_EQ(paired, 1) << t;
    }
    EXPECT_EQ(Tri(d, 0), (std::vector<unsigned int>{0, 1, 2}));
    EXPECT_EQ(Tri(d, 1), (std::vector<unsigned int>{2, 3, 0}));
}

TEST(VBOShapes, ConeLayout)
{
    const int n = 48;
    VBOCone_cls cone;
    VBOMeshData_cls d;
    cone.BuildMeshData(d);
    EXPECT_EQ(Tri(d, 0), (std::vector<unsigned int>{2, 0, 1}));
    EXPECT_EQ(Tri(d, n - 1), (std::vector<unsigned int>{n + 1, 0, n}));
    EXPECT_EQ(Tri(d, n), (std::vector<unsigned int>{50, 51, 52}));
    EXPECT_EQ(d.mNumTriangle - n, n - 2);
    // Apex texture sets.
    EXPECT_EQ(d.mUV[0][0], 0.5f);
    EXPECT_EQ(d.mUV[0][1], 1.0f);
    EXPECT_EQ(d.mUV[2][1], 0.5f);
    EXPECT_EQ(d.mUV[3][1], 1.0f);
    // The repeated ring vertex: same place as vertex 1, set 3 at u = 1.
    EXPECT_NEAR(d.mXYZ[3 * (n + 1)], d.mXYZ[3], 1e-6);
    EXPECT_NEAR(d.mUV[3][2 * (n + 1)], 1.0f, 1e-6);
    // Side normals: unit length, up and away from the axis.
    for (int i = 1; i <= n + 1; ++i) {
        const float* nv = &d.mNormal[3 * (size_t)i];
        EXPECT_NEAR(nv[0] * nv[0] + nv[1] * nv[1] + nv[2] * nv[2], 1.0f, 1e-6);
        EXPECT_GT(nv[2], 0.0f);
        EXPECT_GT(nv[0] * d.mXYZ[3 * (size_t)i] + nv[1] * d.mXYZ[3 * (size_t)i + 1], 0.0f);
    }
    // Apex edges 0-1 (first side triangle, edge B-C) and n+1 - 0 (last, edge A-B) have no
    // neighbour; the edge between two side triangles has.
    EXPECT_FALSE(HasNeighbour(d, 0, 1));
    EXPECT_FALSE(HasNeighbour(d, n - 1, 0));
    EXPECT_TRUE(HasNeighbour(d, 0, 0));
    EXPECT_FALSE(HasNeighbour(d, 0, 2));  // the base edge borders the base under other indices
    // Inner edges of the base fan pair.
    EXPECT_TRUE(HasNeighbour(d, n, 2));
    EXPECT_FALSE(HasNeighbour(d, n, 1));
}

TEST(VBOShapes, CylinderLayout)
{
    const int n = 48;
    VBOCylinder_cls cylinder;
    VBOMeshData_cls d;
    cylinder.BuildMeshData(d);
    EXPECT_EQ(Tri(d, 0), (std::vector<unsigned int>{1, 0, 2}));
    EXPECT_EQ(Tri(d, 1), (std::vector<unsigned int>{1, 2, 3}));
    EXPECT_EQ(Tri(d, 2 * n), (std::vector<unsigned int>{98, 99, 100}));
    EXPECT_EQ(Tri(d, 2 * n + (n - 2)), (std::vector<unsigned int>{147, 148, 149}));
    // Side vertices have horizontal unit normals; caps face out.
    EXPECT_NEAR(d.mNormal[3 * 10 + 2], 0.0f, 0);
    EXPECT_EQ(d.mNormal[3 * 98 + 2], -1.0f);
    EXPECT_EQ(d.mNormal[3 * 147 + 2], 1.0f);
    EXPECT_EQ(d.mUV[3][2 * 147], 1.0f);
    EXPECT_EQ(d.mUV[3][2 * 1 + 1], 1.0f);
    // Neighbouring side triangles pair along the diagonal and the shared vertical edges.
    EXPECT_TRUE(HasNeighbour(d, 0, 2));  // 2-1 diagonal shared with (1, 2, 3)
    EXPECT_TRUE(HasNeighbour(d, 1, 1));  // 2-3, shared with the next segment
    EXPECT_FALSE(HasNeighbour(d, 0, 0));  // 1-0, the seam at the repeated ring vertex
}

TEST(VBOShapes, PlaneData)
{
    VBOPlane_cls plane;
    VBOMeshData_cls d;
    plane.BuildMeshData(d);
    EXPECT_EQ(d.mUV[0], (std::vector<float>{0, 0, 1, 0, 1, 1, 0, 1}));
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(d.mXYZ[3 * (size_t)v + 2], 0.0f);
        EXPECT_EQ(d.mNormal[3 * (size_t)v + 2], 1.0f);
    }
    EXPECT_EQ(d.mTriangle, (std::vector<unsigned int>{0, 1, 2, 2, 3, 0}));
    EXPECT_EQ(d.mAdjacent, (std::vector<unsigned int>{0, 2, 1, 0, 2, 3, 2, 0, 3, 2, 0, 1}));
}

TEST(VBOShapes, ConeWithoutTextureSetsAndTinySegmentCounts)
{
    VBOCone_cls cone;
    for (int n : {2, 3}) {
        VBOMeshData_cls d;
        d.Allocate(VBOCone_cls::GetTotalVertex(n), 0, VBOCone_cls::GetTotalTriangle(n));
        cone.ConstructTriangles(d.GetXYZ(), d.GetNormal(), nullptr, nullptr, nullptr, nullptr,
                                d.mTriangle.data(), n);
        // n = 2 has no base fan: only the two side triangles are written.
        EXPECT_EQ(d.mTriangle[3], 3u);
        for (unsigned int v : d.mTriangle) EXPECT_LT(v, (unsigned)d.mNumVertex);
    }
}
