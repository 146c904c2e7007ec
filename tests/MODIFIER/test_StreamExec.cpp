/*
 * Exercises three stream executors, each built with a null argument and with its fields set
 * directly. It covers the list syntax and filter types of the filtering executor, the criterion
 * comparisons of the set-alpha executor, and the offset, scale and rotation order of the transform
 * executor.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MODIFIER/clsStreamFilteringExec.h"
#include "MODIFIER/clsStreamSetAlphaExec.h"
#include "MODIFIER/clsStreamTransformExec.h"

namespace {

// Returns the indices flagged in the table that GetNewPbFilterList builds from the text, with 1000
// passed as its limit. The loop length is read from mListNum after that call, and the caller frees
// the array with delete[].
std::vector<int> Listed(const char* text)
{
    StreamFilteringExec_cls exec(nullptr);
    exec.mStrList = wxString::FromUTF8(text);
    unsigned char* flags = exec.GetNewPbFilterList(1000);
    std::vector<int> out;
    for (long long i = 0; i < exec.mListNum; i++)
        if (flags[i]) out.push_back((int)i);
    delete[] flags;
    return out;
}

TEST(StreamExec, FilterListSyntax)
{
    // The cases pin the parser's edge cases. A middle number is a step, as in "0-2-10" giving 0,
    // 2, 4, 6, 8, 10, and a step of 0 counts as 1. Only three numbers count, so "1-2-3-4" gives 1
    // and 3. A falling range gives nothing. An empty or unreadable start reads as 0. A lone
    // leading minus lists nothing unless a space comes before it. A trailing comma adds nothing,
    // and "2.9" reads as 2.
    struct {
        const char* text;
        std::vector<int> listed;
    } cases[] = {
        {"1,3,5-7", {1, 3, 5, 6, 7}}, {"0-2-10", {0, 2, 4, 6, 8, 10}}, {"2 - 4", {2, 3, 4}},
        {"0-0-4", {0, 1, 2, 3, 4}},   {"1-2-3-4", {1, 3}},              {"10-5", {}},
        {"-3-2", {0, 1, 2}},          {"-3", {}},                       {"5,-3", {0, 5}},
        {" -3", {0, 1, 2, 3}},        {",4", {0, 4}},                   {"4,", {4}},
        {"abc", {0}},                 {"2.9", {2}},                     {"", {}},
    };
    for (auto& c : cases) EXPECT_EQ(Listed(c.text), c.listed) << "\"" << c.text << "\"";
}

TEST(StreamExec, FilterTypesOnStrandIndices)
{
    // Holds one strand index per point. The -1 at position 4 shows how a point outside every
    // strand is treated by each type.
    const std::vector<int> index = {0, 0, 1, 1, -1, 2};
    struct {
        int type;
        const char* list;
        std::vector<float> alpha;
    } cases[] = {
        {0, "0,2", {1, 1, 0, 0, 0, 1}},
        {1, "1", {1, 1, 0, 0, 1, 1}},
        {2, "1", {0.5f, 0.5f, 1, 1, 0.5f, 0.5f}},
        {0, "", {0, 0, 0, 0, 0, 0}},
        {3, "1", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}},
        {0, "1000000000000", {0, 0, 0, 0, 0, 0}},  // a huge index asks for no huge table
    };
    for (auto& c : cases) {
        StreamFilteringExec_cls exec(nullptr);
        exec.mbValid = true;
        exec.mType = c.type;
        exec.mStrList = c.list;
        // Starting at 0.5 for types 2 and 3 makes both a raise to 1 and an untouched value
        // visible.
        std::vector<float> alpha(index.size(), c.type >= 2 ? 0.5f : 1.0f);
        std::vector<int> idx = index;
        exec.CheckFiltering(alpha.data(), idx.data(), (long long)idx.size());
        EXPECT_EQ(alpha, c.alpha) << c.type << " " << c.list;
    }
    // mbValid is left unset here, and alpha stays at 1 throughout.
    StreamFilteringExec_cls off(nullptr);  // switched off: nothing
    std::vector<float> alpha(3, 1.0f);
    std::vector<int> idx = {0, 1, 2};
    off.CheckFiltering(alpha.data(), idx.data(), 3);
    EXPECT_EQ(alpha, std::vector<float>(3, 1.0f));
}

TEST(StreamExec, AlphaByCriterionIsStrict)
{
    // Crit 0.5: "Larger than crit" hides 0.6 and 1.0, "Less than crit" 0.2; equal and NaN keep.
    std::vector<float> values = {0.2f, 0.5f, 0.6f, 1.0f, std::nanf("")};
    const std::vector<float> larger = {1, 1, 0, 0, 1}, less = {0, 1, 1, 1, 1};
    for (int type : {0, 1, 2}) {
        StreamSetAlphaExec_cls exec(nullptr);
        exec.mbValid = true;
        exec.mType = type;
        exec.mCrit = 0.5f;
        std::vector<float> alpha(values.size(), 1.0f);
        exec.SetAlpha(alpha.data(), values.data(), (long long)values.size());
        EXPECT_EQ(alpha, type == 0 ? larger : type == 1 ? less : std::vector<float>(values.size(), 1.0f)) << type;
    }

    // With whole numbers and criterion 2, the equal value 2 is kept by both types, so both
    // comparisons are strict.
    std::vector<float> value = {1, 2, 3};
    for (int type : {0, 1}) {
        StreamSetAlphaExec_cls exec(nullptr);
        exec.mbValid = true;
        exec.mType = type;
        exec.mCrit = 2;
        std::vector<float> alpha(3, 1.0f);
        exec.SetAlpha(alpha.data(), value.data(), 3);
        EXPECT_EQ(alpha, type == 0 ? std::vector<float>({1, 1, 0}) : std::vector<float>({0, 1, 1}));
    }
}

TEST(StreamExec, TransformOffsetScaleRotate)
{
    // Runs one point through a transform executor holding the given offset, scale, rotation in
    // degrees and rotation order.
    auto run = [](std::vector<double> offset, std::vector<double> scale, std::vector<double> rotate, int order,
                  std::vector<float> p) {
        StreamTransformExec_cls exec(nullptr);
        exec.mbValid = true;
        exec.mOffset = offset;
        exec.mScale = scale;
        exec.mRotate = rotate;
        exec.mRotateOrder = order;
        float xyz[1][3] = {{p[0], p[1], p[2]}};
        exec.Transform(xyz, 1);
        return std::vector<float>{xyz[0][0], xyz[0][1], xyz[0][2]};
    };
    // The origin comes out at (2, 0, 0), not (1, 0, 0), so the offset is applied before the scale.
    EXPECT_EQ(run({1, 0, 0}, {2, 2, 2}, {0, 0, 0}, 0, {0, 0, 0}), (std::vector<float>{2, 0, 0}));
    // A 90-degree turn about Z takes (1, 0, 0) to (0, 1, 0). The x part is left with float
    // rounding near 1.3e-6.
    std::vector<float> r = run({0, 0, 0}, {1, 1, 1}, {0, 0, 90}, 3, {1, 0, 0});
    EXPECT_NEAR(r[0], 0.0000013, 1e-6);
    EXPECT_NEAR(r[1], 1, 1e-6);
    // A turn about one axis alone gives the same result under all six orders.
    for (int order = 0; order < 6; order++) {
        r = run({0, 0, 0}, {1, 1, 1}, {90, 0, 0}, order, {0, 1, 0});
        EXPECT_NEAR(r[2], 1, 1e-5) << order;
    }
    // Order 7 leaves the point unrotated, while the offset still applies.
    EXPECT_EQ(run({1, 0, 0}, {1, 1, 1}, {0, 0, 90}, 7, {0, 0, 0}), (std::vector<float>{1, 0, 0}));
    // (90, 0, 90): Z first then X takes (1, 0, 0) up to z; X first then Z to y.
    const struct {
        int order;
        std::vector<float> to;
    } orders[] = {{0, {0, 0, 1}}, {2, {0, 1, 0}}};
    for (const auto& o : orders) {
        r = run({0, 0, 0}, {1, 1, 1}, {90, 0, 90}, o.order, {1, 0, 0});
        for (int k = 0; k < 3; k++) EXPECT_NEAR(r[(size_t)k], o.to[(size_t)k], 1e-5) << o.order << " " << k;
    }
}

}  // namespace
