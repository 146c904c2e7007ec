/*
 * Checks the line-drawn helpers. The camera box must be eight corners at ±1 joined by twelve
 * distinct index pairs, each differing along one axis. The empty marker must be three segments
 * from -1 to 1 along x, y and z. The grid cache must hand back one object per size, with width and
 * height both part of the key, and ClearAll must empty both of its parallel lists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>

#include "MYGL/clsVBOBaseObject.h"
#include "MYGL/clsVBOCameraBox.h"
#include "MYGL/clsVBOEmpty.h"
#include "MYGL/clsVBOHFProvider.h"

TEST(VBOWire, CameraBoxIsTheTwelveEdgesOfTheCube)
{
    std::vector<float> xyz;
    std::vector<unsigned int> idx;
    VBOCameraBox_cls::BuildArrays(xyz, idx);
    ASSERT_EQ(xyz.size(), 24u);
    ASSERT_EQ(idx.size(), 24u);
    for (float c : xyz) EXPECT_EQ(std::fabs(c), 1.0f);
    std::set<std::pair<unsigned, unsigned>> edges;
    for (size_t l = 0; l < 12; ++l) {
        const unsigned a = idx[2 * l], b = idx[2 * l + 1];
        ASSERT_LT(a, 8u);
        ASSERT_LT(b, 8u);
        int differ = 0;
        // Counting the differing coordinates gives exactly 1 for a cube edge. A face or body
        // diagonal would give 2 or 3.
        for (int k = 0; k < 3; ++k) differ += xyz[3 * a + k] != xyz[3 * b + k];
        EXPECT_EQ(differ, 1) << l;  // along one axis, from -1 to 1
        edges.insert({std::min(a, b), std::max(a, b)});
    }
    EXPECT_EQ(edges.size(), 12u);
    // The first pair joins corners 0 and 1, and the last joins 7 and 4.
    EXPECT_EQ(idx[0], 0u);
    EXPECT_EQ(idx[1], 1u);
    EXPECT_EQ(idx[22], 7u);
    EXPECT_EQ(idx[23], 4u);
}

TEST(VBOWire, EmptyIsThreeAxesThroughTheOrigin)
{
    std::vector<float> xyz;
    std::vector<unsigned int> idx;
    VBOEmpty_cls::BuildArrays(xyz, idx);
    ASSERT_EQ(xyz.size(), 18u);
    EXPECT_EQ(idx, (std::vector<unsigned int>{0, 1, 2, 3, 4, 5}));
    // Segment axis runs from vertex 2·axis at -1 to vertex 2·axis + 1 at +1, with the other
    // coordinates zero.
    for (int axis = 0; axis < 3; ++axis)
        for (int end = 0; end < 2; ++end)
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(xyz[3 * (2 * axis + end) + k], k == axis ? (end ? 1.0f : -1.0f) : 0.0f);
}

TEST(VBOWire, GridCacheSharesOneMeshPerSize)
{
    VBOHFProvider_cls cache;
    VBOBaseObject_cls* a = cache.GetPCVBO(wxSize(64, 32));
    ASSERT_NE(a, nullptr);
    // A size seen for the first time yields an object with no buffer built.
    EXPECT_EQ(a->mVBOXYZ, 0u);  // new: its caller builds the grid
    EXPECT_EQ(cache.GetPCVBO(wxSize(64, 32)), a);
    VBOBaseObject_cls* wide = cache.GetPCVBO(wxSize(65, 32));
    VBOBaseObject_cls* tall = cache.GetPCVBO(wxSize(64, 33));
    EXPECT_NE(wide, a);
    EXPECT_NE(tall, a);
    EXPECT_NE(tall, wide);
    // The object list and the size list grow together, one entry per distinct size.
    EXPECT_EQ(cache.mVpCVBO.size(), 3u);
    EXPECT_EQ(cache.mVSize.size(), 3u);
    cache.ClearAll();
    EXPECT_TRUE(cache.mVpCVBO.empty());
    EXPECT_TRUE(cache.mVSize.empty());
    // After ClearAll, a size seen before again yields a new, unbuilt object.
    VBOBaseObject_cls* again = cache.GetPCVBO(wxSize(64, 32));
    EXPECT_EQ(again->mVBOXYZ, 0u);
    EXPECT_EQ(cache.mVpCVBO.size(), 1u);
}
