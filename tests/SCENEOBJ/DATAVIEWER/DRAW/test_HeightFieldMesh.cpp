// The height field's meshes built on the client: vertex layouts, index counts, the grid's
// diagonal and its adjacency taken from the layout, the rim's outward walls and the floor.
#include <gtest/gtest.h>

#include <vector>

#include "MYGL/clsVBOBaseObject.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsHeightFieldDraw.h"

namespace {

const unsigned kNone = 0xFFFFFFFFu;

// The outward direction of a triangle (unnormalised cross product).
std::vector<float> Normal(VBOMeshData_cls& d, int t)
{
    const unsigned* c = d.mTriangle.data() + 3 * t;
    const float* a = d.GetXYZ()[c[0]];
    const float* b = d.GetXYZ()[c[1]];
    const float* e = d.GetXYZ()[c[2]];
    const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]}, v[3] = {e[0] - a[0], e[1] - a[1], e[2] - a[2]};
    return {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
}

}  // namespace

TEST(HeightFieldMesh, CountsOfGridAndRim)
{
    struct Case {
        int w, h;
    } cases[] = {{1, 1}, {2, 2}, {5, 3}, {1, 7}, {64, 48}};
    HeightFieldDraw_cls draw;
    for (const Case& c : cases) {
        VBOMeshData_cls grid, rim;
        HeightFieldDraw_cls::BuildGrid(c.w, c.h, grid);
        draw.BuildRim(c.w, c.h, rim);
        EXPECT_EQ((c.w + 1) * (c.h + 1), grid.mNumVertex) << c.w << "x" << c.h;
        EXPECT_EQ(6 * c.w * c.h, 3 * grid.mNumTriangle);
        EXPECT_EQ(12 * c.w * c.h, (int)grid.mAdjacent.size());
        EXPECT_EQ(4 * (c.w + c.h + 2), rim.mNumVertex);
        EXPECT_EQ(12 * (c.w + c.h), 3 * rim.mNumTriangle);
        EXPECT_EQ(24 * (c.w + c.h), (int)rim.mAdjacent.size());
        for (unsigned a : grid.mAdjacent) ASSERT_LT(a, (unsigned)grid.mNumVertex);
        for (unsigned a : rim.mAdjacent) ASSERT_NE(kNone, a);
        // Every grid triangle faces +z; vertex (i, j) at (2i/w - 1, 2j/h - 1, 1) with (i/w, j/h).
        for (int t = 0; t < grid.mNumTriangle; t++) ASSERT_GT(Normal(grid, t)[2], 0.0f);
        const int k = c.h * (c.w + 1) + c.w;  // the last vertex
        EXPECT_FLOAT_EQ(1.0f, grid.GetXYZ()[k][0]);
        EXPECT_FLOAT_EQ(1.0f, grid.GetXYZ()[k][1]);
        EXPECT_FLOAT_EQ(1.0f, grid.GetXYZ()[k][2]);
        EXPECT_FLOAT_EQ(1.0f, grid.GetUV(0)[k][1]);
        // The rim's walls face out: -y, +y, -x, +x for runs A, B, C, D (2w, 2w, 2h, 2h triangles).
        for (int t = 0; t < rim.mNumTriangle; t++) {
            const std::vector<float> n = Normal(rim, t);
            if (t < 2 * c.w) EXPECT_LT(n[1], 0) << t;
            else if (t < 4 * c.w) EXPECT_GT(n[1], 0) << t;
            else if (t < 4 * c.w + 2 * c.h) EXPECT_LT(n[0], 0) << t;
            else EXPECT_GT(n[0], 0) << t;
        }
    }
}

TEST(HeightFieldMesh, GridDiagonalAndAdjacencyFromTheLayout)
{
    VBOMeshData_cls g;
    HeightFieldDraw_cls::BuildGrid(2, 2, g);
    ASSERT_EQ(8, g.mNumTriangle);
    // Cell (0, 0): a 0, b 1, c 3, d 4: triangles (a, b, c) and (b, d, c).
    EXPECT_EQ((std::vector<unsigned>{0, 1, 3, 1, 4, 3}), std::vector<unsigned>(g.mTriangle.begin(), g.mTriangle.begin() + 6));
    // (a, b, c): first row and first column give the triangle's own opposite vertices.
    EXPECT_EQ((std::vector<unsigned>{0, 3, 1, 4, 3, 1}), std::vector<unsigned>(g.mAdjacent.begin(), g.mAdjacent.begin() + 6));
    // (b, d, c): across b-d the far vertex of cell (1, 0), across d-c that of cell (0, 1).
    EXPECT_EQ((std::vector<unsigned>{1, 2, 4, 6, 3, 0}), std::vector<unsigned>(g.mAdjacent.begin() + 6, g.mAdjacent.begin() + 12));
    // Cell (1, 1), the top right: across b-d and d-c the triangle's own vertices c and b.
    const unsigned* last = g.mAdjacent.data() + 6 * 7;
    EXPECT_EQ((std::vector<unsigned>{5, 7, 8, 5, 7, 4}), std::vector<unsigned>(last, last + 6));
    // An interior edge names, from both sides, the other triangle's far corner.
    const unsigned* second = g.mAdjacent.data() + 6 * 2;  // (a, b, c) of cell (1, 0): 1, 2, 4
    EXPECT_EQ(3u, second[5]);                             // across c-a: vertex 3 of cell (0, 0)

    VBOMeshData_cls one, rim, floor;
    HeightFieldDraw_cls::BuildGrid(1, 1, one);
    HeightFieldDraw_cls draw;
    draw.BuildRim(1, 1, rim);
    draw.BuildFloor(floor);
    EXPECT_EQ(4, one.mNumVertex);
    EXPECT_EQ(2, one.mNumTriangle);
    EXPECT_EQ(16, rim.mNumVertex);
    EXPECT_EQ(8, rim.mNumTriangle);
    ASSERT_EQ(4, floor.mNumVertex);
    EXPECT_EQ((std::vector<unsigned>{0, 2, 1, 1, 2, 3}), floor.mTriangle);
    for (int t = 0; t < 2; t++) EXPECT_LT(Normal(floor, t)[2], 0.0f);
    for (int k = 0; k < 4; k++) EXPECT_EQ(0.0f, floor.GetXYZ()[k][2]);
    EXPECT_EQ(1.0f, floor.GetUV(0)[3][0]);
    for (unsigned a : floor.mAdjacent) EXPECT_NE(kNone, a);
}
