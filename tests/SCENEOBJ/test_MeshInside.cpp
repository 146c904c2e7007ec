#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "SCENEOBJ/MeshFixtures.h"
#include "SCENEOBJ/clsMeshBase2.h"
#include "SCENEOBJ/clsTree2D.h"

namespace {

bool Inside(const MeshBase2_cls& m, float x, float y, float z)
{
    std::vector<int> tags((size_t)m.GetTagBufferSize(), 7);
    return m.IsInside(x, y, z, (int)tags.size(), tags.data());
}

}  // namespace

TEST(MeshInside, TreeHasFiveLevelsBelowItsRoot)
{
    Tree2D_cls root(0, 5);
    EXPECT_EQ(root.GetNumNode(), 1365);
    int leaves = 0;
    std::vector<const Tree2D_cls*> todo{&root};
    while (!todo.empty()) {
        const Tree2D_cls* n = todo.back();
        todo.pop_back();
        if (!n->mpCChild[0]) ++leaves;
        for (const auto& c : n->mpCChild)
            if (c) todo.push_back(c);
    }
    EXPECT_EQ(leaves, 1024);

    // A tree made without levels gets the same nodes when first asked, and only once.
    Tree2D_cls late(0, 0);
    EXPECT_EQ(late.GetNumNode(), 1);
    late.MakeNodes(5);
    const Tree2D_cls* first = late.mpCChild[0];
    late.MakeNodes(5);
    EXPECT_EQ(late.GetNumNode(), 1365);
    EXPECT_EQ(late.mpCChild[0], first);

    // Quarters: a point on a dividing line belongs to the lower or left one.
    root.SetRange(0, 4, 0, 4);
    EXPECT_EQ(root.mpCChild[3]->mfRange[0], 2.0f);
    std::vector<unsigned> corners{0, 1, 2};
    std::vector<float> positions{0.1f, 0.1f, 0, 0.3f, 0.1f, 0, 0.1f, 0.3f, 0};
    root.CheckTreeItem({0}, corners, positions, 0);
    EXPECT_EQ(root.mpCChild[0]->mnCount, 1);
    EXPECT_EQ(root.mpCChild[3]->mnCount, 0);
    EXPECT_EQ(root.GetPCTree(0.2f, 0.2f)->mnLevel, 5);  // follows the filed triangle down
    EXPECT_EQ(root.GetPCTree(2, 2)->mnLevel, 2);        // stops where nothing is filed
    EXPECT_EQ(root.GetPCTree(3, 3), root.mpCChild[3]);
}

TEST(MeshInside, ClosedCubeByWinding)
{
    MeshBase2_cls ccw, cw;
    meshfix::Load(ccw, meshfix::CubeObj());
    meshfix::Load(cw, meshfix::CubeObj(true));
    ccw.CheckTree();
    cw.CheckTree();
    struct Case {
        float x, y, z;
        bool inside;
    } cases[] = {
        {0, 0, 0, true},          {0.9f, -0.9f, 0.5f, true}, {0, 0, 1.5f, false},
        {0, 0, -1.01f, false},    {1.5f, 0, 0, false},
        {0.5f, 0.5f, 0, true},    // below the shared diagonals of the top and bottom faces
        {0.5f, 0.5f, 1.2f, false},
        {-1, -1, 0, true},        // on a vertical edge: the box is closed, the corner counted once
        {0, 0, 1, false},         // on the top face: counted as outside that face
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Inside(ccw, c.x, c.y, c.z), c.inside) << c.x << " " << c.y << " " << c.z;
        EXPECT_FALSE(Inside(cw, c.x, c.y, c.z)) << "clockwise " << c.x << " " << c.y << " " << c.z;
    }
    EXPECT_TRUE(ccw.IsInsideRegionBox(1, 1, 1));
}

TEST(MeshInside, SharedApexIsCountedOnce)
{
    MeshBase2_cls m;
    meshfix::Load(m, meshfix::BipyramidObj());
    m.CheckTree();
    // The vertical through the origin meets both apexes, each shared by six triangles.
    EXPECT_TRUE(Inside(m, 0, 0, 0));
    EXPECT_TRUE(Inside(m, 0, 0, 0.9f));
    EXPECT_FALSE(Inside(m, 0, 0, 1.1f));
    EXPECT_TRUE(Inside(m, 0.01f, 0.01f, 0));
    // Too small a tag buffer is never written past (the corner then counts per triangle).
    int one = 0;
    EXPECT_FALSE(m.IsInside(0, 0, 0, 1, &one));
}

TEST(MeshInside, EmptyMeshesHoldEveryPoint)
{
    MeshBase2_cls empty, pointsOnly;
    meshfix::Load(pointsOnly, "v 0 0 0\nv 1 1 1\n");
    for (MeshBase2_cls* m : {&empty, &pointsOnly}) {
        m->CheckTree();
        EXPECT_TRUE(Inside(*m, 5, 5, 5));
    }
}

TEST(MeshInside, ThreadsWithTheirOwnTagsAgreeWithOneThread)
{
    MeshBase2_cls m;
    meshfix::Load(m, meshfix::SphereObj(24, 36));
    m.CheckTree();
    std::vector<float> points;
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j)
            for (int k = 0; k < 10; ++k)
                points.insert(points.end(), {-1.1f + 0.055f * i, -1.1f + 0.055f * j, -1.05f + 0.21f * k});
    const size_t n = points.size() / 3;
    std::vector<char> single(n), multi(n);
    for (size_t i = 0; i < n; ++i) single[i] = Inside(m, points[3 * i], points[3 * i + 1], points[3 * i + 2]);

    std::vector<std::thread> workers;
    for (int w = 0; w < 4; ++w)
        workers.emplace_back([&, w]() {
            std::vector<int> tags((size_t)m.GetTagBufferSize());
            for (size_t i = (size_t)w; i < n; i += 4)
                multi[i] = m.IsInside(points[3 * i], points[3 * i + 1], points[3 * i + 2],
                                      (int)tags.size(), tags.data());
        });
    for (std::thread& t : workers) t.join();
    EXPECT_EQ(single, multi);
    // And the answers are those of the sphere itself, away from its faceted surface.
    int checked = 0;
    for (size_t i = 0; i < n; ++i) {
        const float r2 = points[3 * i] * points[3 * i] + points[3 * i + 1] * points[3 * i + 1] +
                         points[3 * i + 2] * points[3 * i + 2];
        if (r2 < 0.9f || r2 > 1.05f) {
            EXPECT_EQ((bool)single[i], r2 < 0.9f) << i;
            ++checked;
        }
    }
    EXPECT_GT(checked, 10000);
}
