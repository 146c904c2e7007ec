/*
 * Tests for splitting text on a separator and for reading numeric range blocks. The pop calls
 * return the item before the first separator or after the last one, leave the rest in the line,
 * and take the whole line when there is no separator. FindLast gives the start of the last match
 * found scanning left to right without overlap, or -1.
 */
#include <gtest/gtest.h>

#include "CORE/clsParser.h"

TEST(Parser, PopFirstAndLastItem)
{
    struct Case {
        const char* line;
        const char* first;
        const char* restAfterFirst;
        const char* last;
        const char* restBeforeLast;
    };
    // An empty side still counts as an item: "::B" pops an empty first item, and "a::" has an
    // empty last item with "a" left before it.
    const Case cases[] = {
        {"A::B::C", "A", "B::C", "C", "A::B"},
        {"A", "A", "", "A", ""},
        {"", "", "", "", ""},
        {"::B", "", "B", "B", ""},
        {"a::", "a", "", "", "a"},
    };
    Parser_cls p;
    for (const Case& c : cases) {
        wxString line = c.line;
        EXPECT_EQ(p.PopStrItemFromStrLine(line, "::"), c.first) << c.line;
        EXPECT_EQ(line, c.restAfterFirst) << c.line;
        line = c.line;
        EXPECT_EQ(p.PopLastItemFromStrLine(line, "::"), c.last) << c.line;
        EXPECT_EQ(line, c.restBeforeLast) << c.line;
        EXPECT_EQ(p.GetLastItem(c.line, "::"), c.last) << c.line;
    }
}

TEST(Parser, FindLastScansWithoutOverlap)
{
    Parser_cls p;
    EXPECT_EQ(p.FindLast("a::b::c", "::"), 4);
    EXPECT_EQ(p.FindLast("abc", "::"), -1);
    EXPECT_EQ(p.FindLast(":::", "::"), 0);   // the match at 1 overlaps the one at 0
    EXPECT_EQ(p.FindLast("::::", "::"), 2);
    // An empty separator matches nowhere, so the last item is the whole text.
    EXPECT_EQ(p.FindLast("abc", ""), -1);
    EXPECT_EQ(p.GetLastItem("abc", ""), "abc");
}

TEST(ParserNumeric, RangeBlocks)
{
    struct Case {
        const char* block;
        const char* ini;
        const char* inc;
        const char* fin;
    };
    // Three numbers are start, increment and end; two are start and end with increment "1"; a
    // missing end reads "-". A leading minus belongs to the number, so "-5" is a single value.
    const Case cases[] = {
        {" 1 - 100 - 2 ", "1", "100", "2"},
        {"5", "5", "1", "-"},
        {"-5-10", "-5", "1", "10"},
        {"1-10", "1", "1", "10"},
        {"-5", "-5", "1", "-"},
    };
    ParserNumeric_cls p;
    for (const Case& c : cases) {
        EXPECT_EQ(p.GetStrIni(c.block), c.ini) << c.block;
        EXPECT_EQ(p.GetStrInc(c.block), c.inc) << c.block;
        EXPECT_EQ(p.GetStrFin(c.block), c.fin) << c.block;
    }
}

TEST(ParserNumeric, StringBlocks)
{
    ParserNumeric_cls p;
    wxString text = "1-10, 15";
    // The block ends at the first comma, which is consumed, while the following space stays with
    // the rest.
    EXPECT_EQ(p.GetStringBlock(&text), "1-10");
    EXPECT_EQ(text, " 15");
    EXPECT_EQ(p.GetStringBlock(&text), " 15");
    EXPECT_EQ(text, "");
}
