#include <gtest/gtest.h>

#include <cmath>

#include "MYGL/clsCubeMapping.h"

// Each face turns the unit X axis to its own direction and has its own atlas cell.
TEST(CubeMapping, FacesTurnXAndHaveTheirCells)
{
    const struct {
        double x, y, z;
        int column, row;
    } faces[6] = {{1, 0, 0, 1, 0}, {0, 1, 0, 0, 0}, {0, -1, 0, 2, 0},
                  {0, 0, 1, 0, 1}, {0, 0, -1, 1, 1}, {-1, 0, 0, 0, 2}};
    for (int f = 0; f < 6; ++f) {
        double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        CubeMapping_cls::GetModifiedMatrix16(m, f);
        EXPECT_NEAR(m[0], faces[f].x, 1e-5) << f;  // column 0: the image of unit X
        EXPECT_NEAR(m[1], faces[f].y, 1e-5) << f;
        EXPECT_NEAR(m[2], faces[f].z, 1e-5) << f;
        int c = -1, r = -1;
        CubeMapping_cls::GetOffset(f, c, r);
        EXPECT_EQ(c, faces[f].column) << f;
        EXPECT_EQ(r, faces[f].row) << f;
    }
    for (int f : {-1, 6}) {
        double m[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        CubeMapping_cls::GetModifiedMatrix16(m, f);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(m[i], i + 1.0) << f;
        int c = 42, r = 43;
        CubeMapping_cls::GetOffset(f, c, r);
        EXPECT_EQ(c, 42);
        EXPECT_EQ(r, 43);
    }
}
