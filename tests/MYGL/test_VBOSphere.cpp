/*
 * Checks the subdivided sphere builder and its helpers. Level 0 has twenty triangles and each
 * level multiplies that by four. Every vertex lies on the unit sphere, with the normal equal to
 * its position and three planar texture sets. Texture set 3 holds a longitude-latitude pair, and
 * vertices are copied where that pair must jump: along the wrap line and at the south pole.
 * Further tests cover the conversion and wrap-shift helpers, the triangle splitter, duplicate
 * removal and the tolerant vertex lookup.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <tuple>

#include "MYGL/clsVBOSphere.h"

namespace {

float U3(const VBOMeshData_cls& d, unsigned int v)
{
    return d.mUV[3][2 * (size_t)v];
}

bool SamePosition(const VBOMeshData_cls& d, unsigned int a, unsigned int b)
{
    for (int k = 0; k < 3; ++k)
        if (d.mXYZ[3 * (size_t)a + k] != d.mXYZ[3 * (size_t)b + k]) return false;
    return true;
}

}  // namespace

TEST(VBOSphere, LevelCounts)
{
    VBOSphere_cls sphere;
    // GetTotalVertexCandid must equal these bounds, and the built mesh must use strictly fewer
    // vertices than them.
    const int capacity[5] = {24, 84, 324, 1284, 5124};
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE(level);
        // Level 2 gives 20 << 4 = 320 triangles.
        const int triangles = 20 << (2 * level);
        EXPECT_EQ(VBOSphere_cls::GetTotalTriangle(level), triangles);
        EXPECT_EQ(VBOSphere_cls::GetTotalVertexCandid(level), capacity[level]);
        VBOMeshData_cls d;
        sphere.BuildMeshData(d, level);
        EXPECT_EQ(d.mNumTriangle, triangles);
        EXPECT_LT(d.mNumVertex, capacity[level]);
        std::set<std::tuple<float, float, float>> positions;
        for (int v = 0; v < d.mNumVertex; ++v) {
            const float* p = &d.mXYZ[3 * (size_t)v];
            positions.insert({p[0], p[1], p[2]});
            // The radius check allows 2e-6 of float rounding in the squared length.
            EXPECT_NEAR(p[0] * p[0] + p[1] * p[1] + p[2] * p[2], 1.0f, 2e-6);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(d.mNormal[3 * (size_t)v + k], p[k]);
            // Only one coordinate of each planar set is checked: set 0's u follows y, set 1's v
            // follows z, and set 2's u follows x, each mapped from [-1, 1] to [0, 1].
            EXPECT_NEAR(d.mUV[0][2 * (size_t)v], 0.5f + 0.5f * p[1], 1e-7);
            EXPECT_NEAR(d.mUV[1][2 * (size_t)v + 1], 0.5f + 0.5f * p[2], 1e-7);
            EXPECT_NEAR(d.mUV[2][2 * (size_t)v], 0.5f + 0.5f * p[0], 1e-7);
        }
        // There are 12 distinct positions at level 0 and 42 at level 1. All other vertices are
        // copies that differ only in their texture set 3.
        EXPECT_EQ((int)positions.size(), 10 * (1 << (2 * level)) + 2);
        for (unsigned int i : d.mTriangle) EXPECT_LT(i, (unsigned)d.mNumVertex);
        // One index chunk per level.
        EXPECT_EQ(VBOBaseObject_cls::GetNumChunk(3 * triangles), 1);
        // Two vertices at one place differ in their longitude-latitude pair.
        for (int a = 0; a < d.mNumVertex; ++a)
            for (int b = a + 1; b < d.mNumVertex; ++b)
                if (SamePosition(d, (unsigned)a, (unsigned)b)) {
                    // Two vertices at one position must differ by at least 1e-5 in u or v of set
                    // 3. Otherwise they would be exact copies.
                    const float du = std::fabs(U3(d, (unsigned)a) - U3(d, (unsigned)b));
                    const float dv = std::fabs(d.mUV[3][2 * (size_t)a + 1] - d.mUV[3][2 * (size_t)b + 1]);
                    EXPECT_TRUE(du >= 1e-5f || dv >= 1e-5f) << a << " " << b;
                }
    }
}

TEST(VBOSphere, LevelZeroCopiesAlongTheWrapLineAndAtTheSouthPole)
{
    VBOSphere_cls sphere;
    VBOMeshData_cls d;
    sphere.BuildMeshData(d, 0);
    // The 12 positions plus 8 copies give 20 vertices.
    ASSERT_EQ(d.mNumVertex, 20);
    // Vertices 12 on: copies of 3 (u + 1), of 7 (u + 1), of 6 (u - 1) and five south poles.
    int copies3 = 0, copies7 = 0, copies6 = 0, poles = 0;
    // Each copy is matched by position and by its u shifted one whole unit from the seeded
    // vertex's u.
    for (unsigned int v = 12; v < 20; ++v) {
        if (SamePosition(d, v, 3) && std::fabs(U3(d, v) - (U3(d, 3) + 1)) < 1e-6f) ++copies3;
        if (SamePosition(d, v, 7) && std::fabs(U3(d, v) - (U3(d, 7) + 1)) < 1e-6f) ++copies7;
        if (SamePosition(d, v, 6) && std::fabs(U3(d, v) - (U3(d, 6) - 1)) < 1e-6f) ++copies6;
        if (SamePosition(d, v, 11)) ++poles;
    }
    EXPECT_EQ(copies3, 1);
    EXPECT_EQ(copies7, 1);
    EXPECT_EQ(copies6, 1);
    EXPECT_EQ(poles, 5);
    // Faces (0, 2, 3) and (2, 7, 3) share the shifted copy of 3; (3, 7, 8) uses 3 and 7 as seeded.
    const unsigned int* t = d.mTriangle.data();
    // Triangles 1 and 7 must end on the same shifted copy rather than on vertex 3.
    EXPECT_EQ(t[3 * 1 + 2], t[3 * 7 + 2]);
    EXPECT_NE(t[3 * 1 + 2], 3u);
    EXPECT_EQ(t[3 * 8 + 0], 3u);
    EXPECT_EQ(t[3 * 8 + 1], 7u);
    // Each south-pole copy carries the mean longitude of its face's two other corners, and the
    // seed pole itself is used by no triangle.
    for (int f = 15; f < 20; ++f) {
        // Faces 15 to 19 each carry the south pole as their third corner c.
        const unsigned int a = t[3 * f], b = t[3 * f + 1], c = t[3 * f + 2];
        EXPECT_TRUE(SamePosition(d, c, 11));
        EXPECT_NE(c, 11u);
        EXPECT_NEAR(U3(d, c), (U3(d, a) + U3(d, b)) / 2, 1e-6);
    }
    // No triangle may refer to the seed pole 11, since every south-pole face uses its own copy.
    for (unsigned int i : d.mTriangle) EXPECT_NE(i, 11u);
    // The north pole sits at (0.5, 1), the seed south pole at (0.5, 0).
    EXPECT_EQ(U3(d, 0), 0.5f);
    EXPECT_EQ(d.mUV[3][1], 1.0f);
    EXPECT_NEAR(d.mUV[3][2 * 11 + 1], 0.0f, 1e-7);
}

TEST(VBOSphere, TrianglesFaceOutward)
{
    VBOSphere_cls sphere;
    VBOMeshData_cls d;
    // Level 2 checks 320 triangles. Because the sphere is centred at the origin, the dot product
    // of each face normal with any corner is positive only when the face winds outward.
    sphere.BuildMeshData(d, 2);
    for (int t = 0; t < d.mNumTriangle; ++t) {
        const float* a = &d.mXYZ[3 * (size_t)d.mTriangle[3 * (size_t)t]];
        const float* b = &d.mXYZ[3 * (size_t)d.mTriangle[3 * (size_t)t + 1]];
        const float* c = &d.mXYZ[3 * (size_t)d.mTriangle[3 * (size_t)t + 2]];
        float e1[3], e2[3];
        for (int k = 0; k < 3; ++k) {
            e1[k] = b[k] - a[k];
            e2[k] = c[k] - a[k];
        }
        const float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                            e1[0] * e2[1] - e1[1] * e2[0]};
        EXPECT_GT(n[0] * a[0] + n[1] * a[1] + n[2] * a[2], 0.0f) << t;
    }
}

TEST(VBOSphere, LongitudeLatitudeAndShift)
{
    float pole[3] = {0, 0, 1}, south[3] = {0, 0, -1}, east[3] = {0, 1, 0}, t[2];
    // Expected values: the north pole maps to (0.5, 1), the south pole to (0.5, about 0), and +y
    // to (0.75, 0.5).
    VBOSphere_cls::ChangeCoordinate3Dto2D(pole, t);
    EXPECT_EQ(t[0], 0.5f);
    EXPECT_EQ(t[1], 1.0f);
    VBOSphere_cls::ChangeCoordinate3Dto2D(south, t);
    EXPECT_EQ(t[0], 0.5f);
    EXPECT_NEAR(t[1], 0.0f, 1e-7);  // single-precision atan2 leaves a trace below 0
    VBOSphere_cls::ChangeCoordinate3Dto2D(east, t);
    EXPECT_NEAR(t[0], 0.75f, 1e-7);
    EXPECT_NEAR(t[1], 0.5f, 1e-7);

    struct Case {
        float c[2], ref[2], want[2];
    } cases[] = {
        {{0.9f, 0.5f}, {0.1f, 0.5f}, {-0.1f, 0.5f}},
        {{0.1f, 0.5f}, {0.9f, 0.5f}, {1.1f, 0.5f}},
        {{2.6f, 0.2f}, {0.5f, 0.2f}, {0.6f, 0.2f}},
        {{0.3f, 0.5f}, {0.7f, 0.5f}, {0.3f, 0.5f}},
    };
    // Each case expects u shifted by whole units to lie nearest the reference, with v untouched.
    // 0.9 against 0.1 becomes -0.1, 2.6 against 0.5 becomes 0.6, and 0.3 against 0.7 stays as it
    // is because they are already 0.4 apart.
    for (auto& cs : cases) {
        VBOSphere_cls::AdjustVec2DOverBoundary(cs.c, cs.ref);
        EXPECT_NEAR(cs.c[0], cs.want[0], 1e-6);
        EXPECT_NEAR(cs.c[1], cs.want[1], 1e-6);
    }
}

TEST(VBOSphere, TriangleFromTheNorthPoleShiftsTowardItsLongitude)
{
    VBOSphere_cls sphere;
    // A north-pole corner, then two corners on either side of the wrap line.
    const int capacity = 64;
    VBOMeshData_cls d;
    d.Allocate(capacity, 4, 4);
    float(*xyz)[3] = d.GetXYZ();
    const float s = 0.70710677f;
    // The corners at negative x with y = ±0.05 lie on either side of the wrap line.
    const float corners[3][3] = {{0, 0, 1}, {-s, -0.05f, s}, {-s, 0.05f, s}};
    for (int v = 0; v < 3; ++v)
        for (int k = 0; k < 3; ++k) xyz[v][k] = corners[v][k];
    // DivideTriangle advances these counters as it appends vertices and triangles.
    int numVertex = 3, numTriangle = 0;
    sphere.DivideTriangle(d.GetXYZ(), d.GetNormal(), d.GetUV(0), d.GetUV(1), d.GetUV(2), d.GetUV(3),
                          d.mTriangle.data(), 1, numVertex, numTriangle, 0, 1, 2);
    // One level of splitting turns the single triangle into four.
    EXPECT_EQ(numTriangle, 4);
    // Every new vertex must keep its set 3 u within [0, 1].
    for (int v = 3; v < numVertex; ++v) EXPECT_LE(std::fabs(d.mUV[3][2 * (size_t)v] - 0.5f), 0.5f) << v;
}

TEST(VBOSphere, RemoveDoubleMergesOnlyExactCopies)
{
    VBOSphere_cls sphere;
    VBOMeshData_cls d;
    sphere.BuildMeshData(d, 1);
    VBOMeshData_cls before = d;
    int numIndex = 3 * d.mNumTriangle, numVertex = d.mNumVertex;
    // The built mesh has no exact copies, so RemoveDouble must leave every array and the count
    // unchanged.
    const int after = sphere.RemoveDouble(d.mTriangle.data(), numIndex, numVertex, d.GetXYZ(),
                                          d.GetNormal(), d.GetUV(0), d.GetUV(1), d.GetUV(2), d.GetUV(3));
    EXPECT_EQ(after, before.mNumVertex);
    EXPECT_EQ(d.mTriangle, before.mTriangle);
    EXPECT_EQ(d.mXYZ, before.mXYZ);
    EXPECT_EQ(d.mUV[3], before.mUV[3]);

    // Three copies of one vertex and one other: all copies end on one vertex.
    float xyz[5][3] = {{1, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    float normal[5][3] = {};
    unsigned int tri[6] = {0, 1, 2, 3, 4, 2};
    int n = 5, ni = 6;
    // With no texture sets, vertices 0, 2 and 3 match by position and zero normal, which leaves 3
    // vertices.
    EXPECT_EQ(sphere.RemoveDouble(tri, ni, n, xyz, normal, nullptr, nullptr, nullptr, nullptr), 3);
    EXPECT_EQ(n, 3);
    // Indices 0, 2, 3 and 5 all end on one vertex. Vertex 4 is renumbered to 2, and its position
    // (0, 0, 1) moves into slot 2.
    EXPECT_EQ(tri[0], tri[2]);
    EXPECT_EQ(tri[0], tri[3]);
    EXPECT_EQ(tri[0], tri[5]);
    EXPECT_EQ(tri[1], 1u);
    EXPECT_EQ(tri[4], 2u);
    EXPECT_EQ(xyz[2][2], 1.0f);
}

TEST(VBOSphere, GetVertexMatchesWithinTolerance)
{
    float xyz[2][3] = {{0, 0, 1}, {1, 0, 0}};
    float uv[2][2] = {{0.5f, 1}, {0.5f, 0.5f}};
    float p[3] = {1, 0, 0.000009f}, t[2] = {0.5f, 0.5f}, far[2] = {0.6f, 0.5f};
    // Point p is 9e-6 from vertex 1 in z, within the tolerance. With equal texture coordinates it
    // matches vertex 1.
    EXPECT_EQ(VBOSphere_cls::GetVertex(2, xyz, p, uv, t), 1);
    // A 0.1 difference in u rejects the match, and the lookup returns -1.
    EXPECT_EQ(VBOSphere_cls::GetVertex(2, xyz, p, uv, far), -1);
    // Without texture coordinates, the match is made by position alone.
    EXPECT_EQ(VBOSphere_cls::GetVertex(2, xyz, p, nullptr, far), 1);
    // A count of 1 searches only vertex 0, so nothing matches.
    EXPECT_EQ(VBOSphere_cls::GetVertex(1, xyz, p, nullptr, far), -1);
}
