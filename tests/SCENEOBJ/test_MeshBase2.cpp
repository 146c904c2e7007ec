#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "SCENEOBJ/MeshFixtures.h"
#include "SCENEOBJ/clsMeshBase2.h"

namespace {

using Tri = std::vector<unsigned>;

// The corner list of a face of n corners p0..p(n-1) after triangulation.
Tri Triangulate(int n, int* count, bool withLists)
{
    MeshBase2_cls m;
    for (int i = 0; i < n; ++i) {
        m.mVIndex.push_back((unsigned)i);
        if (withLists) {
            m.mVIndexNormal.push_back(100u + (unsigned)i);
            m.mVIndexUV.push_back(200u + (unsigned)i);
        }
    }
    *count = n < 6 ? m.TriangulateLastItem(n) : m.TriangulateNgon(n);
    if (withLists) {
        // The other corner lists follow the vertex list position by position.
        EXPECT_EQ(m.mVIndexNormal.size(), m.mVIndex.size());
        for (size_t k = 0; k < m.mVIndex.size(); ++k) {
            EXPECT_EQ(m.mVIndexNormal[k], 100u + m.mVIndex[k]);
            EXPECT_EQ(m.mVIndexUV[k], 200u + m.mVIndex[k]);
        }
    }
    return m.mVIndex;
}

}  // namespace

TEST(MeshStore, FacesAreFannedFromTheirFirstCorner)
{
    struct Case {
        int n;
        Tri expected;
    } cases[] = {
        {3, {0, 1, 2}},
        {4, {0, 1, 2, 3, 0, 2}},
        {5, {0, 1, 2, 3, 4, 0, 2, 3, 0}},
        {6, {0, 1, 2, 3, 4, 5, 0, 2, 3, 0, 3, 5}},
        {7, {0, 1, 2, 3, 4, 5, 6, 0, 5, 0, 2, 3, 0, 3, 5}},
        {8, {0, 1, 2, 3, 4, 5, 6, 7, 0, 0, 5, 6, 0, 2, 3, 0, 3, 5}},
    };
    for (const Case& c : cases) {
        int count = 0;
        EXPECT_EQ(Triangulate(c.n, &count, true), c.expected) << c.n << " corners";
        EXPECT_EQ(count, c.n == 3 ? 1 : c.n - 2) << c.n << " corners";
    }
}

TEST(MeshStore, NormalsAreTheMeanOfTheFaceNormalsOfEveryCorner)
{
    MeshBase2_cls m;
    // Vertex 0 is the apex of a fan of 300 triangles tilted in turn; vertex 1 is alone in a
    // degenerate triangle; vertex 2 is used by nothing.
    m.mVXYZ = {0, 0, 0, 5, 5, 5, 9, 9, 9};
    double sum[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        const float a = 0.02f * (float)i, h = 0.3f * std::sin(0.1f * (float)i);
        const unsigned base = (unsigned)(m.mVXYZ.size() / 3);
        m.mVXYZ.insert(m.mVXYZ.end(), {std::cos(a), std::sin(a), h, std::cos(a + 0.5f),
                                       std::sin(a + 0.5f), -h});
        m.mVIndex.insert(m.mVIndex.end(), {0, base, base + 1});
        const float* p1 = &m.mVXYZ[3 * base];
        const float* p2 = &m.mVXYZ[3 * base + 3];
        const double e1[3] = {p1[0], p1[1], p1[2]};
        const double e2[3] = {p2[0] - p1[0], p2[1] - p1[1], p2[2] - p1[2]};
        double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                       e1[0] * e2[1] - e1[1] * e2[0]};
        const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        for (int k = 0; k < 3; ++k) sum[k] += n[k] / len;
    }
    m.mVIndex.insert(m.mVIndex.end(), {1, 1, 1});
    m.ConstructNormalVectors();

    const double len = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(m.mVNormal[(size_t)k], sum[k] / len, 1e-5);
    const float up[3] = {0, 0, 1};
    for (int v : {1, 2})
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.mVNormal[3 * (size_t)v + (size_t)k], up[k]);
    EXPECT_EQ(m.mVIndexNormal, m.mVIndex);
}

