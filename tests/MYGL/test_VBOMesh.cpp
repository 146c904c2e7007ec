#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "MYGL/clsVBOBaseObject.h"
#include "MYGL/clsVBOCommon.h"

namespace {

const unsigned int kNone = 0xFFFFFFFFu;

std::vector<unsigned int> Adjacency(std::vector<float> xyz, std::vector<unsigned int> tri,
                                    int axis = 2, int window = 999)
{
    const int n = (int)tri.size() / 3;
    std::vector<unsigned int> adj((size_t)n * 6, kNone);
    VBOCommon_cls common;
    common.ConstructAdjStructure(reinterpret_cast<float(*)[3]>(xyz.data()), tri.data(), adj.data(),
                                 n, axis, window);
    return adj;
}

// A strip of quads along x: quad i spans x = i to i + 1 with vertices 2i (y = 0), 2i + 1 (y = 1).
void MakeStrip(int quads, std::vector<float>& xyz, std::vector<unsigned int>& tri)
{
    xyz.clear();
    tri.clear();
    for (int i = 0; i <= quads; ++i) {
        xyz.insert(xyz.end(), {(float)i, 0, 0});
        xyz.insert(xyz.end(), {(float)i, 1, 0});
    }
    for (unsigned int i = 0; i < (unsigned int)quads; ++i) {
        tri.insert(tri.end(), {2 * i, 2 * i + 2, 2 * i + 3});
        tri.insert(tri.end(), {2 * i + 3, 2 * i + 1, 2 * i});
    }
}

// Edges whose record holds the triangle's own third corner, that is edges without neighbour.
int CountFallbacks(const std::vector<unsigned int>& adj)
{
    int n = 0;
    for (size_t r = 0; r < adj.size(); r += 6) {
        if (adj[r + 1] == adj[r + 4]) ++n;
        if (adj[r + 3] == adj[r]) ++n;
        if (adj[r + 5] == adj[r + 2]) ++n;
    }
    return n;
}

}  // namespace

TEST(VBOMesh, ChunkRule)
{
    const int c = VBOBaseObject_cls::msNumIndexPerChunk;
    ASSERT_EQ(c, 393216);
    struct Case {
        int total;
        std::vector<unsigned int> counts;
    } cases[] = {
        {0, {}},
        {-3, {}},
        {3, {3}},
        {c - 1, {(unsigned)c - 1}},
        {c, {(unsigned)c, 0}},
        {c + 1, {(unsigned)c, 1}},
        {2 * c + 6, {(unsigned)c, (unsigned)c, 6}},
    };
    for (const auto& cs : cases) {
        EXPECT_EQ(VBOBaseObject_cls::GetChunkCounts(cs.total), cs.counts) << cs.total;
        EXPECT_EQ(VBOBaseObject_cls::GetNumChunk(cs.total), (int)cs.counts.size()) << cs.total;
    }
    VBOBaseObject_cls mesh;
    mesh.mNumIndexTriangle = c + 1;
    mesh.mNumIndexAdjacent = 2 * (c + 1);
    EXPECT_EQ(mesh.GetNumVBOTriangle(), 2);
    EXPECT_EQ(mesh.GetNumVBOAdjacent(), 3);
}

TEST(VBOMesh, NewMeshIsEmptyAndAdjacencyArrayIsUnbuilt)
{
    VBOBaseObject_cls mesh;
    EXPECT_EQ(mesh.mVBOXYZ, 0u);
    EXPECT_EQ(mesh.mVBONormal, 0u);
    for (unsigned int name : mesh.mVBOUV) EXPECT_EQ(name, 0u);
    EXPECT_TRUE(mesh.mVVBOTriangle.empty());
    EXPECT_FALSE(mesh.mbNormal);
    mesh.mNumIndexAdjacent = 12;
    unsigned int* adj = mesh.GetPNewAdjucent();
    for (int i = 0; i < 12; ++i) EXPECT_EQ(adj[i], kNone);
    delete[] adj;
    mesh.DrawFast();  // no chunk: draws nothing, touches no GL
    mesh.Clear();
}

TEST(VBOMesh, LoneTriangleFallsBackOnEveryEdge)
{
    std::vector<unsigned int> adj = Adjacency({0, 0, 0, 1, 0, 0, 0, 1, 0}, {0, 1, 2});
    EXPECT_EQ(adj, (std::vector<unsigned int>{0, 2, 1, 0, 2, 1}));
}

TEST(VBOMesh, SquarePairsAcrossItsDiagonal)
{
    std::vector<unsigned int> adj =
        Adjacency({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}, {0, 1, 2, 2, 3, 0});
    EXPECT_EQ(adj, (std::vector<unsigned int>{0, 2, 1, 0, 2, 3, 2, 0, 3, 2, 0, 1}));
}

TEST(VBOMesh, ClosedTetrahedronHasNoFallback)
{
    // Outward-wound faces of the tetrahedron 0 1 2 3.
    std::vector<unsigned int> tri = {0, 2, 1, 0, 1, 3, 1, 2, 3, 2, 0, 3};
    std::vector<unsigned int> adj =
        Adjacency({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1}, tri);
    for (size_t t = 0; t < 4; ++t) {
        // Every opposite corner is the vertex the triangle does not use.
        unsigned int missing = 6 - tri[3 * t] - tri[3 * t + 1] - tri[3 * t + 2];
        EXPECT_EQ(adj[6 * t + 1], missing);
        EXPECT_EQ(adj[6 * t + 3], missing);
        EXPECT_EQ(adj[6 * t + 5], missing);
    }
    EXPECT_EQ(CountFallbacks(adj), 0);
}

