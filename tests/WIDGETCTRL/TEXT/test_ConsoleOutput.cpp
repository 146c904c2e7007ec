// What the console keeps of a line's output while the line writes it: the last lines and
// bytes that it shows, from the start of a line (or of a character, in a line longer than
// what is shown), with the whole lines before them counted.
#include <gtest/gtest.h>

#include <string>

#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"

namespace {

using Output = ConsoleCtrl_cls::LineOutput;
constexpr long long kLines = ConsoleCtrl_cls::msnOutputLinesShown;
constexpr size_t kBytes = ConsoleCtrl_cls::msnOutputBytesShown;

std::string Numbered(long long from, long long to)
{
    std::string s;
    for (long long i = from; i <= to; i++) s += std::to_string(i) + " \n";
    return s;
}

TEST(ConsoleOutput, KeepsTheLastLinesShownAndCountsTheWholeLinesBefore)
{
    Output out;
    // Written a line at a time, as print does, far past what is shown: what is kept stays
    // within twice the shown amount meanwhile, and is cut to it at the end.
    for (long long i = 1; i <= 4 * kLines + 7; i++) {
        const std::string line = std::to_string(i) + " \n";
        out.Append(line.data(), line.size());
        ASSERT_LE(out.mnLineEnds, 2 * kLines);
    }
    out.Trim();
    EXPECT_EQ(out.mBytes, Numbered(3 * kLines + 8, 4 * kLines + 7));
    EXPECT_EQ(out.mnLinesCut, 3 * kLines + 7);
    EXPECT_FALSE(out.mbCutInLine);

    // Within the limits nothing is cut, also an unended last line.
    out.Clear();
    const std::string few = Numbered(1, kLines) + "tail";
    out.Append(few.data(), few.size());
    out.Trim();
    EXPECT_EQ(out.mBytes, few);
    EXPECT_EQ(out.mnLinesCut, 0);
}

TEST(ConsoleOutput, KeepsTheLastBytesFromALineStartOrACharacterStart)
{
    // Long lines: the kept bytes start with the first line that starts within the last ones.
    Output out;
    const std::string line = std::string(1000, 'a') + "\n";
    for (int i = 0; i < 2000; i++) out.Append(line.data(), line.size());
    out.Trim();
    EXPECT_EQ(out.mBytes.size() % line.size(), 0u);
    EXPECT_LE(out.mBytes.size(), kBytes);
    EXPECT_GT(out.mBytes.size(), kBytes - line.size());
    EXPECT_EQ(out.mnLinesCut + out.mnLineEnds, 2000);

    // One line longer than what is shown, of two-byte characters: its tail, from a character's
    // first byte, and no whole line counted as cut.
    out.Clear();
    std::string wide;
    for (size_t i = 0; i < kBytes + 1001; i++) wide += "\xc3\xa9";  // é
    out.Append(wide.data(), wide.size());
    out.Trim();
    EXPECT_LE(out.mBytes.size(), kBytes);
    EXPECT_GE(out.mBytes.size(), kBytes - 1);
    EXPECT_EQ((unsigned char)out.mBytes[0], 0xc3);
    EXPECT_EQ(out.mnLinesCut, 0);
    EXPECT_TRUE(out.mbCutInLine);
}

}  // namespace
