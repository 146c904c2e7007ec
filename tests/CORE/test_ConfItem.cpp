/*
 * Tests the configuration items that map one "Key=value" line to a typed value. A reader takes a
 * line only when it starts with the item's key. Setters and constructors write the text form and
 * add to mProcCounter, and typed getters parse the body. String, string-array and path items
 * escape, split and rewrite their text. ConfSharedText_cls interns equal key texts into one
 * wxString, even under concurrent threads. ConfBody_cls takes a new stamp on every write and keeps
 * short texts in the object's own bytes.
 */
#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/filefn.h>

#include <algorithm>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CORE/clsConfItem.h"
#include "CORE/clsConfListContainer.h"
#include "PREFERENCE/clsPreference.h"
#include "support/ModelRegistryFixture.h"
#include "support/TestUtil.h"

// Serialize appends the item's line, ending in a line feed, or nothing for a skipped item.
// Starting from an empty string makes the result exactly what the item writes.
static wxString Line(ConfItemBase_cls& item)
{
    wxString out;
    item.Serialize(out);
    return out;
}

// Writes a string array through one item and reads the line into another.
static wxArrayString ArrayRoundTrip(wxArrayString in)
{
    wxArrayString out;
    // String-array items keep their text in a linked array rather than in the body, so w is linked
    // to in and r to out.
    ConfItemSTRINGARRAY_cls w("List=", ""), r("List=", "");
    w.SetLink(&in);
    r.SetLink(&out);
    // The written line ends in a line feed. It is removed because ReadStrLine takes a line without
    // its terminator.
    wxString line = Line(w);
    line.RemoveLast();
    EXPECT_TRUE(r.ReadStrLine(line));
    return out;
}

TEST(ConfItem, ReaderTakesOnlyLinesStartingWithTheKey)
{
    struct Case {
        const char* key;
        const char* line;
        bool taken;
        const char* body;
    };
    // Spaces and tabs before the key are skipped, and the rest of the line becomes the body,
    // trailing spaces included. The key must match exactly and case-sensitively. A rejected line
    // leaves the default body "NONE" and the counter at 0.
    const Case cases[] = {
        {"Name=", "   Name=Box  ", true, "Box  "},
        {"Width=", "Width=3", true, "3"},
        {"Width=", "\tWidth=", true, ""},
        {"Width=", "LineWidth=3", false, "NONE"},
        {"Width=", "Width 3", false, "NONE"},
        {"Width=", "width=3", false, "NONE"},
        {"Width=", "", false, "NONE"},
    };
    for (const Case& c : cases) {
        ConfItemSTR_cls s;
        ConfItemINT_cls i;
        ConfItemFLOAT_cls f;
        // All three item types must accept and reject the same lines in the same way.
        for (ConfItem_cls* item : {(ConfItem_cls*)&s, (ConfItem_cls*)&i, (ConfItem_cls*)&f}) {
            item->SetItem(c.key, "");
            EXPECT_EQ(item->ReadStrLine(c.line), c.taken) << c.line << " type " << item->mType;
            EXPECT_EQ(item->mstrBody, c.body) << c.line;
            EXPECT_EQ(item->mProcCounter, c.taken ? 1 : 0) << c.line;
        }
    }
}

