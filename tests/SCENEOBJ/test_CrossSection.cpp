#include <gtest/gtest.h>

#include <vector>

#include "CORE/clsTensorMath.h"
#include "SCENEOBJ/clsCrossSection.h"

namespace {

std::vector<double> Apply(const double* m, double x, double y, double z)
{
    double v[4] = {x, y, z, 1};
    double copy[16];
    for (int i = 0; i < 16; ++i) copy[i] = m[i];
    TensorMath_cls().MultiplyV(copy, v);
    return {v[0], v[1], v[2]};
}

void ExpectNear(const std::vector<double>& a, const std::vector<double>& b)
{
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(a[i], b[i], 1e-12) << "component " << i;
}

const double GIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

}  // namespace

TEST(CrossSection, SurfacePointsLandInTheVolumesTextureCube)
{
    double m[16];
    // The identity plane: texture coordinates (0, 0) and (1, 1) are its corners (-1, -1, 0) and
    // (1, 1, 0), which lie in the middle slice of the volume.
    ASSERT_TRUE(CrossSection_cls::GetTexMatrix(3, GIdentity, GIdentity, m));
    ExpectNear(Apply(m, 0, 0, 0), {0, 0, 0.5});
    ExpectNear(Apply(m, 1, 1, 0), {1, 1, 0.5});
    // A box twice the volume's size, shifted by 1 in x: its corner (1, 1, 1) is (3, 2, 2) in the
    // world, which the volume (scaled 4, shifted 1) sees at (0.5, 0.5, 0.5): texture 0.75.
    const double shape[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1};
    const double volume[16] = {4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 1, 0, 0, 1};
    ASSERT_TRUE(CrossSection_cls::GetTexMatrix(1, shape, volume, m));
    ExpectNear(Apply(m, 1, 1, 1), {0.75, 0.75, 0.75});
    ExpectNear(Apply(m, -1, -1, -1), {0.25, 0.25, 0.25});
    // Other types read the volume as their own unit cube.
    ASSERT_TRUE(CrossSection_cls::GetTexMatrix(0, shape, volume, m));
    ExpectNear(Apply(m, -1, 1, 0), {0, 1, 0.5});
    // A volume squashed flat has no inverse: no matrix is given.
    const double flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    double untouched[16] = {7};
    EXPECT_FALSE(CrossSection_cls::GetTexMatrix(2, GIdentity, flat, untouched));
    EXPECT_EQ(untouched[0], 7);
}

TEST(CrossSection, AlphaAboveOneBrightensInstead)
{
    float c[4];
    CrossSection_cls::GetColor(0.5f, c);
    EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{1, 1, 1, 0.5f}));
    CrossSection_cls::GetColor(2.0f, c);
    EXPECT_EQ(std::vector<float>(c, c + 4), (std::vector<float>{2, 2, 2, 1}));
}
