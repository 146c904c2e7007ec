/*
 * Checks that InputStream_cls splits text at line feeds, keeping empty lines and carriage returns,
 * reports Eof after the last line, and starts over on SetString.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CORE/clsInputStream.h"

namespace {
std::vector<wxString> Lines(const wxString& text)
{
    InputStream_cls in(text);
    std::vector<wxString> out;
    while (!in.Eof()) out.push_back(in.GetLine());
    return out;
}
}  // namespace

TEST(InputStream, SplitsAtLineFeedsKeepingEmptyLinesAndCarriageReturns)
{
    EXPECT_EQ(Lines("a\n\nb"), (std::vector<wxString>{"a", "", "b"}));
    // A trailing line feed adds no empty last line.
    EXPECT_EQ(Lines("x\n"), (std::vector<wxString>{"x"}));
    EXPECT_EQ(Lines("r\r\ns"), (std::vector<wxString>{"r\r", "s"}));
    EXPECT_TRUE(Lines("").empty());

    InputStream_cls in("one");
    EXPECT_EQ(in.GetLine(), "one");
    EXPECT_TRUE(in.Eof());
    EXPECT_EQ(in.GetLine(), "");  // an empty rest gives an empty line and stays empty
    in.SetString("two\nthree");
    EXPECT_EQ(in.GetLine(), "two");
    EXPECT_FALSE(in.Eof());
}
