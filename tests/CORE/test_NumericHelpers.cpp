/*
 * Unit tests for small numeric and text helpers: rounding, near-equality, a wrapping remainder,
 * swapping, array search, UTF-8 decoding, narrow-literal comparison, single/half float conversion,
 * a Halton point table, byte swaps and line-index pairs. Most tests run a table of cases through a
 * freshly built helper and print the failing input with the message. Bits and FromBits let float
 * cases be written and compared as exact bit patterns.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "CORE/clsHalfFloat.h"
#include "CORE/clsHalton.h"
#include "CORE/clsLineIndex.h"
#include "CORE/clsMisc.h"
#include "CORE/clsMyEndian.h"

namespace {
// Copies the float's four bytes into an integer, so signed zeros and NaN patterns can be compared
// exactly, which == on floats cannot do.
uint32_t Bits(float f)
{
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}
// The reverse of Bits, for inputs such as single subnormals that have no handy literal.
float FromBits(uint32_t u)
{
    float f;
    memcpy(&f, &u, 4);
    return f;
}
}  // namespace

TEST(Misc, RoundModes)
{
    Misc_cls misc;
    // Mode 0 rounds halves upward (2.5 to 3, -2.5 to -2), mode 1 rounds down and mode 2 rounds up;
    // unknown modes 7 and -1 give 0, out-of-range values clamp to the int limits and NaN gives 0.
    struct Case {
        double x;
        int mode;
        int expect;
    } cases[] = {{2.5, 0, 3},   {-2.5, 0, -2},  {2.49, 0, 2},  {-2.1, 1, -3}, {2.9, 1, 2},
                 {-2.9, 2, -2}, {2.1, 2, 3},    {1.0, 7, 0},   {1.0, -1, 0},  {3e10, 0, INT32_MAX},
                 {-3e10, 1, INT32_MIN}, {std::nan(""), 0, 0}};
    for (const Case& c : cases) EXPECT_EQ(misc.Round(c.x, c.mode), c.expect) << c.x << " mode " << c.mode;
}

TEST(Misc, ComparisonsRemainderSwapAndSearch)
{
    Misc_cls misc;
    // Zero tolerance counts even equal values as not near; 0.9 and 1.1 are not near 1.0 at
    // tolerance 0.1, and the float overload is held to the same rules.
    EXPECT_FALSE(misc.IsNearlySame(1.0, 1.0, 0.0));
    EXPECT_TRUE(misc.IsNearlySame(1.05, 1.0, 0.1));
    EXPECT_FALSE(misc.IsNearlySame(1.1, 1.0, 0.1));
    EXPECT_FALSE(misc.IsNearlySame(0.9, 1.0, 0.1));
    EXPECT_TRUE(misc.IsNearlySame(0.5f, 0.5f, 1e-6f));
    EXPECT_FALSE(misc.IsNearlySame(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(misc.Max(1.0, 2.0), 2.0);
    EXPECT_EQ(misc.Min(1.0, 2.0), 1.0);

    // For a positive divisor the result stays in 0..b-1, so -1 gives 9 and -21 gives 9; a zero
    // divisor gives 0, and INT32_MIN with -1, which overflows as a plain %, is expected to give 0.
    struct Case {
        int a, b, expect;
    } cases[] = {{-1, 10, 9}, {-10, 10, 0}, {23, 10, 3}, {-20, 10, 0}, {-21, 10, 9},
                 {5, 0, 0},   {-5, 0, 0},   {0, 7, 0},   {INT32_MIN, -1, 0}};
    for (const Case& c : cases) EXPECT_EQ(misc.Surplus(c.a, c.b), c.expect) << c.a << " % " << c.b;

    // Swap has a pointer overload and a reference overload; the long long values use bit 40 so
    // that any truncation to 32 bits would show.
    int i = 1, j = 2;
    misc.Swap(&i, &j);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(j, 1);
    long long x = 1LL << 40, y = -3;
    misc.Swap(x, y);
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 1LL << 40);

    // The match is on whole strings and is case-sensitive: "box" and the prefix "Bo" are not
    // found, and an empty list finds nothing.
    wxArrayString list;
    EXPECT_FALSE(misc.DoesExistInArray(list, "Box"));
    list.Add("Camera");
    list.Add("Box");
    EXPECT_TRUE(misc.DoesExistInArray(list, "Box"));
    EXPECT_FALSE(misc.DoesExistInArray(list, "box"));
    EXPECT_FALSE(misc.DoesExistInArray(list, "Bo"));
}

// Bytes read from files become text that can always be written back as bytes or a file name.
TEST(Misc, UTF8TextNamesOnlyRealCharacters)
{
    // One bad four-byte sequence becomes a single U+FFFD while its neighbours survive, whereas a
    // lone continuation byte leaves the whole text empty.
    struct Case {
        const char* bytes;
        std::vector<unsigned> want;  // code points; empty when the bytes are no UTF-8
    } cases[] = {
        {"ab", {'a', 'b'}},
        {"\xc3\xa9\xf0\x9f\x98\x80", {0xE9, 0x1F600}},
        {"a\xf4\xbe\x93\x8f" "b", {'a', 0xFFFD, 'b'}},  // beyond U+10FFFF
        {"\xf4\x8f\xbf\xbf", {0x10FFFF}},
        {"\x80", {}},
    };
    for (const Case& c : cases) {
        const wxString text = Misc_cls::FromUTF8Text(c.bytes, std::strlen(c.bytes));
        std::vector<unsigned> got;
        for (wxUniChar ch : text) got.push_back((unsigned)ch.GetValue());
        EXPECT_EQ(got, c.want) << c.bytes;
        // Empty text and empty UTF-8 must agree, so no decoded text is lost when it is encoded
        // again.
        EXPECT_EQ(text.empty(), text.utf8_str().length() == 0) << c.bytes;
    }
}

// Class tags are compared with narrow literals: whole text only, Ascii by character, other
// bytes as the locale reads them.
TEST(Misc, NarrowLiteralsMatchWholeTextOnly)
{
    // The café case expects whatever wxString's own conversion of the narrow bytes gives, so it
    // holds under any locale.
    const struct {
        const wchar_t* text;
        const char* narrow;
        bool same;
    } cases[] = {
        {L"LightSource_cls", "LightSource_cls", true},
        {L"LightSource_cls", "LightSource_cl", false},
        {L"LightSource_cl", "LightSource_cls", false},
        {L"LightSource_clx", "LightSource_cls", false},
        {L"lightSource_cls", "LightSource_cls", false},
        {L"", "", true},
        {L"", "A", false},
        {L"A", "", false},
        {L"Mesh", "Mesh", true},  // inside the string object
        {L"Mesh\u00e9", "Mesh", false},
        {L"caf\u00e9", "caf\xc3\xa9", wxString("caf\xc3\xa9") == wxString(L"caf\u00e9")},
        {L"cafe", "caf\xc3\xa9", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Misc_cls::IsSameAsNarrow(wxString(c.text), c.narrow), c.same) << c.narrow;
}

TEST(HalfFloat, SingleToHalf)
{
    // Ties round away from zero: 2^-25 becomes the smallest subnormal, and 0x3F801000, whose first
    // dropped bit is exactly half, becomes 0x3C01. 65520 is halfway above 65504 and so becomes
    // infinity, and a NaN of either sign becomes 0xFE00.
    struct Case {
        float in;
        uint16_t out;
    } cases[] = {
        {1.0f, 0x3C00},
        {-2.0f, 0xC000},
        {0.0f, 0x0000},
        {-0.0f, 0x8000},
        {65504.0f, 0x7BFF},
        {65520.0f, 0x7C00},                                     // rounds up into infinity
        {1e10f, 0x7C00},                                        // overflow
        {-1e10f, 0xFC00},
        {std::ldexp(1.0f, -24), 0x0001},                        // smallest subnormal
        {std::ldexp(1.0f, -25), 0x0001},                        // half way rounds away from zero
        {std::ldexp(1.0f, -26), 0x0000},
        {-std::ldexp(1.0f, -26), 0x8000},
        {std::ldexp(1.0f, -14), 0x0400},                        // smallest normal
        {FromBits(0x00000001), 0x0000},                         // single subnormal
        {FromBits(0x3F801000), 0x3C01},                         // first dropped bit set: rounds up
        {FromBits(0x3F800FFF), 0x3C00},
        {std::numeric_limits<float>::infinity(), 0x7C00},
        {-std::numeric_limits<float>::infinity(), 0xFC00},
        {std::numeric_limits<float>::quiet_NaN(), 0xFE00},
        {-std::numeric_limits<float>::quiet_NaN(), 0xFE00},
    };
    HalfFloat_cls hf;
    for (const Case& c : cases) {
        // Starts at 0x1234 so that a call that wrote nothing cannot pass.
        uint16_t h = 0x1234;
        float in = c.in;
        hf.Singles2Half(&h, &in, 1);
        EXPECT_EQ(h, c.out) << std::hex << "input bits 0x" << Bits(c.in);
    }
}

TEST(HalfFloat, HalfToSingle)
{
    // Subnormal halves become exact normal singles, and any NaN half, whatever its sign or
    // payload, becomes the single pattern 0xFFC00000.
    struct Case {
        uint16_t in;
        uint32_t out;
    } cases[] = {
        {0x3C00, Bits(1.0f)},
        {0x0000, 0x00000000},
        {0x8000, 0x80000000},
        {0x0001, Bits(std::ldexp(1.0f, -24))},
        {0x8001, Bits(-std::ldexp(1.0f, -24))},
        {0x03FF, Bits(std::ldexp(1023.0f, -24))},
        {0x7BFF, Bits(65504.0f)},
        {0x7C00, 0x7F800000},
        {0xFC00, 0xFF800000},
        {0x7E00, 0xFFC00000},
        {0xFE01, 0xFFC00000},
    };
    HalfFloat_cls hf;
    for (const Case& c : cases) {
        float f = 0;
        uint16_t h = c.in;
        hf.Half2Singles(&f, &h, 1);
        EXPECT_EQ(Bits(f), c.out) << std::hex << "half 0x" << c.in;
    }
    // Every finite half survives the round trip exactly.
    for (uint32_t h = 0; h < 0x10000; h++) {
        // All-ones exponents (infinities and NaNs) are skipped; the remaining 63488 patterns, both
        // zeros and every subnormal included, must come back bit for bit.
        if ((h & 0x7C00) == 0x7C00) continue;
        uint16_t in = (uint16_t)h, back = 0;
        float f;
        hf.Half2Singles(&f, &in, 1);
        hf.Singles2Half(&back, &f, 1);
        ASSERT_EQ(back, in) << std::hex << h;
    }
}

TEST(HalfFloat, ArraysTouchExactlyNElements)
{
    HalfFloat_cls hf;
    std::vector<float> in = {1.0f, 2.0f, 0.5f, 99.0f};
    // The 0xAAAA and -7 fills mark elements past n, and a count of 0 must write nothing.
    std::vector<uint16_t> out(5, 0xAAAA);
    hf.Singles2Half(out.data(), in.data(), 3);
    EXPECT_EQ(out[0], 0x3C00);
    EXPECT_EQ(out[1], 0x4000);
    EXPECT_EQ(out[2], 0x3800);
    EXPECT_EQ(out[3], 0xAAAA);
    std::vector<float> back(5, -7.0f);
    hf.Half2Singles(back.data(), out.data(), 3);
    EXPECT_EQ(back[2], 0.5f);
    EXPECT_EQ(back[3], -7.0f);
    hf.Singles2Half(out.data(), in.data(), 0);
    EXPECT_EQ(out[0], 0x3C00);
}

TEST(Halton, TableOfPointsInsideTheUnitBall)
{
    Halton_cls h;
    // Coordinates are radical inverses in bases 7, 3 and 5 of candidate indices, and only
    // candidates inside the unit ball are kept: 4 and 5 are passed over, so point 3 is candidate 6
    // and point 4 is candidate 7.
    const float first[5][3] = {{1 / 7.f, 1 / 3.f, 1 / 5.f},
                               {2 / 7.f, 2 / 3.f, 2 / 5.f},
                               {3 / 7.f, 1 / 9.f, 3 / 5.f},
                               {6 / 7.f, 2 / 9.f, 6 / 25.f},
                               {1 / 49.f, 5 / 9.f, 11 / 25.f}};
    for (int i = 0; i < 5; i++) {
        EXPECT_NEAR(h.GetX(i), first[i][0], 1e-6) << i;
        EXPECT_NEAR(h.GetY(i), first[i][1], 1e-6) << i;
        EXPECT_NEAR(h.GetZ(i), first[i][2], 1e-6) << i;
    }
    // X lies strictly between 0 and 1 and each point lies inside the unit ball.
    for (int i = 0; i < 256; i++) {
        float x = h.GetX(i), y = h.GetY(i), z = h.GetZ(i);
        EXPECT_GT(x, 0.0f);
        EXPECT_LT(x, 1.0f);
        EXPECT_LE(x * x + y * y + z * z, 1.0f);
    }
    // The 256th point is candidate 478: 478 = 1252 in base 7, 122201 in base 3, 3403 in base 5.
    EXPECT_NEAR(h.GetX(255), 2 / 7.f + 5 / 49.f + 2 / 343.f + 1 / 2401.f, 1e-6);
    EXPECT_NEAR(h.GetY(255), 1 / 3.f + 0 / 9.f + 2 / 27.f + 2 / 81.f + 2 / 243.f + 1 / 729.f, 1e-6);
    EXPECT_NEAR(h.GetZ(255), 3 / 5.f + 0 / 25.f + 4 / 125.f + 3 / 625.f, 1e-6);
    // Indices wrap modulo 256: 256 reads point 0, 775 reads point 7 and -1 reads point 255.
    EXPECT_EQ(h.GetX(256), h.GetX(0));
    EXPECT_EQ(h.GetZ(256 * 3 + 7), h.GetZ(7));
    EXPECT_EQ(h.GetY(-1), h.GetY(255));  // a negative index stays inside the table
}

TEST(ByteOrder, SwapsAndLineIndices)
{
    MyEndian e;
    unsigned char b[32];
    for (int i = 0; i < 32; i++) b[i] = (unsigned char)(i + 1);
    // Exactly 8 bytes are reversed, and b[8] keeps its 9.
    e.SwapByte(b, 8);
    const unsigned char r8[9] = {8, 7, 6, 5, 4, 3, 2, 1, 9};
    EXPECT_EQ(memcmp(b, r8, 9), 0);

    for (int i = 0; i < 32; i++) b[i] = (unsigned char)(i + 1);
    e.SwapByte2x8(b);
    for (int i = 0; i < 8; i++) {
        EXPECT_EQ(b[2 * i], 2 * i + 2);
        EXPECT_EQ(b[2 * i + 1], 2 * i + 1);
    }
    EXPECT_EQ(b[16], 17);  // beyond the 16 bytes nothing moves

    for (int i = 0; i < 32; i++) b[i] = (unsigned char)(i + 1);
    // Eight groups of four bytes, 32 bytes in all, are each reversed, so the last group 29..32
    // becomes 32..29.
    e.SwapByte4x8(b);
    const unsigned char r4[8] = {4, 3, 2, 1, 8, 7, 6, 5};
    EXPECT_EQ(memcmp(b, r4, 8), 0);
    EXPECT_EQ(b[28], 32);
    EXPECT_EQ(b[31], 29);

    float f = 1.0f;
    e.SwapByte(&f, 4);
    // Reversing the four bytes of 1.0f, 0x3F800000, gives 0x0000803F on either byte order.
    EXPECT_EQ(Bits(f), 0x0000803Fu);

    LineIndex_cls li;
    unsigned int lines[6] = {0, 0, 0, 0, 0, 0};
    // Each line takes two entries, so index 1 writes lines[2] and lines[3] and leaves its
    // neighbours at 0.
    li.SetLine(lines, 1, 5, 7);
    EXPECT_EQ(lines[2], 5u);
    EXPECT_EQ(lines[3], 7u);
    EXPECT_EQ(lines[0], 0u);
    EXPECT_EQ(lines[4], 0u);
}
