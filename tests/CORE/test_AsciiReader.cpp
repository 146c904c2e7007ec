/*
 * Tests AsciiReader_cls, the text scanner, on temporary files and on in-memory buffers. Whole-file
 * reads append the decoded text and return 1 or 0. Raw buffer reads return a zero-terminated block
 * from new[] and set its length. Cursor scanners move a const char* over tokens split by a
 * separator. The second test covers three more helpers: the naming rule's next candidate name,
 * FSBase_cls substring counting and StrName_cls name lookup.
 */
#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <cstring>

#include "CORE/clsAsciiReader.h"
#include "CORE/clsFSBase.h"
#include "CORE/clsNamingRule.h"
#include "CORE/clsStrName.h"
#include "support/TestUtil.h"

TEST(AsciiReader, WholeTextFiles)
{
    hvtest::TempDir dir;
    AsciiReader_cls r;
    struct Case {
        std::string bytes;
        const char* text;
    };
    const Case cases[] = {
        {"", "\n"},
        {"a\nb", "a\nb\n\n"},
        {"a\r\nb\r\n", "a\nb\n\n"},
        {"a\rb", "a\nb\n\n"},
        {"caf\xc3\xa9\n", "caf\xc3\xa9\n\n"},
        {"caf\xe9\n", "caf\xc3\xa9\n\n"},  // not UTF-8: read as Latin-1
        // UTF-16 with its byte-order mark: a pair is one character; two second halves decode to
        // no character at all and become the replacement character, since no encoding could
        // write them back.
        {std::string("\xfe\xff\xd8\x3d\xde\x00\x00\x0a", 8), "\xf0\x9f\x98\x80\n\n"},
        {std::string("\xfe\xff\x00\x31\xdd\xdd\xdd\xdd\x00\x0a", 10), "1\xef\xbf\xbd\n\n"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Each case writes its own file (t0.txt, t1.txt, ...), so no case reads bytes that another
        // case left behind.
        std::string path = dir.Write("t" + std::to_string(i++) + ".txt", c.bytes);
        // The text starts as "pre:" to show that the reader appends to what is there instead of
        // replacing it. In every case the expected text ends with one more line feed after the
        // file's last line.
        wxString text = "pre:";
        ASSERT_EQ(r.GetStrFullFromFile(wxString::FromUTF8(path.c_str()), text, false), 1);
        EXPECT_EQ(text, "pre:" + wxString::FromUTF8(c.text));
    }
    // A missing file returns 0 and leaves the text exactly as it was.
    wxString text = "keep";
    EXPECT_EQ(r.GetStrFullFromFile(wxString::FromUTF8(dir.File("none.txt").c_str()), text, false), 0);
    EXPECT_EQ(text, "keep");

    // The sentinel -3 shows that a failed read does not touch the length out-parameter. A
    // directory path fails the same way.
    long length = -3;
    EXPECT_EQ(r.GetPNewBufferFromFile(wxString::FromUTF8(dir.File("none").c_str()), length), nullptr);
    EXPECT_EQ(length, -3);
    EXPECT_EQ(r.GetPNewBufferFromFile(wxString::FromUTF8(dir.Path().c_str()), length), nullptr);
    std::string empty = dir.Write("empty", "");
    // An empty file still gives a non-null block that holds only the zero terminator, with length
    // 0. The caller frees it with delete[].
    char* buf = r.GetPNewBufferFromFile(wxString::FromUTF8(empty.c_str()), length);
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(length, 0);
    EXPECT_EQ(buf[0], 0);
    delete[] buf;
    // non-ASCII names open as they are
    std::string named = dir.Write("\xc3\xbc" "ber.obj", "v 1 2 3\n");
    buf = r.GetPNewBufferFromFile(wxString::FromUTF8(named.c_str()), length);
    ASSERT_NE(buf, nullptr);
    // The length 8 counts the file's bytes only, not the terminator the reader adds after them.
    EXPECT_EQ(length, 8);
    EXPECT_STREQ(buf, "v 1 2 3\n");
    delete[] buf;
}

TEST(AsciiReader, Scanners)
{
    AsciiReader_cls r;
    const char text[] = "v 1.5,-2 3\nname on,1,On,yes,10,true,\n";
    // end points at the final line feed, not past it, so scanners bounded by end treat that
    // character as the last one.
    const char* end = text + std::strlen(text) - 1;

    // The character is looked for before the separator. 'c' is in "abc", so the result is 1. 'd'
    // lies after ';', so the result is 0. A text that starts with the separator has nothing to
    // search.
    EXPECT_EQ(r.IsCharExist("abc;d", ';', 'c'), 1);
    EXPECT_EQ(r.IsCharExist("abc;d", ';', 'd'), 0);
    EXPECT_EQ(r.IsCharExist(";d", ';', 'd'), 0);

    const char* cur = text;
    // The tag must sit at the cursor. On a match, true as the last argument steps past the tag and
    // false leaves the cursor where it is. A miss never moves it.
    EXPECT_EQ(r.SearchTagStr(&cur, "x", end, true), 0);
    EXPECT_EQ(cur, text);
    EXPECT_EQ(r.SearchTagStr(&cur, "v", end, false), 1);
    EXPECT_EQ(cur, text);
    EXPECT_EQ(r.SearchTagStr(&cur, "v", end, true), 1);
    EXPECT_EQ(cur, text + 1);
    cur++;
    // The number readers stop at the separator or at a space. "1.5" stops at ','. "-2" stops at '
    // ' although the separator is ','. "3" stops at the line feed.
    EXPECT_FLOAT_EQ(r.ReadFloat(&cur, ','), 1.5f);
    EXPECT_EQ(*cur, ',');
    cur++;
    EXPECT_EQ(r.ReadInt(&cur, ','), -2);
    EXPECT_EQ(*cur, ' ');
    cur++;
    EXPECT_EQ(r.ReadLongLong(&cur, ','), 3);
    EXPECT_EQ(*cur, '\n');

    char line[64];
    const char* lc = cur + 1;
    r.GetStrUptoLineEnd(&lc, line, end);
    EXPECT_STREQ(line, "name on,1,On,yes,10,true,");
    EXPECT_EQ(*lc, '\n');

    // The cursor is placed on "on", the first token of the second line.
    cur = text + std::strlen("v 1.5,-2 3\nname ");
    // Only the exact tokens "on" and "1" read as true. "On", "yes", "10" and "true" all read as
    // false, so matching is case-sensitive and takes no other spelling.
    const int expected[] = {1, 1, 0, 0, 0, 0};
    for (int want : expected) {
        EXPECT_EQ(r.ReadBool(&cur, ','), want);
        ASSERT_EQ(*cur, ',');
        cur++;
    }
    EXPECT_EQ(r.ReadBool(&cur, '\n'), 0);  // empty token: cursor stays
    EXPECT_EQ(*cur, '\n');

    cur = text;
    EXPECT_EQ(r.SearchChar(&cur, 'v', end), 1);
    EXPECT_EQ(cur, text);
    EXPECT_EQ(r.SearchChar(&cur, ',', end), 1);
    EXPECT_EQ(*cur, ',');
    // A miss sets the cursor to nullptr instead of leaving it in place, so a caller must test the
    // pointer before using it again.
    EXPECT_EQ(r.SearchChar(&cur, '#', end), 0);
    EXPECT_EQ(cur, nullptr);
    cur = text;
    r.GetStrUptoLineEnd(&cur, line, text + 3);  // no line feed up to the end pointer
    EXPECT_EQ(cur, nullptr);
    // a number at the very end of the buffer stops at the closing zero byte
    const char tail[] = "42";
    cur = tail;
    EXPECT_EQ(r.ReadInt(&cur, ','), 42);
    EXPECT_EQ(*cur, '\0');
}

TEST(TextHelpers, NameCandidatesAndCounts)
{
    NamingRule_cls rule;
    // A suffix of exactly three digits is incremented and keeps three digits, and 999 rolls over
    // to 1000. Any other ending gets ".001" appended: four digits, two digits, letters or no
    // suffix at all.
    const char* cases[][2] = {
        {"Box", "Box.001"},          {"Box.001", "Box.002"},  {"Box.999", "Box.1000"},
        {"Box.1000", "Box.1000.001"}, {"Box.12", "Box.12.001"}, {"Box.abc", "Box.abc.001"},
        {"a.b.009", "a.b.010"},      {"", ".001"},
    };
    for (auto& c : cases) EXPECT_EQ(rule.GetStrNewCandidate(c[0]), c[1]) << c[0];

    FSBase_cls fs;
    // Overlapping matches count: "aaa" holds "aa" starting at 0 and at 1, which gives 2. An empty
    // pattern counts 0.
    EXPECT_EQ(fs.CountString("aaa", "aa"), 2);
    EXPECT_EQ(fs.CountString("a##b##", "##"), 2);
    EXPECT_EQ(fs.CountString("abc", "x"), 0);
    EXPECT_EQ(fs.CountString("abc", ""), 0);

    StrName_cls named;
    // The name comes from the value of the item keyed "Name=" in mCItemName.
    named.mCItemName.SetItem("Name=", "Camera");
    EXPECT_EQ(named.GetStrName(), "Camera");
}
