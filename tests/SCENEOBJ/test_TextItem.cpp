/*
 * Checks how TextItemCtrl_cls::ReadString splits text into items and reads the colour fields after
 * each "|", and how an item derives its aspect ratio. Check parses the input into a fresh
 * controller and compares each item's text and the first three values of both colours. K0 and K1
 * are the unset colours the cases expect: black for the first colour, white for the second.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SCENEOBJ/clsTextItem.h"
#include "support/LogCapture.h"

namespace {

struct Expect {
    const char* text;
    std::vector<float> color1;
    std::vector<float> color2;
};

void Check(const wxString& input, bool everyLine, const std::vector<Expect>& expected)
{
    TextItemCtrl_cls ctrl;
    ctrl.ReadString(input, everyLine);
    ASSERT_EQ(ctrl.mVItem.size(), expected.size()) << input;
    for (size_t i = 0; i < expected.size(); ++i) {
        const TextItem_cls& item = ctrl.mVItem[i];
        EXPECT_EQ(item.mstrText, wxString::FromUTF8(expected[i].text)) << input << " item " << i;
        EXPECT_EQ(std::vector<float>(item.mfColor1, item.mfColor1 + 3), expected[i].color1) << input;
        EXPECT_EQ(std::vector<float>(item.mfColor2, item.mfColor2 + 3), expected[i].color2) << input;
    }
}

const std::vector<float> K0 = {0, 0, 0}, K1 = {1, 1, 1};

}  // namespace

TEST(TextItem, LinesCommentsAndColourFields)
{
    Check("Hello | 1 0 0 | 0 1 0.5", true, {{"Hello", {1, 0, 0}, {0, 1, 0.5f}}});
    // Commas separate the colour values as well as blanks.
    Check("Hello|1,0.5,0", true, {{"Hello", {1, 0.5f, 0}, K1}});
    Check("Hi | 0.5", true, {{"Hi", {0.5f, 0, 0}, K1}});       // values not read keep defaults
    Check("// remark\nabc // remark", true, {{"abc ", K0, K1}});
    Check("A\n\nB\n", true, {{"A", K0, K1}, {"", K0, K1}, {"B", K0, K1}});
    // Only "\n" splits lines, so the "\r" stays in the first item's text.
    Check("A\r\nB", true, {{"A\r", K0, K1}, {"B", K0, K1}});
    // With everyLine false, lines join into one item until a line carrying colour fields ends it,
    // so A, B and C form one item and D forms its own.
    Check("A\nB\nC | 1 0 0\nD", false, {{"A\nB\nC", {1, 0, 0}, K1}, {"D", K0, K1}});
    Check("", true, {});
}

TEST(TextItem, AspectRatioOfAnUnrenderedItemIsZero)
{
    TextItem_cls item("x");
    // An item with zero width and height reports 0 rather than dividing. Width 200 over height 40
    // gives 5.
    EXPECT_EQ(item.GetAspectRatio(), 0.0f);
    item.mnWidth = 200;
    item.mnHeight = 40;
    EXPECT_EQ(item.GetAspectRatio(), 5.0f);
}
