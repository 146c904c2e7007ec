// What the console keeps of a line's output: while the line writes, no more than its pane
// could show (the last lines, and four bytes a character of the last characters), the whole
// lines before them counted; and of a text, the head that goes to keep its last lines and
// characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"

namespace {

using Output = ConsoleCtrl_cls::LineOutput;
constexpr long long kLines = Output::msnLines;
constexpr size_t kBytes = Output::msnBytes;

std::string Numbered(long long from, long long to)
{
    std::string s;
    for (long long i = from; i <= to; i++) s += std::to_string(i) + " \n";
    return s;
}

TEST(ConsoleOutput, KeepsWhatThePaneCanShowAndCountsTheWholeLinesBefore)
{
    EXPECT_EQ(kLines, ConsoleCtrl_cls::msnPaneLinesKept);
    EXPECT_GE(kBytes, 4 * (size_t)ConsoleCtrl_cls::msnPaneCharsKept);
    Output out;
    // Written a line at a time, as print does, far past what is kept: what is held stays
    // within twice that meanwhile, and is cut to it at the end.
    for (long long i = 1; i <= 4 * kLines + 7; i++) {
        const std::string line = std::to_string(i) + " \n";
        out.Append(line.data(), line.size());
        ASSERT_LE(out.mnLineEnds, 2 * kLines);
    }
    out.Trim();
    EXPECT_EQ(out.mBytes, Numbered(3 * kLines + 8, 4 * kLines + 7));
    EXPECT_EQ(out.mnLinesCut, 3 * kLines + 7);
    EXPECT_FALSE(out.mbCutInLine);

    // Written at once, more bytes than are kept, after a few lines: the same as a line at a time.
    Output whole, pieces;
    const std::string head = Numbered(1, 3), many = Numbered(4, 200000) + "tail";
    ASSERT_GT(many.size(), kBytes);
    whole.Append(head.data(), head.size());
    whole.Append(many.data(), many.size());
    whole.Trim();
    for (const std::string& part : {head, many})
        for (size_t at = 0; at < part.size(); at += 1000) pieces.Append(part.data() + at, std::min<size_t>(1000, part.size() - at));
    pieces.Trim();
    EXPECT_EQ(whole.mBytes, pieces.mBytes);
    EXPECT_EQ(whole.mnLineEnds, pieces.mnLineEnds);
    EXPECT_EQ(whole.mnLinesCut, pieces.mnLinesCut);
    EXPECT_EQ(whole.mbCutInLine, pieces.mbCutInLine);

    // Within the bound nothing is cut, also an unended last line.
    out.Clear();
    const std::string few = Numbered(1, kLines) + "tail";
    out.Append(few.data(), few.size());
    out.Trim();
    EXPECT_EQ(out.mBytes, few);
    EXPECT_EQ(out.mnLinesCut, 0);

    // One line longer than the bytes kept, of two-byte characters: its last bytes, from a
    // character's first byte, and no whole line counted as cut.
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

TEST(ConsoleOutput, TheHeadCutKeepsTheLastLinesAndCharacters)
{
    const struct {
        const char* text;
        long lines, chars;
        const char* kept;
        long long linesDropped;
        bool inLine;
    } cases[] = {
        {"", 2, 10, "", 0, false},
        {"a\nb\n", 2, 10, "a\nb\n", 0, false},
        {"a\nb\nc\n", 2, 10, "b\nc\n", 1, false},
        // An unended last line is a line.
        {"a\nb\nc", 2, 10, "b\nc", 1, false},
        {"a\nb\nc", 1, 10, "c", 2, false},
        // The last characters, where they start inside a line too.
        {"abc\ndef\n", 5, 6, "c\ndef\n", 0, true},
        {"abc\ndef\n", 5, 4, "def\n", 1, false},
        {"abc\ndef\n", 5, 3, "ef\n", 1, true},
        {"abcdef", 5, 2, "ef", 0, true},
        // Both bounds: the one that drops more.
        {"1\n2\n3\n4444\n", 3, 6, "\n4444\n", 2, true},
        {"1\n2\n3\n4444\n", 1, 20, "4444\n", 3, false},
        // Nothing kept at all.
        {"ab\ncd", 5, 0, "", 1, true},
    };
    for (const auto& c : cases) {
        const wxString text = wxString::FromUTF8(c.text);
        const ConsoleCtrl_cls::HeadCut cut = ConsoleCtrl_cls::GetHeadCut(text, c.lines, c.chars);
        EXPECT_EQ(text.Mid(cut.mnChars), wxString::FromUTF8(c.kept)) << c.text << " " << c.lines << " " << c.chars;
        EXPECT_EQ(cut.mnLines, c.linesDropped) << c.text << " " << c.lines << " " << c.chars;
        EXPECT_EQ(cut.mbInLine, c.inLine) << c.text << " " << c.lines << " " << c.chars;
    }
}

}  // namespace