TEST(ConfItem, SettersWriteTheirTextFormAndCountEveryCall)
{
    // Each setter overload has its own text form. A float gets six decimals and a double its
    // shortest form. Integers and bools become plain digits. A vector joins its elements with
    // single spaces, and an empty vector gives an empty body.
    ConfItemFLOATARRAY_cls item;
    item.SetItem("Color=", "");
    item.SetBodyFromData(0.5f);
    EXPECT_EQ(item.mstrBody, "0.500000");
    item.SetBodyFromData(0.5);
    EXPECT_EQ(item.mstrBody, "0.5");
    item.SetBodyFromData((long long)-12345678901LL);
    EXPECT_EQ(item.mstrBody, "-12345678901");
    item.SetBodyFromDataBOOL(true);
    EXPECT_EQ(item.mstrBody, "1");
    item.SetBodyFromData(std::vector<int>{3, -1, 0});
    EXPECT_EQ(item.mstrBody, "3 -1 0");
    item.SetBodyFromData(std::vector<int>{});
    EXPECT_EQ(item.mstrBody, "");
    item.SetBodyFromData(std::vector<bool>{true, false});
    EXPECT_EQ(item.mstrBody, "1 0");
    item.SetBodyFromData(std::vector<float>{1.f, 0.f, 0.f});
    EXPECT_EQ(item.mstrBody, "1.000000 0.000000 0.000000");
    // The color getter reads values in 0..1 and gives 255 for 1, so "1 0 0" is red. The alpha is
    // 255 when no fourth value is given.
    EXPECT_EQ(item.GetBodyWXColor(), ColorRGBA_cls(255, 0, 0, 255));
    EXPECT_EQ(Line(item), "Color=1.000000 0.000000 0.000000\n");
    // Eight setter calls have been made since SetItem, and writing the line does not count.
    EXPECT_EQ(item.mProcCounter, 8);
    // The same text written twice still counts twice, so the counter measures writes, not changes.
    item.SetBodyFromData(wxString("0.5 1"));
    item.SetBodyFromData(wxString("0.5 1"));
    EXPECT_EQ(item.mProcCounter, 10);
    // With only two numbers the result is opaque black rather than a partial color.
    EXPECT_EQ(item.GetBodyWXColor(), ColorRGBA_cls(0, 0, 0, 255));
    item.SetBodyFromData(-3);
    EXPECT_EQ(item.mstrBody, "-3");
    item.SetBodyFromData(7u);
    EXPECT_EQ(item.mstrBody, "7");
    item.SetBodyFromData(std::vector<float>{2.f, -1.f, 0.5f});  // out of range: clamped
    // Values are clamped before scaling: 2 gives 255, -1 gives 0, and 0.5 gives 127 because 127.5
    // is truncated.
    EXPECT_EQ(item.GetBodyWXColor(), ColorRGBA_cls(255, 0, 127, 255));
}

TEST(ConfItem, TypedGetters)
{
    struct Case {
        const char* body;
        long long i;
        bool b;
    };
    // The integer getter parses a leading integer after optional spaces and a sign, and ignores
    // what follows. Text with no number gives 0. The bool getter is true for any nonzero integer:
    // "2" and "-1" are true, while "yes" is false. 9000000000 shows that the result is wider than
    // 32 bits.
    const Case cases[] = {
        {"42", 42, true},   {" 42abc", 42, true}, {"-1", -1, true}, {"2", 2, true},
        {"0", 0, false},    {"NONE", 0, false},   {"yes", 0, false}, {"+3", 3, true},
        {"9000000000", 9000000000LL, true},
    };
    for (const Case& c : cases) {
        ConfItemINT_cls item("K=", c.body);
        EXPECT_EQ(item.GetBodyINT(), c.i) << c.body;
        EXPECT_EQ(item.GetBodyBOOL(), c.b) << c.body;
    }
    ConfItemFLOAT_cls f("K=", "2.50000x");
    EXPECT_DOUBLE_EQ(f.GetBodyDOUBLE(), 2.5);
    // The short form drops the trailing zeros and the characters after the number.
    EXPECT_EQ(f.GetBodySTRShortString(), "2.5");
    ConfItemINTARRAY_cls a;
    a.SetItem("K=", "1 -2 30");
    EXPECT_EQ(a.GetBodyINTARRAY(), (std::vector<int>{1, -2, 30}));
    EXPECT_EQ(a.mProcCounter, 1);  // this SetItem reads the line
    ConfItemBOOLARRAY_cls ba("K=", "1 0 5");
    // Any nonzero element is true, as the 5 shows.
    EXPECT_EQ(ba.GetBodyBOOLARRAY(), (std::vector<bool>{true, false, true}));
    ConfItemFLOATARRAY_cls fa("K=", "0.25 1");
    EXPECT_EQ(fa.GetBodyFLOATARRAY(), (std::vector<float>{0.25f, 1.f}));
    ConfItemFLOATARRAY_cls empty("K=", "");
    // The body is set to empty text directly, so the getter sees no characters at all and returns
    // no elements.
    empty.mstrBody = "";
    EXPECT_TRUE(empty.GetBodyFLOATARRAY().empty());
}

