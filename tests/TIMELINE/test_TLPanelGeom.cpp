/*
 * Checks how the timeline panel maps normalized time to pixel x and back. At width 100 the range 0
 * to 1 spans x 6 to 94, so 0.5 lands on 50. Results truncate toward zero: -0.075 gives 6 - 6.6 =
 * -0.6, shown as 0. A row offset of 150 moves the left end to 156, and a right border of 18 moves
 * the right end to 582.
 */
#include <gtest/gtest.h>

#include "TIMELINE/clsTLPanelGeom.h"

namespace {

TEST(TLPanelGeom, TimeToPixelAndBack)
{
    TLPanelGeom_cls g;
    g.miWidth = 100;
    g.SetTLRegion(0, 1);
    struct {
        double n;
        int x;
    } cases[] = {{0, 6}, {1, 94}, {0.5, 50}, {-0.075, 0}, {-0.08, -1}};
    for (auto& c : cases) EXPECT_EQ(g.GetDevCoordFromN(c.n, 0), c.x) << c.n;
    EXPECT_DOUBLE_EQ(g.GetNFromDevCoord(50, 0), 0.5);
    EXPECT_NEAR(g.GetNFromDevCoord(0, 0), -0.0681818, 1e-6);
    EXPECT_FALSE(g.IsWithinRange(4, 4));
    EXPECT_TRUE(g.IsWithinRange(5, 4));
    EXPECT_TRUE(g.IsWithinRange(95, 4));
    EXPECT_FALSE(g.IsWithinRange(96, 4));

    TLPanelGeom_cls rows;
    rows.miWidth = 600;
    rows.miBorderR = 18;
    rows.SetTLRegion(0, 1);
    EXPECT_EQ(rows.GetDevCoordFromN(0, 150), 156);
    EXPECT_EQ(rows.GetDevCoordFromN(1, 150), 582);
    EXPECT_EQ(rows.GetDevCoordFromN(0.25, 150), 262);

    rows.SetTLRegion(0.3, 0.3);  // an empty range never divides by zero
    EXPECT_EQ(rows.GetDevCoordFromN(0.7, 150), 156);
}

}  // namespace
