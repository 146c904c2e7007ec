// The preset colour curves of the colour-map provider and the colour curve they are made of.
#include <gtest/gtest.h>

#include <vector>

#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "WIDGETCTRL/WX/clsColorCurveProvider.h"

namespace {

// Returns the curve's interpolated channel values at x, in R, G, B, A order for the curves tested
// here.
std::vector<double> Rgba(ColorCurve_cls* c, double x)
{
    return c->GetVInterpolatedValue(x, true, nullptr, false);
}

TEST(ColorCurve, AttributeAndGroupAtOnce)
{
    wxArrayString channels;
    channels.Add("R");
    channels.Add("G");
    channels.Add("B");
    channels.Add("A");
    ColorCurve_cls curve("Map", channels);
    EXPECT_EQ(curve.GetStrAttributeName(), "ColorCurve_cls");
    EXPECT_EQ(curve.GetStrName(), "Map");
    EXPECT_TRUE(curve.mbColorCurve);
    EXPECT_EQ(curve.GetStrMemberListCSV(), "R,G,B,A");
    // Each channel parameter is owned by the curve, seen as its ParamGroup_cls base.
    EXPECT_EQ(curve.mVCParameter[3].mpCOwner, static_cast<ParamGroup_cls*>(&curve));
    // The attribute owns the "Range" group; the channels are the curve itself.
    ASSERT_EQ(curve.mVpCParamGroup.size(), 1u);
    EXPECT_EQ(curve.mVpCParamGroup[0]->GetStrName(), "Range");
    // One list: the attribute's shy flag (once), then the group's other items.
    ASSERT_EQ(curve.mCConfList.mVpCItem.size(), 5u);
    EXPECT_EQ(curve.mCConfList.mVpCItem[0], &curve.Attribute_cls::mCShy);
    EXPECT_EQ(curve.mCConfList.mVpCItem[1], &curve.mCItemName);
    EXPECT_EQ(curve.mCConfList.mstrTag, "SceneObj::Map::ColorCurve");
}

TEST(ColorCurvePresets, CurvesBuiltFromTheRows)
{
    ColorCurveProvider_cls cp;
    // Presets are indexed 0 to 11, and indexes outside that range give null.
    EXPECT_EQ(cp.GetPCColorCurve(0)->GetStrName(), "Red Yellow");
    EXPECT_EQ(cp.GetPCColorCurve(11)->GetStrName(), "Skyline");
    EXPECT_EQ(cp.GetPCColorCurve(12), nullptr);
    EXPECT_EQ(cp.GetPCColorCurve(-1), nullptr);

    // Preset 0 at x = 0.5 gives red 1, green 0.5, blue 0 and alpha 0.5.
    EXPECT_EQ(Rgba(cp.GetPCColorCurve(0), 0.5), (std::vector<double>{1, 0.5, 0, 0.5}));
    // Preset 10 is pure blue at 0 and pure green by 0.02, with alpha following x at both points.
    EXPECT_EQ(Rgba(cp.GetPCColorCurve(10), 0.0), (std::vector<double>{0, 0, 1, 0}));
    EXPECT_EQ(Rgba(cp.GetPCColorCurve(10), 0.02), (std::vector<double>{0, 1, 0, 0.02}));
    EXPECT_EQ(Rgba(cp.GetPCColorCurve(11), 1.0), (std::vector<double>{0, 0, 0, 1}));

    for (int p = 0; p < ColorCurveProvider_cls::PRESET_NUM; p++) {
        SCOPED_TRACE(p);
        int n = 0;
        // Each row holds an x followed by the four channel values, and n receives the row count.
        const double(*rows)[5] = cp.GetPresetRows(p, n);
        ColorCurve_cls* curve = cp.GetPCColorCurve(p);
        EXPECT_EQ(curve->GetStrAttributeName(), "ColorCurve_cls");
        EXPECT_EQ(curve->GetStrName(), cp.GetStrPresetName(p));
        ASSERT_EQ(curve->mVCParameter.size(), 4u);
        for (int c = 0; c < 4; c++) {
            const Parameter_cls& ch = curve->mVCParameter[(size_t)c];
            // Every channel is time dependent, with one key per preset row; each key has type 1,
            // ease factor 1.0 and is unselected.
            EXPECT_TRUE(ch.mCTimeDepend.GetBodyBOOL());
            ASSERT_EQ((int)ch.mVCKey.size(), n);
            for (int r = 0; r < n; r++) {
                const KeyFrame_cls& k = ch.mVCKey[(size_t)r];
                EXPECT_EQ(k.mdX, rows[r][0]);
                EXPECT_EQ(k.mdValue, rows[r][c + 1]);  // exact through six significant digits
                EXPECT_EQ(k.mnType, 1);
                EXPECT_EQ(k.mdEaseFactor, 1.0);
                EXPECT_FALSE(k.mbSelected);
            }
        }
    }
}

}  // namespace
