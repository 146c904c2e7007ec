/*
 * Tests the key text line "time::selected::value::type::ease", which the string constructor reads
 * and Serialize writes back with a trailing line break. They also cover the selection window and
 * the one-line setter commands.
 */
#include <gtest/gtest.h>

#include "PARAMETER/clsKeyFrame.h"

namespace {

TEST(KeyFrame, DefaultKeyIsLinearAtZero)
{
    KeyFrame_cls k;
    wxString out;
    k.Serialize(out);
    // A default key is at time 0, unselected, with value 0, type 1 and ease factor 1.
    EXPECT_EQ(out, "0::0::0::1::1\n");
    EXPECT_FALSE(k.mbActive);
    EXPECT_FALSE(k.mbGhost);
}

TEST(KeyFrame, KeyLinesReadAndWriteBack)
{
    struct Case {
        const char* line;
        double x;
        bool selected;
        double value;
        long long type;
        double ease;
        const char* written;
    };
    const Case cases[] = {
        {"0.25::0::3.5::2::1", 0.25, false, 3.5, 2, 1.0, "0.25::0::3.5::2::1\n"},
        // Missing items are 0.
        {"0.5::1::2", 0.5, true, 2.0, 0, 0.0, "0.5::1::2::0::0\n"},
        // Six significant digits; any non-zero selected flag selects and is written as 1.
        {"0.123456789::7::1e-7::2::0.5", 0.123456789, true, 1e-7, 2, 0.5, "0.123457::1::1e-07::2::0.5\n"},
        // Items after the fifth are ignored; leading numbers are taken.
        {"1::0::-4.5abc::5::1::9::9", 1.0, false, -4.5, 5, 1.0, "1::0::-4.5::5::1\n"},
        {"", 0.0, false, 0.0, 0, 0.0, "0::0::0::0::0\n"},
        {"garbage::x::y", 0.0, false, 0.0, 0, 0.0, "0::0::0::0::0\n"},
        // A time that is not a number would break the key order: it reads as 0.
        {"nan::0::1::1::1", 0.0, false, 1.0, 1, 1.0, "0::0::1::1::1\n"},
        {"1e5::0::1::9223372036854775807::1", 1e5, false, 1.0, 9223372036854775807LL, 1.0,
         "100000::0::1::9223372036854775807::1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        wxString line = c.line;
        // The constructor parses the whole line. The checks below see the parsed fields, then the
        // text Serialize makes from them.
        KeyFrame_cls k(line);
        EXPECT_DOUBLE_EQ(k.mdX, c.x);
        EXPECT_EQ(k.mbSelected, c.selected);
        EXPECT_DOUBLE_EQ(k.mdValue, c.value);
        EXPECT_EQ(k.mnType, c.type);
        EXPECT_DOUBLE_EQ(k.mdEaseFactor, c.ease);
        wxString out;
        k.Serialize(out);
        EXPECT_EQ(out, c.written);
        // The written line reads back to the same line.
        wxString again = out.BeforeLast('\n');
        wxString out2;
        KeyFrame_cls(again).Serialize(out2);
        EXPECT_EQ(out2, out);
    }
}

TEST(KeyFrame, SelectUsesAnOpenInterval)
{
    KeyFrame_cls k;
    k.mdX = 0.51;
    // 0.51 lies exactly 0.01 from 0.5, on the edge of the window, so it is outside. 0.509 is
    // inside.
    EXPECT_FALSE(k.Select(0.5, 0.01, true));
    EXPECT_FALSE(k.mbSelected);
    k.mdX = 0.509;
    EXPECT_TRUE(k.Select(0.5, 0.01, true));
    EXPECT_TRUE(k.mbSelected);
    // With the third argument false the key in the window is deselected, and the call still
    // reports true.
    EXPECT_TRUE(k.Select(0.5, 0.01, false));
    EXPECT_FALSE(k.mbSelected);
}

TEST(KeyFrame, OneLineCommands)
{
    KeyFrame_cls k;
    EXPECT_TRUE(k.ReadStrOneLiner("SetValue", "2.5"));
    EXPECT_TRUE(k.ReadStrOneLiner("SetX", "0.75"));
    EXPECT_TRUE(k.ReadStrOneLiner("SetType", "2"));
    EXPECT_TRUE(k.ReadStrOneLiner("SetEaseFactor", "0"));
    // An unknown command reports false. The serialized line below shows only the four known
    // setters took effect.
    EXPECT_FALSE(k.ReadStrOneLiner("SetColour", "1"));
    wxString out;
    k.Serialize(out);
    EXPECT_EQ(out, "0.75::0::2.5::2::0\n");
}

}  // namespace