TEST(MeshStore, FacesWithoutAreaLeaveTheNormalsOfTheirVerticesAlone)
{
    // The pole of a UV sphere: vertices 0 and 1 coincide, so the quad 0 1 2 3 fans into a
    // triangle without area and one facing -Z. Vertex 4 lies only in faces without area.
    MeshBase2_cls m;
    m.mVXYZ = {0, 0, 0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 3, 3, 3};
    m.mVIndex = {0, 1, 2, 0, 2, 3, 4, 4, 0, 4, 1, 1};
    m.ConstructNormalVectors();
    const float down[3] = {0, 0, -1}, up[3] = {0, 0, 1};
    struct Case {
        int v;
        const float* n;
    } cases[] = {{0, down}, {1, up}, {2, down}, {3, down}, {4, up}};
    for (const Case& c : cases)
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m.mVNormal[3 * (size_t)c.v + (size_t)k], c.n[k]) << "vertex " << c.v;
}

TEST(MeshStore, VertexWithTwoTextureCoordinatesIsSplitAfterTheExistingOnes)
{
    MeshBase2_cls m;
    m.mVXYZ = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    m.mVUV = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.9f, 0.9f};
    m.mVNormal = {0, 0, 1};
    // Vertex 1 is used with texture coordinates 1 and 4; vertex 0 always with 0.
    m.mVIndex = {0, 1, 2, 2, 1, 3, 0, 1, 3};
    m.mVIndexUV = {0, 1, 2, 2, 1, 3, 0, 4, 3};
    m.mVIndexNormal.assign(9, 0);
    m.DuplicateDouble();
    m.ReconstructStructure();

    ASSERT_EQ(m.GetNumVertex(), 5);
    EXPECT_EQ(m.mVIndex, (Tri{0, 1, 2, 2, 1, 3, 0, 4, 3}));
    EXPECT_EQ(std::vector<float>(m.mVXYZ.begin() + 12, m.mVXYZ.end()), (std::vector<float>{1, 0, 0}));
    EXPECT_EQ(m.mVUV, (std::vector<float>{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.9f, 0.9f}));
    ASSERT_EQ(m.mVNormal.size(), 15u);
    for (int v = 0; v < 5; ++v) EXPECT_EQ(m.mVNormal[3 * (size_t)v + 2], 1.0f);
}

