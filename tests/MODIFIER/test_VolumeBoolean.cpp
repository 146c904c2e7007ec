/*
 * Tests the volume boolean helpers on tiny voxel arrays. These cover the box mask for each boolean
 * type and x range, the thread count returned for three argument sets, and multiplying 8-bit or
 * 16-bit voxel data by a mask.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MODIFIER/clsVolumeBoolean.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttributeClone.h"

namespace {

// The mask of a 4 x 1 x 1 volume (voxel centres at x = 0.125, 0.375, 0.625, 0.875) after a box
// of the given x range and type, starting from the given mask.
std::vector<char> BoxMask(double lo, double hi, int type, std::vector<char> mask)
{
    VolumeBoolean_cls b("B", "V");
    // Only the X range is set. The intersect case keeping voxels 1 and 2 shows that the Y and Z
    // ranges still take in the single voxel centre.
    b.GetPCParamGroup("X Min/Max")->SetInitValue(lo, hi, 0, 0);
    b.mCBooleanType.SetBodyFromData(type);
    AttributeClone_cls clone;
    // SetBooleanMaskBox reads the box and type from the clone, so the parameters must be copied
    // into it first.
    b.Clone(clone);
    VolumeBoolean_cls::SetBooleanMaskBox(clone, mask.data(), 4, 1, 1, 0);
    return mask;
}

TEST(VolumeBoolean, BoxTypesAndBounds)
{
    const std::vector<char> ones(4, 1), zeros(4, 0);
    // Centres 0.375 and 0.625 fall inside 0.25 to 0.75, and 0.125 and 0.875 fall outside.
    EXPECT_EQ(BoxMask(0.25, 0.75, 0, ones), (std::vector<char>{0, 1, 1, 0}));   // intersect
    EXPECT_EQ(BoxMask(0.25, 0.75, 1, ones), (std::vector<char>{1, 0, 0, 1}));   // difference
    EXPECT_EQ(BoxMask(0.25, 0.75, 2, zeros), (std::vector<char>{0, 1, 1, 0}));  // add
    EXPECT_EQ(BoxMask(-3, 7, 0, ones), ones);                                   // x clamps to 0..1
    EXPECT_EQ(BoxMask(0.25, 0.75, 5, ones), ones);                              // unknown type
    // With min above max no voxel is inside, so a difference removes nothing.
    EXPECT_EQ(BoxMask(0.75, 0.25, 1, ones), ones);                              // empty range
    EXPECT_EQ(VolumeBoolean_cls::GetThreadNumber(8388608, 3, 1.0f), 2);
    EXPECT_EQ(VolumeBoolean_cls::GetThreadNumber(200000000, 2, 1.0f), 1);
    EXPECT_EQ(VolumeBoolean_cls::GetThreadNumber(2097152, 7, 1.0f / 64), 6);
}

TEST(VolumeBoolean, GatherMultipliesEitherWidth)
{
    std::vector<char> mask = {1, 0, 1, 0};
    std::vector<unsigned short> wide = {100, 200, 300, 400};
    std::vector<unsigned char> narrow = {1, 2, 3, 4};
    // Whichever data pointer is non-null decides the width. Voxels where the mask is 0 become 0
    // and the rest are kept. The three sizes multiply to the four voxels in both calls.
    VolumeBoolean_cls::GatherBooleanMask(nullptr, wide.data(), mask.data(), 2, 2, 1);
    VolumeBoolean_cls::GatherBooleanMask(narrow.data(), nullptr, mask.data(), 2, 1, 2);
    EXPECT_EQ(wide, (std::vector<unsigned short>{100, 0, 300, 0}));
    EXPECT_EQ(narrow, (std::vector<unsigned char>{1, 0, 3, 0}));
}

}  // namespace
