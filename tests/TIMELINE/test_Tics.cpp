// The ruler's step choice, labels and overlap rule, measured with a fixed-width stand-in for the
// font so that the layout can be checked without a display.
#include <gtest/gtest.h>

#include <vector>

#include "TIMELINE/clsTics.h"
#include "support/PrintWx.h"

namespace {

const int kCharWidth = 6;
int LabelWidth(const wxString& text)
{
    return (int)text.length() * kCharWidth;
}

std::vector<TicMark_cls> Marks(Tics_cls& tics)
{
    std::vector<TicMark_cls> marks;
    tics.GetVTicMarks(marks, LabelWidth);
    return marks;
}

std::vector<wxString> Labels(const std::vector<TicMark_cls>& marks)
{
    std::vector<wxString> out;
    for (const TicMark_cls& m : marks)
        if (!m.mstrLabel.empty()) out.push_back(m.mstrLabel);
    return out;
}

TEST(Tics, StepsFollowTheValuesPerPixel)
{
    struct Case {
        int width;
        float min, max;
        bool fine;
        long long label, mid, minor;
    } cases[] = {
        {600, 0, 100, false, 10, 5, 1},
        {600, 0, 1500, false, 200, 100, 20},     // 2.5 per pixel, doubled above 1000
        {600, 0, 10000, false, 2000, 1000, 200},
        {600, -59000, 400, false, 2000, 1000, 200},  // 99 per pixel: no rung at 5000
        {600, 0, 40, false, 5, 5, 1},
        {600, 0, 5, false, 1, 1, 1},
    };
    for (const Case& c : cases) {
        Tics_cls tics(false);
        tics.SetParameter(wxSize(c.width, 16), c.min, c.max);
        EXPECT_EQ(tics.mbFine, c.fine) << c.max;
        EXPECT_EQ(tics.mlStepLabel, c.label) << c.min << ".." << c.max;
        EXPECT_EQ(tics.mlStepMid, c.mid) << c.min << ".." << c.max;
        EXPECT_EQ(tics.mlStepMinor, c.minor) << c.min << ".." << c.max;
    }
    Tics_cls fine(false);
    fine.SetParameter(wxSize(300, 16), 0, 1);
    EXPECT_TRUE(fine.mbFine);
    EXPECT_FLOAT_EQ(fine.mfStepFine, 0.1f);
    EXPECT_EQ(fine.miDecimals, 2);
    fine.SetParameter(wxSize(300, 16), 0, 0.03f);
    EXPECT_EQ(fine.miDecimals, 3);
    EXPECT_NEAR(fine.mfStepFine, 0.01, 1e-6);  // 0.001 doubled, then five times that
}

TEST(Tics, LabelsAsWritten)
{
    Tics_cls tics(false);
    tics.SetParameter(wxSize(600, 16), 0, 100);
    EXPECT_EQ(tics.GetStrLabelInt(40), "40");
    tics.SetParameter(wxSize(600, 16), 0, 10000);
    EXPECT_EQ(tics.GetStrLabelInt(4000), "4.0e+3");
    EXPECT_EQ(tics.GetStrLabelInt(-58000), "-5.8e+4");
    tics.miDecimals = 2;
    EXPECT_EQ(tics.GetStrLabelFine(0.5f), "0.5");
    EXPECT_EQ(tics.GetStrLabelFine(1.0f), "1.0");
    EXPECT_EQ(tics.GetStrLabelFine(0.25f), "0.25");
    // With one decimal the digit after the point is all there is: it stays.
    tics.miDecimals = 1;
    EXPECT_EQ(tics.GetStrLabelFine(1.0f), "1.0");
    EXPECT_EQ(tics.GetStrLabelFine(0.0f), "0.0");
    EXPECT_EQ(tics.GetStrLabelFine(0.8f), "0.8");
    tics.miDecimals = 6;
    EXPECT_EQ(tics.GetStrLabelFine(0.00002f), "2.0e-5");
    // The trailing zero goes only in the fixed form: an exponent keeps its digits.
    EXPECT_EQ(tics.GetStrLabelFine(1e-10f), "1.0e-10");
}

TEST(Tics, IntegerRulerTicksEveryValueAndLabelsEveryTenth)
{
    Tics_cls tics(false);
    tics.SetParameter(wxSize(600, 16), 0, 100);
    const std::vector<TicMark_cls> marks = Marks(tics);
    ASSERT_EQ(marks.size(), 101u);  // 0 to 100, the last one on the right edge
    EXPECT_EQ(Labels(marks), (std::vector<wxString>{"0", "10", "20", "30", "40", "50", "60", "70", "80", "90", "100"}));
    for (size_t v = 0; v < marks.size(); ++v) {
        EXPECT_GE(marks[v].miPos, (int)v * 6 - 1) << v;  // six pixels a value, truncated
        EXPECT_LE(marks[v].miPos, (int)v * 6) << v;
        EXPECT_EQ(marks[v].mbMain, v % 5 == 0) << v;
    }

    tics.SetParameter(wxSize(600, 16), 0, 10000);
    const std::vector<wxString> big = Labels(Marks(tics));
    EXPECT_EQ(big.front(), "0.0e+0");
    EXPECT_EQ(big[2], "4.0e+3");
    EXPECT_EQ(big.back(), "1.0e+4");
    EXPECT_EQ(big.size(), 6u);
}

TEST(Tics, OverlappingLabelsAreDroppedWithTheirTicks)
{
    Tics_cls tics(false);
    tics.SetParameter(wxSize(600, 16), -59000, 400);
    const std::vector<TicMark_cls> marks = Marks(tics);
    std::vector<int> labelled;
    int right = -1;
    for (const TicMark_cls& m : marks) {
        if (m.mstrLabel.empty()) continue;
        EXPECT_LT(right, m.miPos + 2) << m.mstrLabel;  // never touches the previous label
        right = m.miPos + 2 + LabelWidth(m.mstrLabel);
        labelled.push_back(m.miPos);
    }
    // 30 multiples of 2000 lie in the range, about 20 pixels apart: most labels go.
    EXPECT_GT(labelled.size(), 5u);
    EXPECT_LT(labelled.size(), 20u);
    // A dropped label takes its tick along: of the 298 multiples of 200 in the range, the 30
    // multiples of 2000 keep a mark only where their label stayed.
    EXPECT_EQ(marks.size() + (30 - labelled.size()), 298u);
}

TEST(Tics, DecimalRulerLabelsTenths)
{
    Tics_cls tics(false);
    tics.SetParameter(wxSize(300, 16), 0, 1);
    EXPECT_EQ(Labels(Marks(tics)),
              (std::vector<wxString>{"0.0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1.0"}));

    // 3 over the step in float precision gives 29.99..., so the walk starts at 2.9, left of the
    // area; a label starting left of x 0 never shows.
    tics.SetParameter(wxSize(300, 16), 3, 4);
    tics.SetBorderX(6, 18);
    const std::vector<TicMark_cls> marks = Marks(tics);
    ASSERT_EQ(marks.size(), 11u);
    EXPECT_EQ(marks.front().mstrLabel, "3.0");
    EXPECT_EQ(marks.front().miPos, 6);
    EXPECT_EQ(marks.back().mstrLabel, "4.0");
    EXPECT_EQ(marks.back().miPos, 282);
}

TEST(Tics, EmptyOrUnusableRangesDrawNothing)
{
    Tics_cls tics(false);
    tics.SetParameter(wxSize(600, 16), 5, 5);
    EXPECT_TRUE(Marks(tics).empty());
    tics.SetParameter(wxSize(600, 16), 0, 0);
    EXPECT_TRUE(Marks(tics).empty());
    tics.SetParameter(wxSize(0, 16), 0, 100);
    EXPECT_TRUE(Marks(tics).empty());
    // A range given without new steps that would take millions of marks.
    tics.SetParameter(wxSize(600, 16), 0, 100);
    tics.SetRegion(0, 1e12);
    EXPECT_TRUE(Marks(tics).empty());
    int a = -5, b = -5;
    tics.SetRegion(2, 2);
    tics.CalcTicDeviceCoordinateX(&a, &b, 1, 3);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(Tics, VerticalRulerPutsValueOneAtTheTop)
{
    Tics_cls tics(true);
    tics.SetYViewRange(0, 1);
    tics.SetParameter(wxSize(80, 200), 0, 100);
    int top = -1, bottom = -1;
    tics.CalcTicDeviceCoordinateY(&bottom, &top, 0, 100);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 200);
    std::vector<TicMark_cls> marks;
    tics.GetVTicMarks(marks, nullptr);
    ASSERT_FALSE(marks.empty());
    EXPECT_EQ(marks.front().miPos, 200);
    EXPECT_EQ(marks.back().miPos, 0);
    // Values beyond the 32-bit range are walked in 64 bits.
    tics.SetParameter(wxSize(80, 2000), -6e9f, 6e9f);
    tics.GetVTicMarks(marks, nullptr);
    const std::vector<wxString> labels = Labels(marks);
    ASSERT_EQ(labels.size(), 13u);
    EXPECT_EQ(labels.front(), "-6.0e+9");
    EXPECT_EQ(labels[7], "1.0e+9");
}

}  // namespace
