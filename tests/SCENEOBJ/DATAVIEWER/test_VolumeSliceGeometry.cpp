// View-aligned slices of a volume box: one polygon per plane, its corners in screen order, the
// slice positions of the thin-out schemes, and the colour of a slice.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "SCENEOBJ/DATAVIEWER/clsDrawVolumeBox.h"

namespace {

// The view along the object's +z axis, as the draw builds it for an unscaled box.
Direction_cls AlongZ()
{
    return Direction_cls(0, 0, 1, 0, 1, 0, -1, 0, 0);
}

const double kLower[3] = {0, 0, 0};
const double kUpper[3] = {1, 1, 1};

std::vector<std::vector<double>> Corners(const DrawVolumeBox_cls& d, size_t slice)
{
    std::vector<std::vector<double>> out;
    for (const Position_cls& p : d.mVVCSlice[slice]) out.push_back({p.x, p.y, p.z});
    return out;
}

// (index, weight) of every slice position the walk tries, read back from the plane depths:
// along +z the plane of position tau lies at z = -2 tau / N.
std::vector<std::pair<int, int>> Positions(const DrawVolumeBox_cls& d, int quality)
{
    std::vector<std::pair<int, int>> out;
    for (size_t k = 0; k < d.mVVCSlice.size(); k++) {
        const double tau = -d.mVVCSlice[k][0].z * quality / 2.0;
        out.push_back({(int)std::lround(tau), (int)d.mVWeight[k]});
    }
    return out;
}

TEST(VolumeSliceGeometry, OneSliceIsASquareInScreenOrder)
{
    DrawVolumeBox_cls d;
    const double origin[3] = {0, 0, 0};
    ASSERT_EQ(d.CalcSingleSlice(AlongZ(), origin, kLower, kUpper, 1.0f), 1);
    EXPECT_EQ(Corners(d, 0), (std::vector<std::vector<double>>{
                                 {0.5, -0.5, 0}, {-0.5, -0.5, 0}, {-0.5, 0.5, 0}, {0.5, 0.5, 0}}));
    // Planes through the faces, an edge or a corner only touch the bounds: no slice.
    const double touching[][3] = {{0, 0, 0.5}, {0, 0, -0.5}};
    for (const auto& p : touching) EXPECT_EQ(d.CalcSingleSlice(AlongZ(), p, kLower, kUpper, 1.0f), 0);
    const double s = std::sqrt(0.5);
    Direction_cls diagonal(s, s, 0, 0, 0, 1, s, -s, 0);
    const double edge[3] = {0.5, 0.5, 0};
    EXPECT_EQ(d.CalcSingleSlice(diagonal, edge, kLower, kUpper, 1.0f), 0);
    EXPECT_EQ(d.mVVCSlice.size(), 1u);
}

TEST(VolumeSliceGeometry, AnObliqueCutRunsCounterclockwiseWithinATrimmedBox)
{
    DrawVolumeBox_cls d;
    const double r = 1 / std::sqrt(3.0);
    // Target along (1, 1, 1): a hexagon through the centre.
    Direction_cls view(r, r, r, -r, 2 * r, -r, -std::sqrt(0.5), 0, std::sqrt(0.5));
    const double origin[3] = {0, 0, 0};
    ASSERT_EQ(d.CalcSingleSlice(view, origin, kLower, kUpper, 2.0f), 1);
    const std::vector<Position_cls>& poly = d.mVVCSlice[0];
    ASSERT_EQ(poly.size(), 6u);
    EXPECT_FLOAT_EQ(d.mVWeight[0], 2.0f);
    double area = 0;
    for (size_t i = 0; i < poly.size(); i++) {
        const Position_cls& a = poly[i];
        const Position_cls& b = poly[(i + 1) % poly.size()];
        const double au = view.mRight[0] * a.x + view.mRight[1] * a.y + view.mRight[2] * a.z;
        const double av = view.mTop[0] * a.x + view.mTop[1] * a.y + view.mTop[2] * a.z;
        const double bu = view.mRight[0] * b.x + view.mRight[1] * b.y + view.mRight[2] * b.z;
        const double bv = view.mTop[0] * b.x + view.mTop[1] * b.y + view.mTop[2] * b.z;
        area += au * bv - bu * av;
    }
    EXPECT_GT(area, 0);  // counterclockwise on the screen

    // A trimmed box keeps every corner (as a texture coordinate) inside the trimmed range.
    const double lo[3] = {0.2, 0.3, 0.1}, hi[3] = {0.6, 0.9, 0.8};
    d.CalcAllSlices(view, 1.0, 64, lo, hi, 0.0f, 0, 1, 0.15f);
    ASSERT_FALSE(d.mVVCSlice.empty());
    for (const auto& slice : d.mVVCSlice)
        for (const Position_cls& p : slice) {
            const double t[3] = {p.x + 0.5, p.y + 0.5, p.z + 0.5};
            for (int k = 0; k < 3; k++) {
                EXPECT_GE(t[k], lo[k] - 1e-6);
                EXPECT_LE(t[k], hi[k] + 1e-6);
            }
        }
}

TEST(VolumeSliceGeometry, MoreAtCenterMergesOuterPositions)
{
    DrawVolumeBox_cls d;
    // Along z with D = 1 the cube spans positions -32 to 32: widen the box so that every
    // position of the walk meets it and the full list shows.
    const double lo[3] = {0, 0, -2}, hi[3] = {1, 1, 3};
    const float interval = d.CalcAllSlices(AlongZ(), 1.0, 128, lo, hi, 0.0f, 0, 4, 0.15f);
    EXPECT_FLOAT_EQ(interval, 2.0f / 128);
    std::vector<std::pair<int, int>> expected;
    for (int s = -63; s <= -31; s += 4) expected.push_back({s, 4});
    for (int s = -28; s <= -19; s += 3) expected.push_back({s, 3});
    for (int s = -17; s <= -9; s += 2) expected.push_back({s, 2});
    for (int s = -8; s <= 9; s++) expected.push_back({s, 1});
    for (int s = 11; s <= 19; s += 2) expected.push_back({s, 2});
    for (int s = 22; s <= 28; s += 3) expected.push_back({s, 3});
    for (int s = 32; s <= 68; s += 4) expected.push_back({s, 4});
    EXPECT_EQ(expected.size(), 54u);
    EXPECT_EQ(Positions(d, 128), expected);
}

TEST(VolumeSliceGeometry, MoreNearSideCountsFromTheFirstSliceFound)
{
    DrawVolumeBox_cls d;
    d.CalcAllSlices(AlongZ(), 1.0, 128, kLower, kUpper, 0.0f, 1, 4, 0.15f);
    std::vector<std::pair<int, int>> expected = {{-31, 1}};
    for (int s = -27; s <= 1; s += 4) expected.push_back({s, 4});
    for (int s = 4; s <= 10; s += 3) expected.push_back({s, 3});
    for (int s = 12; s <= 22; s += 2) expected.push_back({s, 2});
    for (int s = 23; s <= 31; s++) expected.push_back({s, 1});
    EXPECT_EQ(Positions(d, 128), expected);
}

TEST(VolumeSliceGeometry, WalkLimitsOffsetsAndDegenerateViews)
{
    DrawVolumeBox_cls d;
    // One level: every position from -33 to 33 is tried with weight 1, whatever the type.
    const double lo[3] = {0, 0, -2}, hi[3] = {1, 1, 3};
    for (int type : {0, 1, 2}) {
        d.CalcAllSlices(AlongZ(), 1.0, 64, lo, hi, 0.0f, type, 1, 0.15f);
        ASSERT_EQ(d.mVVCSlice.size(), 67u) << type;
        EXPECT_EQ(Positions(d, 64).front(), std::make_pair(-33, 1));
        EXPECT_EQ(Positions(d, 64).back(), std::make_pair(33, 1));
    }
    // An ensemble sample's offset shifts each plane by weight x offset positions.
    d.CalcAllSlices(AlongZ(), 1.0, 64, lo, hi, 0.25f, 0, 1, 0.15f);
    EXPECT_NEAR(-d.mVVCSlice[0][0].z * 32, -33 + 0.25, 1e-5);
    // Eight samples of 128 / 8 slices each sit 1/8 apart around every position.
    std::vector<float> offsets;
    for (int k = 0; k < 8; k++) offsets.push_back(DrawVolumeBox_cls::GetEnsembleOffset(k, 8));
    EXPECT_EQ(offsets, (std::vector<float>{-0.4375f, -0.3125f, -0.1875f, -0.0625f, 0.0625f, 0.1875f, 0.3125f, 0.4375f}));
    EXPECT_FLOAT_EQ(DrawVolumeBox_cls::GetEnsembleOffset(0, 1), 0.0f);
    // A zero view length or no quality: no slice.
    Direction_cls flat(0, 0, 0, 0, 1, 0, -1, 0, 0);
    d.CalcAllSlices(flat, 0.0, 128, kLower, kUpper, 0.0f, 0, 1, 0.15f);
    EXPECT_TRUE(d.mVVCSlice.empty());
    d.CalcAllSlices(AlongZ(), 1.0, 0, kLower, kUpper, 0.0f, 0, 1, 0.15f);
    EXPECT_TRUE(d.mVVCSlice.empty());
    EXPECT_TRUE(d.mVWeight.empty());
}

TEST(VolumeSliceGeometry, SliceColourBrightensAboveFullOpacity)
{
    struct {
        float alpha;
        int quality;
        float factor, opacity;
    } cases[] = {{0.25f, 128, 1.0f, 0.015625f}, {32.0f, 128, 2.0f, 1.0f}, {16.0f, 128, 1.0f, 1.0f}};
    for (const auto& c : cases) {
        float factor = 0, opacity = 0;
        DrawVolumeBox_cls::GetSliceColor(c.alpha, c.quality, factor, opacity);
        EXPECT_FLOAT_EQ(factor, c.factor) << c.alpha;
        EXPECT_FLOAT_EQ(opacity, c.opacity) << c.alpha;
    }
}

}  // namespace