TEST(MeshStore, BatchesFromArraysShiftTheirIndicesAndFormOneRun)
{
    MeshBase2_cls m;
    const float v[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    const float nv[9] = {0, 0, 1, 0, 0, 1, 0, 0, 1};
    const int idx[3] = {0, 1, 2};
    const int bad[3] = {0, 1, 3};  // names a vertex the batch does not have
    m.ReadBeginFromData();
    m.ReadAppendFromData(9, 1, v, nv, idx);
    m.ReadAppendFromData(9, 1, v, nv, idx);
    m.ReadAppendFromData(9, 1, v, nv, bad);
    EXPECT_EQ(m.ReadFinishFromData(true), 1);

    EXPECT_EQ(m.mVIndex, (Tri{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(m.GetNumVertex(), 9);
    ASSERT_EQ(m.mVMaterialStock.size(), 1u);
    EXPECT_EQ(m.mVMaterialStock[0].mnMaterial, 0);
    EXPECT_EQ(m.mVMaterialStock[0].mnCount, 6);
    EXPECT_EQ(m.mCWavefrontMaterial.GetNum(), 1);
    EXPECT_EQ(m.mVAdjacent.size(), 12u);
}

TEST(MeshStore, AdjacencyPairsEveryEdgeOfAClosedMeshAndKeepsOpenEdgesToThemselves)
{
    MeshBase2_cls closed;
    meshfix::Load(closed, meshfix::CubeObj());
    ASSERT_EQ(closed.GetNumTriangle(), 12);
    ASSERT_EQ(closed.mVAdjacent.size(), 72u);
    // Every entry opposite an edge is the third corner of the triangle across that edge.
    const std::vector<unsigned>& c = closed.mVIndex;
    for (int t = 0; t < 12; ++t) {
        const unsigned* rec = &closed.mVAdjacent[6 * (size_t)t];
        for (int e = 0; e < 3; ++e) {
            const unsigned a = rec[2 * e], b = rec[(2 * e + 2) % 6], opp = rec[2 * e + 1];
            bool found = false;
            for (int u = 0; u < 12 && !found; ++u)
                for (int k = 0; k < 3; ++k)
                    if (c[3 * (size_t)u + (size_t)k] == b && c[3 * (size_t)u + (size_t)(k + 1) % 3] == a)
                        found = c[3 * (size_t)u + (size_t)(k + 2) % 3] == opp;
            EXPECT_TRUE(found) << "triangle " << t << " edge " << e;
        }
    }

    MeshBase2_cls open;
    meshfix::Load(open, "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 1 0\nf 1 2 3\nf 3 2 4\n");
    ASSERT_EQ(open.mVAdjacent.size(), 12u);
    // Triangle (0, 1, 2): only edge 1-2 has a neighbour, whose third corner is 3.
    EXPECT_EQ(std::vector<unsigned>(open.mVAdjacent.begin(), open.mVAdjacent.begin() + 6),
              (Tri{0, 2, 1, 3, 2, 1}));
}

TEST(MeshStore, ClearAllForgetsContentKeysAndTree)
{
    MeshBase2_cls m;
    meshfix::Load(m, meshfix::CubeObj(), "cube.obj");
    m.CheckTree();
    ASSERT_GT(m.mCTree.mnCount, 0);
    m.ClearAll();
    EXPECT_EQ(m.GetNumVertex(), 0);
    EXPECT_TRUE(m.mVMaterialStock.empty() && m.mVAdjacent.empty() && m.mVIndexUV.empty());
    EXPECT_EQ(m.mCWavefrontMaterial.GetNum(), 0);
    EXPECT_TRUE(m.mstrPath.empty() && m.mstrTreeKey.empty() && m.mstrRangeKey.empty());
    EXPECT_EQ(m.mCTree.mnCount, 0);
    EXPECT_TRUE(m.IsInside(0, 0, 0, 0, nullptr));  // empty again
}

// The key of the data the GL buffers are made from: the same for two reads of one text with
// the same settings, different wherever the uploaded data differ.
TEST(MeshStore, VertexDataKeyFollowsEveryUploadedList)
{
    MeshBase2_cls a, b;
    meshfix::Load(a, meshfix::CubeObj(), "a.obj");
    meshfix::Load(b, meshfix::CubeObj(), "b.obj");  // the name is no part of the data
    ASSERT_FALSE(a.mVAdjacent.empty());
    const unsigned long long key = a.GetVertexDataKey(true);
    EXPECT_EQ(b.GetVertexDataKey(true), key);
    EXPECT_NE(a.GetVertexDataKey(false), key);

    struct Change {
        const char* what;
        void (*apply)(MeshBase2_cls&);
    } changes[] = {
        {"a position", [](MeshBase2_cls& m) { m.mVXYZ[4] += 1e-6f; }},
        {"a normal", [](MeshBase2_cls& m) { m.mVNormal[0] = -m.mVNormal[0]; }},
        {"texture coordinates", [](MeshBase2_cls& m) { m.mVUV.assign(2 * (size_t)m.GetNumVertex(), 0.5f); }},
        {"two corners swapped", [](MeshBase2_cls& m) { std::swap(m.mVIndex[0], m.mVIndex[1]); }},
        {"one triangle fewer", [](MeshBase2_cls& m) { m.mVIndex.resize(m.mVIndex.size() - 3); }},
        {"an adjacency entry", [](MeshBase2_cls& m) { m.mVAdjacent[1] ^= 1u; }},
        {"the coordinate order", [](MeshBase2_cls& m) {
             const std::string text = meshfix::CubeObj();
             m.ReadObjText(text.data(), text.data() + text.size(), "", 1, false);
         }},
        {"emptied", [](MeshBase2_cls& m) { m.ClearAll(); }},
    };
    for (const Change& c : changes) {
        MeshBase2_cls m;
        meshfix::Load(m, meshfix::CubeObj());
        c.apply(m);
        EXPECT_NE(m.GetVertexDataKey(true), key) << c.what;
    }
    // The adjacency list is no part of a key asked without it.
    b.mVAdjacent[1] ^= 1u;
    EXPECT_EQ(b.GetVertexDataKey(false), a.GetVertexDataKey(false));
}