TEST(ConfItem, Constructors)
{
    // Each constructor overload stores the text form of its value, whether bool, narrow or wide
    // text, unsigned, long long or float.
    EXPECT_EQ(ConfItemBOOL_cls("B=", true).mstrBody, "1");
    EXPECT_EQ(ConfItemBOOL_cls("B=", "0").mstrBody, "0");
    EXPECT_EQ(ConfItemBOOL_cls("B=", L"0").mstrBody, "0");
    EXPECT_EQ(ConfItemUINT_cls("U=", 7u).mstrBody, "7");
    EXPECT_EQ(ConfItemINT_cls("I=", -5LL).mstrBody, "-5");
    EXPECT_EQ(ConfItemFLOAT_cls("F=", 0.25f).mstrBody, "0.250000");
    // An empty value for a string item becomes "NONE". A string-array item ignores its value,
    // stores "dummy" and starts with no linked array.
    EXPECT_EQ(ConfItemSTR_cls("S=", "").mstrBody, "NONE");
    ConfItemSTRINGARRAY_cls sa("A=", "ignored");
    EXPECT_EQ(sa.mstrBody, "dummy");
    EXPECT_EQ(sa.mpastrLink, nullptr);
    // A CONFITEM_NONE item has "NONE" as both key and body, no parent tag and a counter of 0.
    ConfItem_cls plain(CONFITEM_NONE);
    EXPECT_EQ(plain.mstrKey, "NONE");
    EXPECT_EQ(plain.mstrBody, "NONE");
    EXPECT_EQ(plain.mpstrParentListTag, nullptr);
    EXPECT_EQ(plain.mProcCounter, 0);
}

// Keys and update tags are shared: equal texts from any source are one handle, also when many
// threads ask at once, and texts the stack widening does not take (long, non-ASCII) keep theirs.
TEST(ConfItem, KeysAndTagsAreSharedTexts)
{
    const std::string longKey = std::string(300, 'k') + "=";
    const wxString wide = wxString::FromUTF8("Gr\xC3\xB6\xC3\x9F" "e=");
    // a is built from narrow text, b from wide text and c from a wxString. All three must hand
    // back the same wxString address.
    const ConfSharedText_cls a("Width="), b(L"Width="), c(wxString("Width="));
    EXPECT_EQ(&a.GetStr(), &b.GetStr());
    EXPECT_EQ(&a.GetStr(), &c.GetStr());
    // Without the "=" the text differs, so the handle differs too.
    EXPECT_NE(ConfSharedText_cls("Width"), a);
    EXPECT_EQ(ConfSharedText_cls(longKey.c_str()).GetStr(), wxString(longKey));
    EXPECT_EQ(ConfSharedText_cls(longKey.c_str()), ConfSharedText_cls(wxString(longKey)));
    EXPECT_EQ(ConfSharedText_cls(wide).GetStr(), wide);
    EXPECT_EQ(ConfSharedText_cls(wide.utf8_str().data()).GetStr(), wxString(wide.utf8_str().data()));
    EXPECT_TRUE(ConfSharedText_cls("").empty());
    EXPECT_EQ(ConfSharedText_cls(L""), ConfSharedText_cls());
    // A null char pointer is taken as the empty text.
    EXPECT_EQ(ConfSharedText_cls((const char*)nullptr).GetStr(), "");

    ConfItemINT_cls one("Shared=", "1"), two;
    ConfItemList_cls list;
    // The key that Add stores is the same interned text as one built by an item's constructor. Add
    // also stores the update tag.
    list.Add(&two, wxString("Shared="), "2", "VIEW3D");
    EXPECT_EQ(&one.mstrKey.GetStr(), &two.mstrKey.GetStr());
    EXPECT_EQ(two.mstrUpdateTag, "VIEW3D");

    // Threads intern the same new texts concurrently, forcing the table to grow meanwhile.
    std::vector<std::thread> threads;
    // Each thread records the address it got for each of 3000 keys. Identical vectors mean every
    // thread got the same wxString for every key.
    std::vector<std::vector<const wxString*>> seen(4);
    for (int t = 0; t < 4; t++) {
        threads.emplace_back([t, &seen] {
            for (int i = 0; i < 3000; i++)
                seen[t].push_back(&ConfSharedText_cls(wxString::Format("ThreadKey%d=", i)).GetStr());
        });
    }
    for (std::thread& t : threads) t.join();
    for (int t = 1; t < 4; t++) EXPECT_EQ(seen[t], seen[0]);
    EXPECT_EQ(*seen[0][2999], "ThreadKey2999=");
}