TEST(VBOMesh, CopiesOfATriangleAreNotItsNeighbours)
{
    const std::vector<float> xyz = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    for (auto tri : {std::vector<unsigned int>{0, 1, 2, 0, 1, 2},
                     std::vector<unsigned int>{0, 1, 2, 0, 2, 1}}) {
        std::vector<unsigned int> adj = Adjacency(xyz, tri);
        EXPECT_EQ(CountFallbacks(adj), 6);
    }
    // Equal positions under other indices do not make neighbours either.
    std::vector<unsigned int> adj = Adjacency({0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 1, 0, 0, 0, 0},
                                              {0, 1, 2, 4, 3, 5});
    EXPECT_EQ(CountFallbacks(adj), 6);
}

TEST(VBOMesh, BuiltRecordIsLeftAlone)
{
    std::vector<float> xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::vector<unsigned int> tri = {0, 1, 2, 2, 3, 0};
    std::vector<unsigned int> adj(12, kNone);
    for (int i = 0; i < 6; ++i) adj[(size_t)i] = 7;
    VBOCommon_cls common;
    common.ConstructAdjStructure(reinterpret_cast<float(*)[3]>(xyz.data()), tri.data(), adj.data(),
                                 2, 2, 999);
    EXPECT_EQ(adj, (std::vector<unsigned int>{7, 7, 7, 7, 7, 7, 2, 0, 3, 2, 0, 1}));
}

TEST(VBOMesh, PairingIsExactWhateverTheSortAxisAndWindow)
{
    std::vector<float> xyz;
    std::vector<unsigned int> tri;
    MakeStrip(20, xyz, tri);
    // Only the outer edges of the strip (2 per quad and the two ends) stay open.
    for (int axis : {0, 1, 2})
        for (int window : {0, 2, 999}) EXPECT_EQ(CountFallbacks(Adjacency(xyz, tri, axis, window)), 2 * 20 + 2);
}

TEST(VBOMesh, EdgeSharedByThreeTrianglesTakesTheFirstNeighbourInTheList)
{
    // Triangle 0 runs 0 -> 1; triangles 1 and 2 both run 1 -> 0 with corners 3 and 4.
    std::vector<unsigned int> adj = Adjacency({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1, 0, 0, -1, 1},
                                              {0, 1, 2, 1, 0, 3, 1, 0, 4});
    EXPECT_EQ(adj[1], 3u);
    EXPECT_EQ(adj[6 + 1], 2u);
    EXPECT_EQ(adj[12 + 1], 2u);
}

TEST(VBOMesh, LargeClosedMeshPairsEveryEdge)
{
    // A torus of 600 x 600 quads: 720,000 triangles, every edge shared by two of them.
    const int n = 600;
    std::vector<float> xyz((size_t)n * n * 3, 0.0f);
    std::vector<unsigned int> tri;
    tri.reserve((size_t)n * n * 6);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const unsigned int a = (unsigned)(j * n + i), b = (unsigned)(j * n + (i + 1) % n),
                               c = (unsigned)(((j + 1) % n) * n + (i + 1) % n), d = (unsigned)(((j + 1) % n) * n + i);
            tri.insert(tri.end(), {a, b, c, c, d, a});
        }
    std::vector<unsigned int> adj = Adjacency(xyz, tri);
    EXPECT_EQ(CountFallbacks(adj), 0);
    // The first quad's first triangle: across its diagonal the quad's other triangle (corner
    // (0, 1) of the grid), across its first edge the last row's quad over the seam (corner
    // (n - 1, 0)).
    EXPECT_EQ(adj[5], (unsigned)n);
    EXPECT_EQ(adj[1], (unsigned)((n - 1) * n));
}

// Meshes crowded on few vertices (many triangles along one edge, both ways, copies,
// triangles facing the other way on the same corners, repeated corners) against the plain definition: the
// first triangle in the list that runs along the edge the other way with another third corner.
TEST(VBOMesh, CrowdedEdgesPairAsTheFirstMatchInTheList)
{
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        const unsigned numVertex = 3 + (unsigned)(round % 4);
        const int n = 1 + (int)(rng() % 40);
        std::vector<unsigned int> tri;
        while ((int)tri.size() < 3 * n) {
            unsigned a = rng() % numVertex, b = rng() % numVertex, c = rng() % numVertex;
            if (round % 2 && (a == b || b == c || a == c)) continue;  // even rounds keep degenerate ones
            tri.insert(tri.end(), {a, b, c});
        }
        std::vector<unsigned int> adj = Adjacency(std::vector<float>(3 * numVertex, 0.0f), tri);
        for (int t = 0; t < n; ++t)
            for (int k = 0; k < 3; ++k) {
                const unsigned a = tri[3 * t + k], b = tri[3 * t + (k + 1) % 3], c = tri[3 * t + (k + 2) % 3];
                unsigned want = c;
                for (int u = 0; u < n && want == c; ++u)
                    for (int j = 0; j < 3; ++j)
                        if (tri[3 * u + j] == b && tri[3 * u + (j + 1) % 3] == a && tri[3 * u + (j + 2) % 3] != c) {
                            want = tri[3 * u + (j + 2) % 3];
                            break;
                        }
                ASSERT_EQ(adj[6 * t + 2 * k], a) << "round " << round;
                ASSERT_EQ(adj[6 * t + 2 * k + 1], want) << "round " << round << " triangle " << t << " edge " << k;
            }
    }
}
