#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/filefn.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "GRAPHIC/clsReadPNG.h"
#include "GRAPHIC/clsWritePNG.h"
#include "SIMDATA/clsVolumeContainer.h"
#include "support/KilledWrites.h"
#include "support/PngFixture.h"
#include "support/TestUtil.h"

namespace {

struct ReadOutcome {
    bool ok;
    bool handleNull;
    wxImage high, low;
};

ReadOutcome Read(const std::string& path)
{
    ReadPNG_cls reader;
    ReadOutcome r;
    FILE* f = fopen(path.c_str(), "rb");
    EXPECT_NE(f, nullptr);
    r.ok = reader.ReadPNG(f, path, r.high, r.low);
    r.handleNull = f == nullptr;
    if (f) fclose(f);
    return r;
}


// Reads the rows of the open 16-bit file with libpng alone into out; false on a libpng error.
bool LibpngRows(FILE* f, std::vector<unsigned short>& out, int& w, int& h, int& channels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    png_set_swap(png);
    w = (int)png_get_image_width(png, info);
    h = (int)png_get_image_height(png, info);
    channels = png_get_channels(png, info);
    out.resize((size_t)w * h * channels);
    for (int y = 0; y < h; ++y) png_read_row(png, (png_bytep)&out[(size_t)y * w * channels], nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The samples of a 16-bit file decoded by libpng alone, top row first; empty on failure.
std::vector<unsigned short> DecodeWithLibpng(const std::string& path, int& w, int& h, int& channels)
{
    std::vector<unsigned short> out;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return out;
    if (!LibpngRows(f, out, w, h, channels)) out.clear();
    fclose(f);
    return out;
}

// The rows of a file as libpng alone decodes them, samples as stored (16-bit ones big-endian);
// false on a libpng error.
bool LibpngBytes(const std::string& path, std::vector<unsigned char>& out, int& w, int& h, int& bytesPerPixel)
{
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_error_fn(png, nullptr, [](png_structp p, png_const_charp) { png_longjmp(p, 1); },
                     [](png_structp, png_const_charp) {});
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    w = (int)png_get_image_width(png, info);
    h = (int)png_get_image_height(png, info);
    bytesPerPixel = png_get_channels(png, info) * png_get_bit_depth(png, info) / 8;
    out.resize((size_t)w * h * bytesPerPixel);
    for (int y = 0; y < h; ++y) png_read_row(png, &out[(size_t)y * w * bytesPerPixel], nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(f);
    return true;
}

// Our images hold what libpng decodes from the file: each sample's high byte (the only one of
// 8-bit files) in the first, the low byte in the second; grey repeated into red, green, blue.
void ExpectSameAsLibpng(const std::string& path, const ReadOutcome& r)
{
    std::vector<unsigned char> bytes;
    int w = 0, h = 0, bpp = 0;
    ASSERT_TRUE(LibpngBytes(path, bytes, w, h, bpp));
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.high.GetWidth(), w);
    ASSERT_EQ(r.high.GetHeight(), h);
    const bool sixteen = bpp == 2 || bpp == 6;
    ASSERT_EQ(r.low.IsOk(), sixteen);
    const int channels = sixteen ? bpp / 2 : bpp;
    const unsigned char* hi = r.high.GetData();
    const unsigned char* lo = sixteen ? r.low.GetData() : nullptr;
    for (size_t p = 0; p < (size_t)w * h; ++p)
        for (int k = 0; k < 3; ++k) {
            const size_t s = (p * channels + (channels == 3 ? k : 0)) * (sixteen ? 2 : 1);
            ASSERT_EQ(hi[3 * p + k], bytes[s]) << "pixel " << p;
            if (sixteen) {
                ASSERT_EQ(lo[3 * p + k], bytes[s + 1]) << "pixel " << p;
            }
        }
}

std::string BigEndian(uint32_t v)
{
    return {(char)(v >> 24), (char)(v >> 16), (char)(v >> 8), (char)v};
}

std::string Chunk(const std::string& type, const std::string& data)
{
    const std::string body = type + data;
    return BigEndian((uint32_t)data.size()) + body + BigEndian((uint32_t)crc32(0, (const Bytef*)body.data(), (uInt)body.size()));
}

}  // namespace

TEST(ReadPNG, VersionText)
{
    EXPECT_EQ(ReadPNG_cls().GetStrVersion(), "1.6.37");
}

TEST(ReadPNG, ConvertsAcceptedKinds)
{
    hvtest::TempDir dir;
    struct Case {
        const char* name;
        int bitDepth, colorType;
        std::vector<unsigned short> samples;  // one 2 x 1 picture
        unsigned char high[6], low[6];
        bool sixteen;
    } cases[] = {
        {"g8", 8, PNG_COLOR_TYPE_GRAY, {7, 250}, {7, 7, 7, 250, 250, 250}, {}, false},
        {"rgb8", 8, PNG_COLOR_TYPE_RGB, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {}, false},
        {"g16", 16, PNG_COLOR_TYPE_GRAY, {0x1234, 0xFF01}, {0x12, 0x12, 0x12, 0xFF, 0xFF, 0xFF},
         {0x34, 0x34, 0x34, 0x01, 0x01, 0x01}, true},
        {"rgb16", 16, PNG_COLOR_TYPE_RGB, {0x0102, 0x0304, 0x0506, 0xA0B0, 0xC0D0, 0xE0F0},
         {1, 3, 5, 0xA0, 0xC0, 0xE0}, {2, 4, 6, 0xB0, 0xD0, 0xF0}, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.File(std::string(c.name) + ".png");
        ASSERT_TRUE(pngfix::Write(path, 2, 1, c.bitDepth, c.colorType, c.samples));
        ReadOutcome r = Read(path);
        ASSERT_TRUE(r.ok);
        ASSERT_TRUE(r.high.IsOk());
        EXPECT_FALSE(r.high.HasAlpha());
        EXPECT_EQ(r.high.GetWidth(), 2);
        EXPECT_EQ(r.high.GetHeight(), 1);
        EXPECT_EQ(0, memcmp(r.high.GetData(), c.high, 6));
        EXPECT_EQ(r.low.IsOk(), c.sixteen);
        if (c.sixteen) {
            EXPECT_EQ(0, memcmp(r.low.GetData(), c.low, 6));
        }
    }
}

TEST(ReadPNG, RefusesOtherKindsAndClosesTheFile)
{
    hvtest::TempDir dir;
    struct Case {
        const char* name;
        int bitDepth, colorType;
        bool interlace;
        std::vector<unsigned short> samples;  // 2 x 2
    } cases[] = {
        {"rgba8", 8, PNG_COLOR_TYPE_RGBA, false, std::vector<unsigned short>(16, 9)},
        {"ga16", 16, PNG_COLOR_TYPE_GRAY_ALPHA, false, std::vector<unsigned short>(8, 9)},
        {"interlaced", 8, PNG_COLOR_TYPE_RGB, true, std::vector<unsigned short>(12, 9)},
        {"g1", 1, PNG_COLOR_TYPE_GRAY, false, {1, 0, 0, 1}},
        {"g2", 2, PNG_COLOR_TYPE_GRAY, false, {3, 0, 0, 1}},
        {"g4", 4, PNG_COLOR_TYPE_GRAY, false, {15, 0, 0, 1}},
        {"palette", 8, PNG_COLOR_TYPE_PALETTE, false, {1, 0, 0, 1}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.File(std::string(c.name) + ".png");
        ASSERT_TRUE(pngfix::Write(path, 2, 2, c.bitDepth, c.colorType, c.samples, c.interlace));
        ReadOutcome r = Read(path);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.handleNull);
        EXPECT_FALSE(r.high.IsOk());
        EXPECT_FALSE(r.low.IsOk());
    }
}

TEST(ReadPNG, BadInputReturnsFalseAndKeepsTheHandle)
{
    hvtest::TempDir dir;
    std::string good = dir.File("good.png");
    std::vector<unsigned short> samples(64 * 64 * 3);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (unsigned short)(i * 7919u);
    ASSERT_TRUE(pngfix::Write(good, 64, 64, 16, PNG_COLOR_TYPE_RGB, samples));
    std::string bytes = hvtest::ReadFileBytes(good);

    std::string corrupt = bytes;
    for (size_t i = 60; i < corrupt.size() - 20; i += 17) corrupt[i] ^= 0x5A;
    // Headers with valid checksums that declare 100000 x 100000 pixels (beyond what we take)
    // and 20000 x 20000 pixels (more than this small file can hold).
    auto withSize = [&](uint32_t w, uint32_t h) {
        std::string out = bytes;
        for (int k = 0; k < 4; ++k) {
            out[16 + k] = (char)(w >> (24 - 8 * k));
            out[20 + k] = (char)(h >> (24 - 8 * k));
        }
        uLong crc = crc32(0, (const Bytef*)out.data() + 12, 17);
        for (int k = 0; k < 4; ++k) out[29 + k] = (char)(crc >> (24 - 8 * k));
        return out;
    };
    std::string huge = withSize(100000, 100000);
    std::string vast = withSize(20000, 20000);

    struct Case {
        const char* name;
        std::string content;
        bool handleNull;
    } cases[] = {
        {"empty", "", false},
        {"short", "\x89PN", false},
        {"text", "hello, this is not a picture", false},
        {"truncated", bytes.substr(0, bytes.size() / 2), false},
        {"corrupt", corrupt, false},
        {"huge", huge, true},
        {"vast", vast, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.Write(c.name, c.content);
        testing::internal::CaptureStderr();  // failures come back as the result, not as prints
        ReadOutcome r = Read(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.handleNull, c.handleNull);
        EXPECT_FALSE(r.high.IsOk());
        EXPECT_FALSE(r.low.IsOk());
    }
    EXPECT_TRUE(ReadPNG_cls::HasOversizedHeader(dir.File("huge")));
    EXPECT_TRUE(ReadPNG_cls::HasOversizedHeader(dir.File("vast")));
    EXPECT_FALSE(ReadPNG_cls::HasOversizedHeader(dir.File("text")));
    EXPECT_FALSE(ReadPNG_cls::HasOversizedHeader(good));
}

// Every filter type on every kind we read, with rows that cross the reader's blocks, IDAT
// chunks of libpng's size and of a few hundred bytes; flat, noisy (where the filters'
// predictions tie every way) and smooth stretches.
TEST(ReadPNG, EveryFilterAndKindDecodesAsLibpngDoes)
{
    hvtest::TempDir dir;
    const int w = 301, h = 300;
    struct Kind {
        const char* name;
        int bitDepth, colorType, channels;
    } kinds[] = {{"g8", 8, PNG_COLOR_TYPE_GRAY, 1},
                 {"rgb8", 8, PNG_COLOR_TYPE_RGB, 3},
                 {"g16", 16, PNG_COLOR_TYPE_GRAY, 1},
                 {"rgb16", 16, PNG_COLOR_TYPE_RGB, 3}};
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG, PNG_FILTER_PAETH,
                           PNG_ALL_FILTERS};
    unsigned int seed = 7;
    for (const Kind& kind : kinds) {
        std::vector<unsigned short> samples((size_t)w * h * kind.channels);
        const unsigned int top = kind.bitDepth == 16 ? 0xFFFF : 0xFF;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < kind.channels; ++c) {
                    seed = seed * 1664525u + 1013904223u;
                    const unsigned int smooth = (unsigned int)(x * 37 + y * 11 + c * 1000) * (top / 255);
                    const unsigned int v = x < w / 3 ? y * 97u : x < 2 * w / 3 ? seed >> 8 : smooth + (seed >> 28);
                    samples[((size_t)y * w + x) * kind.channels + c] = (unsigned short)(v & top);
                }
        for (size_t f = 0; f < sizeof filters / sizeof filters[0]; ++f) {
            const std::string name = std::string(kind.name) + "-" + std::to_string(f) + ".png";
            SCOPED_TRACE(name);
            ASSERT_TRUE(pngfix::Write(dir.File(name), w, h, kind.bitDepth, kind.colorType, samples, false, filters[f],
                                      f % 2 ? 300 : 0));
            ExpectSameAsLibpng(dir.File(name), Read(dir.File(name)));
        }
    }
}

// Image data built by hand: what the reader accepts and refuses is what libpng accepts and
// refuses, refused data leaves no images, and nothing is printed.
TEST(ReadPNG, ImageDataEdgesAsLibpngTakesThem)
{
    hvtest::TempDir dir;
    const int w = 5, h = 4;
    // 16-bit RGB rows: filter type byte, then 30 bytes.
    auto rows = [&](int count, int filterOfRow1) {
        std::string raw;
        for (int y = 0; y < count; ++y) {
            raw += (char)(y == 1 ? filterOfRow1 : y % 5);
            for (int i = 0; i < w * 6; ++i) raw += (char)(i * 7 + y * 29);
        }
        return raw;
    };
    auto deflated = [](const std::string& raw) {
        std::string out(compressBound((uLong)raw.size()), '\0');
        uLongf n = (uLongf)out.size();
        EXPECT_EQ(compress2((Bytef*)&out[0], &n, (const Bytef*)raw.data(), (uLong)raw.size(), 9), Z_OK);
        out.resize(n);
        return out;
    };
    // IDAT chunks of the given sizes, the last one taking the rest; extra goes between the first
    // two.
    auto png = [&](const std::string& z, std::vector<size_t> cuts, const std::string& extra = "") {
        std::string out = std::string("\x89PNG\r\n\x1a\n", 8) +
                          Chunk("IHDR", BigEndian(w) + BigEndian(h) + std::string("\x10\x02\0\0\0", 5));
        size_t at = 0;
        for (size_t k = 0; k <= cuts.size(); ++k) {
            const size_t n = k < cuts.size() ? cuts[k] : z.size() - at;
            out += Chunk("IDAT", z.substr(at, n));
            if (k == 0) out += extra;
            at += n;
        }
        return out + Chunk("IEND", "");
    };
    const std::string good = deflated(rows(h, 4));
    std::vector<size_t> bytes(good.size() - 1, 1);  // one byte per chunk
    bytes.insert(bytes.begin(), 0);
    std::string badHeader = good;
    badHeader[1] ^= 1;
    std::string badCrc = png(good, {10});
    badCrc[8 + 25 + 8 + 10] ^= 1;  // the first IDAT chunk's CRC

    struct Case {
        const char* name;
        std::string file;
        bool ok;
    } cases[] = {
        {"one chunk", png(good, {}), true},
        {"one byte per chunk after an empty one", png(good, bytes), true},
        {"more rows than the picture", png(deflated(rows(h + 2, 1)), {7}), true},
        {"fewer rows than the picture", png(deflated(rows(h - 1, 1)), {}), false},
        {"unknown filter type", png(deflated(rows(h, 5)), {}), false},
        {"bad zlib header", png(badHeader, {}), false},
        {"bad IDAT CRC", badCrc, false},
        {"a chunk amid the image data", png(good, {10}, Chunk("tEXt", std::string("a\0b", 3))), false},
        {"no image data", png("", {}), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.Write("c.png", c.file);
        testing::internal::CaptureStderr();
        const ReadOutcome r = Read(path);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        std::vector<unsigned char> theirs;
        int tw = 0, th = 0, tb = 0;
        EXPECT_EQ(LibpngBytes(path, theirs, tw, th, tb), c.ok);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_FALSE(r.handleNull);
        if (c.ok) {
            ExpectSameAsLibpng(path, r);
        } else {
            EXPECT_FALSE(r.high.IsOk());
            EXPECT_FALSE(r.low.IsOk());
        }
    }
}

// Slices that are not PNG go to the toolkit's loaders: a BMP decodes; a BMP of width 0, on
// which the toolkit's decoder asserts before it gives up, is refused without an assertion
// (the test program's handler aborts), and the handler is in place again afterwards.
TEST(ReadPNG, OtherSliceKindsDecodeOrFailQuietly)
{
    auto bmp = [](int32_t width) {
        const unsigned char row[8] = {0, 0, 200, 0, 255, 0, 0, 0};  // blue-green-red order, padded
        std::string data((const char*)row, 8);
        data += data;
        std::string out = "BM";
        auto put32 = [&](uint32_t v) { for (int k = 0; k < 4; ++k) out += (char)(v >> (8 * k)); };
        auto put16 = [&](uint16_t v) { out += (char)v; out += (char)(v >> 8); };
        put32(54 + (uint32_t)data.size()); put32(0); put32(54);
        put32(40); put32((uint32_t)width); put32(2); put16(1); put16(24); put32(0);
        put32((uint32_t)data.size()); put32(2835); put32(2835); put32(0); put32(0);
        return out + data;
    };
    hvtest::TempDir dir;
    SliceImage_cls slice;
    ASSERT_TRUE(ReadPNG_cls::ReadSliceImage(dir.Write("good.bmp", bmp(2)), slice));
    EXPECT_EQ(slice.mWidth, 2);
    EXPECT_EQ(slice.mHeight, 2);
    EXPECT_EQ(slice.mRed, (std::vector<unsigned short>{200, 0, 200, 0}));

    SliceImage_cls none;
    EXPECT_FALSE(ReadPNG_cls::ReadSliceImage(dir.Write("zero.bmp", bmp(0)), none));
    EXPECT_TRUE(none.mRed.empty());
    wxAssertHandler_t handler = wxSetAssertHandler(nullptr);
    EXPECT_NE(handler, nullptr);
    wxSetAssertHandler(handler);
}

TEST(ReadPNG, EightBitAfterSixteenBitLeavesLowImageEmpty)
{
    hvtest::TempDir dir;
    ASSERT_TRUE(pngfix::Write(dir.File("a.png"), 1, 1, 16, PNG_COLOR_TYPE_GRAY, {0x1234}));
    ASSERT_TRUE(pngfix::Write(dir.File("b.png"), 1, 1, 8, PNG_COLOR_TYPE_GRAY, {9}));
    ReadPNG_cls reader;
    wxImage high, low;
    for (const char* name : {"a.png", "b.png"}) {
        FILE* f = fopen(dir.File(name).c_str(), "rb");
        ASSERT_TRUE(reader.ReadPNG(f, name, high, low));
        fclose(f);
    }
    EXPECT_EQ(high.GetData()[0], 9);
    EXPECT_FALSE(low.IsOk());
}

TEST(WritePNG, RoundTripsExactlyAndPassesTheChecker)
{
    hvtest::TempDir dir;
    const int w = 37, h = 5;  // odd width: rows not a multiple of 4 bytes
    std::vector<unsigned short> data((size_t)w * h * 3);
    for (size_t i = 0; i < data.size(); ++i) data[i] = (unsigned short)(i * 40503u + 17);
    std::vector<unsigned short> grey((size_t)w * h);
    for (size_t i = 0; i < grey.size(); ++i) grey[i] = (unsigned short)(65535 - i * 311);
    WritePNG_cls writer;
    struct Case {
        const char* name;
        int colorType;
        std::vector<unsigned short>* values;
        int samples;
    } cases[] = {{"rgb.png", 2, &data, 3}, {"grey.png", 0, &grey, 1}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.File(c.name);
        ASSERT_TRUE(writer.WritePNG(path, c.values->data(), wxSize(w, h), c.colorType, false));
        std::string out;
        EXPECT_TRUE(pngfix::PngCheckOk(path, &out)) << out;
        ReadOutcome r = Read(path);
        ASSERT_TRUE(r.ok);
        ASSERT_TRUE(r.low.IsOk());
        const unsigned char* hi = r.high.GetData();
        const unsigned char* lo = r.low.GetData();
        for (int p = 0; p < w * h; ++p)
            for (int k = 0; k < 3; ++k) {
                unsigned short want = (*c.values)[(size_t)p * c.samples + (c.samples == 3 ? k : 0)];
                ASSERT_EQ(hi[3 * p + k] * 256 + lo[3 * p + k], want) << "pixel " << p;
            }
    }
}

// Pictures of every kind the writer treats its own way: long runs of rows equal to the row
// above (the middle of a run of 4 MiB or more is a reused compressed piece: a run that ends
// with the picture right after the pieces, runs with rows left over, a narrow picture whose
// pieces span thousands of rows), noise, a smooth gradient, grey and RGB, flipped or not.
TEST(WritePNG, PicturesDecodeToTheSameSamplesThroughLibpngAndOurReader)
{
    hvtest::TempDir dir;
    struct Case {
        const char* name;
        int w, h, colorType;
        bool flip, flat;
        std::function<unsigned short(int x, int y, int c)> sample;
    };
    // The row pattern changes at these rows only.
    auto band = [](int y, std::initializer_list<int> starts) {
        int k = 0;
        for (int s : starts) k += y >= s;
        return k;
    };
    unsigned int seed = 99;
    std::vector<unsigned short> noise(300 * 200 * 3);
    for (auto& v : noise) v = (unsigned short)((seed = seed * 1664525u + 1013904223u) >> 16);
    const Case cases[] = {
        {"flat.png", 3000, 1030, 2, true, true,
         [&](int x, int y, int c) {
             return (unsigned short)(((x / 7) * 1000 + band(y, {1, 2, 3, 300, 301, 561}) * 4099 + c * 77) & 0xFFFF);
         }},
        {"flat-grey.png", 3000, 1600, 0, false, true,
         [&](int x, int y, int) { return (unsigned short)(y < 800 ? 0 : x < 1500 ? 0xC0C0 : 0x1234 + band(y, {801})); }},
        {"narrow.png", 64, 24000, 2, false, true,
         [&](int x, int y, int c) { return (unsigned short)(x * 1000 + c + band(y, {12000}) * 30000); }},
        // A background with one band of shading whose rows change alike from row to row (deflate
        // finds each filtered row one row back, run-length matching does not), placed between the
        // rows a sampling of single rows at even steps would look at.
        {"background-band.png", 1200, 1080, 2, true, true,
         [&](int x, int y, int c) {
             if (y < 610 || y >= 670) return (unsigned short)(0x4000 + c * 0x1000);
             const size_t i = (size_t)(x % 300) * 3 + c;  // noise per column
             return (unsigned short)(noise[i] + (y - 610) * (noise[i + 300 * 3 * 100] & 63));
         }},
        {"noise.png", 300, 200, 2, true, false,
         [&](int x, int y, int c) { return noise[((size_t)y * 300 + x) * 3 + c]; }},
        {"gradient.png", 300, 200, 2, false, false,
         [&](int x, int y, int c) { return (unsigned short)(x * 150 + y * 97 + c * 3000); }},
        {"gradient-grey.png", 255, 7, 0, true, false, [&](int x, int y, int) { return (unsigned short)(x * 257 + y); }},
        {"one.png", 1, 1, 2, false, false, [&](int, int, int c) { return (unsigned short)(0xFEDC - c); }},
    };
    WritePNG_cls writer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int ch = c.colorType == 2 ? 3 : 1;
        // data rows as the caller hands them: bottom row first when flipped
        std::vector<unsigned short> data((size_t)c.w * c.h * ch);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                for (int k = 0; k < ch; ++k)
                    data[((size_t)(c.flip ? c.h - 1 - y : y) * c.w + x) * ch + k] = c.sample(x, y, k);
        const std::string path = dir.File(c.name);
        ASSERT_TRUE(writer.WritePNG(path, data.data(), wxSize(c.w, c.h), c.colorType, c.flip));
        std::string out;
        EXPECT_TRUE(pngfix::PngCheckOk(path, &out)) << out;

        int w = 0, h = 0, channels = 0;
        const std::vector<unsigned short> decoded = DecodeWithLibpng(path, w, h, channels);
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        ASSERT_EQ(channels, ch);
        ReadOutcome r = Read(path);
        ASSERT_TRUE(r.ok);
        ASSERT_TRUE(r.low.IsOk());
        const unsigned char* hi = r.high.GetData();
        const unsigned char* lo = r.low.GetData();
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                for (int k = 0; k < ch; ++k) {
                    const unsigned short want = c.sample(x, y, k);
                    const size_t p = (size_t)y * c.w + x;
                    ASSERT_EQ(decoded[p * ch + k], want) << "libpng, x " << x << " y " << y;
                    ASSERT_EQ(hi[3 * p + k] * 256 + lo[3 * p + k], want) << "ours, x " << x << " y " << y;
                }

        if (c.flat) {
            // Against libpng's own defaults on the same picture, top row first.
            std::vector<unsigned short> top(data.size());
            for (int y = 0; y < c.h; ++y)
                std::memcpy(&top[(size_t)y * c.w * ch], &data[(size_t)(c.flip ? c.h - 1 - y : y) * c.w * ch],
                            (size_t)c.w * ch * 2);
            const std::string ref = dir.File(std::string("ref-") + c.name);
            ASSERT_TRUE(pngfix::Write(ref, c.w, c.h, 16, c.colorType, top));
            const size_t ours = hvtest::ReadFileBytes(path).size(), theirs = hvtest::ReadFileBytes(ref).size();
            EXPECT_LE(ours, theirs + theirs / 50) << "ours " << ours << " bytes, libpng " << theirs;
        }
    }
}

TEST(WritePNG, FlipPutsTheFirstRowAtTheBottom)
{
    hvtest::TempDir dir;
    unsigned short data[12] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4};
    WritePNG_cls writer;
    for (bool flip : {false, true}) {
        std::string path = dir.File(flip ? "f.png" : "n.png");
        ASSERT_TRUE(writer.WritePNG(path, data, wxSize(2, 2), 2, flip));
        ReadOutcome r = Read(path);
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.low.GetData()[0], flip ? 3 : 1);
        EXPECT_EQ(r.low.GetData()[6], flip ? 1 : 3);
    }
}