TEST(ConfItem, TextItemWriterEscapesNewlinesAndSkips)
{
    ConfItemSTR_cls item("Text=", "");
    // A real newline in the body is written as backslash-n, so the entry stays on one line. The
    // stored body is not changed by writing, and the reader turns the escape back into a newline.
    item.mstrBody = "two\nlines";
    EXPECT_EQ(Line(item), "Text=two\\nlines\n");
    EXPECT_EQ(item.mstrBody, "two\nlines");
    ConfItemSTR_cls back("Text=", "");
    ASSERT_TRUE(back.ReadStrLine("Text=two\\nlines"));
    EXPECT_EQ(back.mstrBody, "two\nlines");

    // The body "!!SKIP!!" makes the writer emit nothing, so the item is left out of the output
    // entirely.
    item.mstrBody = "!!SKIP!!";
    EXPECT_EQ(Line(item), "");
}

// A literal backslash followed by 'n' must survive a write and a read, in every writer that
// escapes; values without backslashes keep the plain text form.
TEST(ConfItem, BackslashValuesRoundTrip)
{
    // Each value is round-tripped twice. It goes through a string item, and it goes through a
    // string array as the first element before "second", so an escape that leaked into the element
    // separator would show.
    const char* values[] = {
        "print('a\\nb')", "C:\\new\\dir", "C:\\dir", "ends\\", "a\\\\n", "x\n\\y", "\\\n", "\\\\\\", "plain",
        "",
    };
    for (const char* v : values) {
        ConfItemSTR_cls s("S=", "");
        s.mstrBody = v;
        ConfItemSTR_cls s2("S=", "");
        wxString line = Line(s);
        ASSERT_TRUE(line.EndsWith("\n"));
        EXPECT_EQ(line.Find('\n'), (int)line.length() - 1) << v;  // one line
        line.RemoveLast();
        ASSERT_TRUE(s2.ReadStrLine(line));
        EXPECT_EQ(s2.mstrBody, v);

        wxArrayString in;
        in.Add(v);
        in.Add("second");
        EXPECT_EQ(ArrayRoundTrip(in), in) << v;
    }
    struct Form {
        const char* body;
        const char* line;
    };
    // A backslash that is not followed by n is written as it is. A backslash before a literal n is
    // doubled, so that the reader does not take the pair for a newline.
    const Form forms[] = {
        {"a\nb", "S=a\\nb\n"},
        {"C:\\dir", "S=C:\\dir\n"},
        {"no backslash", "S=no backslash\n"},
        {"a\\nb", "S=a\\\\nb\n"},
    };
    for (const Form& f : forms) {
        ConfItemSTR_cls s("S=", "");
        s.mstrBody = f.body;
        EXPECT_EQ(Line(s), f.line);
    }
    // Generic items read a backslash-n as a newline and write it back the same way.
    ConfItemINT_cls g("G=", "");
    ASSERT_TRUE(g.ReadStrLine("G=1\\n2"));
    EXPECT_EQ(g.mstrBody, "1\n2");
    EXPECT_EQ(Line(g), "G=1\\n2\n");
}

TEST(ConfItem, StringArrayLines)
{
    wxArrayString arr;
    ConfItemSTRINGARRAY_cls item("List=", "");
    EXPECT_FALSE(item.ReadStrLine("List=a"));  // no linked array
    EXPECT_EQ(Line(item), "");
    item.SetLink(&arr);
    arr.Add("a");
    arr.Add("b");
    // Elements are joined with "::##::". No separator follows when the last element is not empty.
    EXPECT_EQ(Line(item), "List=a::##::b\n");
    struct Case {
        const char* line;
        std::vector<const char*> elements;
    };
    // An empty body reads as no elements, and one trailing separator adds no element. A leading
    // separator gives an empty first element, and backslash-n inside an element becomes a newline.
    const std::vector<Case> cases = {
        {"List=", {}},
        {"List=a::##::", {"a"}},
        {"List=::##::b", {"", "b"}},
        {"List=one\\ntwo", {"one\ntwo"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(item.ReadStrLine(c.line));
        ASSERT_EQ(arr.size(), c.elements.size()) << c.line;
        for (size_t i = 0; i < arr.size(); i++) EXPECT_EQ(arr[i], c.elements[i]);
    }
    // Reading into the linked array leaves both mProcCounter and the "dummy" body untouched.
    EXPECT_EQ(item.mProcCounter, 0);
    EXPECT_EQ(item.mstrBody, "dummy");
    arr.Clear();
    // An empty array still writes its key, followed by an empty value.
    EXPECT_EQ(Line(item), "List=\n");
    // an empty last element is written with one more separator, so that it comes back
    const std::vector<std::vector<const char*>> arrays = {{""}, {"a", ""}, {"", ""}, {"a", "", "b"}};
    for (const auto& elements : arrays) {
        wxArrayString in;
        for (const char* e : elements) in.Add(e);
        EXPECT_EQ(ArrayRoundTrip(in), in) << elements.size();
    }
    arr.Clear();
    arr.Add("a");
    arr.Add("");
    // The empty last element gets one extra separator. Because the reader drops one trailing
    // separator, the empty element survives the read.
    EXPECT_EQ(Line(item), "List=a::##::::##::\n");
}

TEST(ConfItem, TextUtilities)
{
    ConfItemSTR_cls s("S=", "");
    // IsEmpty is true for the initial "NONE" and for "", and it is case-sensitive, so "None" is
    // not empty.
    EXPECT_TRUE(s.IsEmpty());
    s.mstrBody = "";
    EXPECT_TRUE(s.IsEmpty());
    s.mstrBody = "None";
    EXPECT_FALSE(s.IsEmpty());
    s.mstrBody = "a\\b c";
    s.ReplaceSeparator();
    EXPECT_EQ(s.mstrBody, "a/b\\ c");
    // Fields are counted by spaces. An empty text still counts 1, and a leading space adds no
    // field.
    EXPECT_EQ(ConfArray_cls::CountDimension("1 2 3"), 3);
    EXPECT_EQ(ConfArray_cls::CountDimension(""), 1);
    EXPECT_EQ(ConfArray_cls::CountDimension(" 1"), 1);

    hvtest::TempDir dir;
    std::string file = dir.Write("f.txt", "x");
    s.mstrBody = wxString::FromUTF8(file.c_str());
    EXPECT_TRUE(s.DoesFileExist());
    EXPECT_FALSE(s.DoesDirExist());
    // The path through "sub/.." is taken as the temporary directory although sub was never
    // created, so ".." is resolved in the text.
    s.mstrBody = wxString::FromUTF8(dir.Path().c_str()) + "/sub/..";
    EXPECT_TRUE(s.DoesDirExist());
    EXPECT_FALSE(s.DoesFileExist());
}

using ConfItemPath = ModelRegistryFixture;

TEST_F(ConfItemPath, PathItemsFollowRelativePathPreference)
{
    const wxString cwd = wxGetCwd();
    ConfItemSTR_cls p("Path=", "");
    p.mbPath = true;

    // With the relative-path preference off here, the writer makes the body absolute against the
    // current directory and collapses "sub/..". It stores the result back in the body without
    // counting a write.
    p.mstrBody = "sub/../data/a.txt";
    EXPECT_EQ(Line(p), "Path=" + cwd + "/data/a.txt\n");
    EXPECT_EQ(p.mstrBody, cwd + "/data/a.txt");  // rewritten in place
    EXPECT_EQ(p.mProcCounter, 0);

    // Setting mCRelativePath to "1" writes the same body relative to the current directory.
    ClassProvider_cls::GetPCPreference()->mCRelativePath.mstrBody = "1";
    EXPECT_EQ(Line(p), "Path=data/a.txt\n");

    // "None" marks no path and is written unchanged.
    p.mstrBody = "None";
    EXPECT_EQ(Line(p), "Path=None\n");

    // Paths are written raw: a backslash-n stays, a real newline is written as it is.
    ClassProvider_cls::GetPCPreference()->mCRelativePath.mstrBody = "0";
    p.mstrBody = "/tmp/a\\nb";
    EXPECT_EQ(Line(p), "Path=/tmp/a\\nb\n");
    ASSERT_TRUE(p.ReadStrLine("Path=/tmp/a\\nb"));
    EXPECT_EQ(p.mstrBody, "/tmp/a\\nb");
    p.mstrBody = "/tmp/a\nb";
    EXPECT_EQ(Line(p), "Path=/tmp/a\nb\n");
}

// Owners go by a body's stamp instead of reading its text (a parameter group's expression): every
// write renews it, including a write of the same text, copies take stamps of their own (never
// their source's), reads leave it, and stamps taken on different threads never meet.
TEST(ConfBody, EveryWriteRenewsTheStampAndCopiesTakeTheirOwn)
{
    // other is a separate body whose stamp no write on another body may reproduce.
    const ConfBody_cls other(wxString("other"));
    struct Case {
        const char* what;
        std::function<void(ConfBody_cls&)> write;
    };
    // These writes range from plain assignment to the same text and self-assignment, through
    // appends and clear, to a mutable character or Edit() reference. Each must leave a new stamp
    // that is nonzero and differs from other's.
    const Case cases[] = {
        {"text", [](ConfBody_cls& b) { b = wxString("a"); }},
        {"literal", [](ConfBody_cls& b) { b = "a"; }},
        {"wide literal", [](ConfBody_cls& b) { b = L"a"; }},
        {"the same text", [](ConfBody_cls& b) { b = "text"; }},
        {"another body", [&](ConfBody_cls& b) { b = other; }},
        {"itself", [](ConfBody_cls& b) { b = static_cast<const ConfBody_cls&>(b); }},
        {"assign", [](ConfBody_cls& b) { b.assign("abc", 2); }},
        {"append", [](ConfBody_cls& b) { b.append("x"); }},
        {"+=", [](ConfBody_cls& b) { b += "x"; }},
        {"<<", [](ConfBody_cls& b) { b << 5; }},
        {"clear", [](ConfBody_cls& b) { b.clear(); }},
        {"character", [](ConfBody_cls& b) { b[0] = 'T'; }},
        {"Edit", [](ConfBody_cls& b) { b.Edit().MakeUpper(); }},
    };
    for (const Case& c : cases) {
        ConfBody_cls body(wxString("text"));
        const unsigned long long before = body.GetStamp();
        c.write(body);
        EXPECT_NE(body.GetStamp(), before) << c.what;
        EXPECT_NE(body.GetStamp(), other.GetStamp()) << c.what;
        EXPECT_NE(body.GetStamp(), 0u) << c.what;
    }

    ConfBody_cls body(wxString("text"));
    const ConfBody_cls& read = body;
    const unsigned long long stamp = body.GetStamp();
    wxString seen;
    // Iterating, indexing, converting and comparing through a const reference are all reads, so
    // the stamp must not move.
    for (wxUniChar c : read) seen += c;
    seen += read[1];
    seen += (const wxString&)read;
    EXPECT_EQ(seen, "textetext");
    EXPECT_TRUE(read == "text" && read.length() == 4 && !read.empty());
    EXPECT_EQ(body.GetStamp(), stamp);

    // A copy has equal text but a stamp of its own.
    const ConfBody_cls copy(body);
    EXPECT_EQ(copy, body);
    EXPECT_NE(copy.GetStamp(), body.GetStamp());
    // Items: copied and assigned whole, their bodies still take stamps of their own.
    ConfItemSTR_cls item("K=", "value"), assigned("K=", "value");
    const ConfItemSTR_cls copied(item);
    // was is taken first, to show that assigning an item gives its body a stamp different both
    // from its old one and from the source's.
    const unsigned long long was = assigned.mstrBody.GetStamp();
    assigned = item;
    EXPECT_NE(copied.mstrBody.GetStamp(), item.mstrBody.GetStamp());
    EXPECT_NE(assigned.mstrBody.GetStamp(), item.mstrBody.GetStamp());
    EXPECT_NE(assigned.mstrBody.GetStamp(), was);
    // The setters and the line reader write through the body.
    for (const std::function<void()>& write : std::vector<std::function<void()>>{
             [&] { item.SetBodyFromData("value"); }, [&] { EXPECT_TRUE(item.ReadStrLine("K=value")); },
             [&] { item.SetItem("K=", "value"); }}) {
        // Even writing "value" over "value" must move the stamp.
        const unsigned long long last = item.mstrBody.GetStamp();
        write();
        EXPECT_NE(item.mstrBody.GetStamp(), last);
    }

    // Two threads draw 5000 stamps each from fresh bodies. Sorting all 10000 and finding no equal
    // neighbours shows that no stamp was handed out twice.
    std::vector<unsigned long long> a(5000), b(5000);
    std::thread worker([&] {
        for (auto& s : a) s = ConfBody_cls().GetStamp();
    });
    for (auto& s : b) s = ConfBody_cls().GetStamp();
    worker.join();
    std::vector<unsigned long long> all(a);
    all.insert(all.end(), b.begin(), b.end());
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

// A switch ("0", "1") is read at every evaluation through the body's first bytes; a short text
// written over a longer one (every item starts as "NONE") must lie there, not in the heap block
// the longer one left.
TEST(ConfBody, AShortTextLiesInTheBodysOwnBytes)
{
    // The test is whether the character data from wx_str() lies within the ConfBody_cls object
    // itself rather than in a separate heap block.
    auto inside = [](const ConfBody_cls& b) {
        const char* at = (const char*)b.wx_str();
        return at >= (const char*)&b && at < (const char*)&b + sizeof(b);
    };
    struct Case {
        const char* what;
        std::function<void(ConfBody_cls&)> write;
    };
    const ConfBody_cls shortBody(wxString("1"));
    const Case cases[] = {
        {"text", [](ConfBody_cls& b) { b = wxString("1"); }},
        {"wide literal", [](ConfBody_cls& b) { b = L"0"; }},
        {"another body", [&](ConfBody_cls& b) { b = shortBody; }},
        {"assign", [](ConfBody_cls& b) { b.assign(L"1"); }},
        {"clear", [](ConfBody_cls& b) { b.clear(); }},
    };
    for (const Case& c : cases) {
        // The body starts with a long text, so its data lies outside the object. Each
        // one-character write, and clear, must bring the data back inside.
        ConfBody_cls body(wxString("a text longer than the body's own bytes"));
        c.write(body);
        EXPECT_TRUE(inside(body)) << c.what;
    }
    // Items made without a value and given one by their list or a setter.
    ConfItemBOOL_cls flag;
    EXPECT_EQ(flag.mstrBody, "NONE");
    flag.SetBodyFromDataBOOL(true);
    EXPECT_TRUE(inside(flag.mstrBody));
    EXPECT_TRUE(flag.GetBodyBOOL());
    ConfItemList_cls list;
    ConfItemBOOL_cls listed, narrow;
    // Add is given a wide value in one call and a narrow value in the other. Both must leave the
    // short body inside the object.
    list.Add(&listed, L"On=", L"0", L"");
    list.Add(&narrow, L"Off=", "1", L"");
    EXPECT_TRUE(inside(listed.mstrBody));
    EXPECT_TRUE(inside(narrow.mstrBody));
    EXPECT_EQ(listed.mstrBody, "0");
    EXPECT_EQ(narrow.mstrBody, "1");
    // A longer text still goes to the heap and reads back whole.
    ConfBody_cls grown(wxString("1"));
    grown = "a text longer than the body's own bytes";
    EXPECT_EQ(grown, "a text longer than the body's own bytes");
}