TEST(WritePNG, FailuresReturnFalseAndLeaveNoFile)
{
    hvtest::TempDir dir;
    unsigned short data[3] = {1, 2, 3};
    WritePNG_cls writer;
    std::string missing = dir.File("no/such/dir/x.png");
    EXPECT_FALSE(writer.WritePNG(missing, data, wxSize(1, 1), 2, false));
    EXPECT_FALSE(wxFileExists(missing));
    EXPECT_FALSE(writer.WritePNG(dir.File("z.png"), data, wxSize(0, 1), 2, false));
    EXPECT_FALSE(writer.WritePNG(dir.File("p.png"), data, wxSize(1, 1), 6, false));
    EXPECT_FALSE(wxFileExists(dir.File("z.png")));
    // A device is no file to replace.
    if (wxFileExists("/dev/full")) {
        std::vector<unsigned short> big(400 * 300 * 3, 7);
        EXPECT_FALSE(writer.WritePNG("/dev/full", big.data(), wxSize(400, 300), 2, false));
    }
    // Root passes every permission check, yet another user's read-only file stays as it is.
    if (::geteuid() != 0) return;
    const std::string theirs = dir.Write("theirs.png", "theirs\n");
    ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0444), 0);
    EXPECT_FALSE(writer.WritePNG(theirs, data, wxSize(1, 1), 2, false));
    EXPECT_EQ(hvtest::ReadFileBytes(theirs), "theirs\n");
    // Nor is a frame written through a folder link that another user planted in a folder
    // everyone may write, to a folder only root may enter.
    const std::string safe = dir.File("safe"), shared = dir.File("shared");
    ASSERT_EQ(::mkdir(safe.c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string victim = dir.Write("safe/victim.png", "root's\n");
    ASSERT_EQ(::symlink(safe.c_str(), (shared + "/evdir").c_str()), 0);
    ASSERT_EQ(::lchown((shared + "/evdir").c_str(), 65534, 65534), 0);
    wxString why;
    EXPECT_FALSE(writer.WritePNG(shared + "/evdir/victim.png", data, wxSize(1, 1), 2, false, &why));
    EXPECT_TRUE(why.Contains("not followed")) << why;
    EXPECT_EQ(hvtest::ReadFileBytes(victim), "root's\n");
}

// A frame written over an older one and killed at any moment leaves the older or the newer
// picture whole, and nothing beside it.
TEST(WritePNG, KilledWritesLeaveAWholePicture)
{
    hvtest::TempDir dir;
    const int w = 600, h = 400;
    std::vector<unsigned short> frames[2];
    for (int k = 0; k < 2; k++) {
        frames[k].resize((size_t)w * h * 3);
        unsigned x = 12345u + (unsigned)k;
        for (unsigned short& v : frames[k]) v = (unsigned short)((x = x * 1103515245u + 12345u) >> 16);
    }
    WritePNG_cls writer;
    hvtest::ExpectKilledWritesLeaveWholeFiles(dir.File("frame.png"), [&](int k) {
        return writer.WritePNG(dir.File("frame.png"), frames[k].data(), wxSize(w, h), 2, false);
    });
}
