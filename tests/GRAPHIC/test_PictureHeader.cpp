#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/log.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"
#include "CORE/clsThreadCommon.h"
#include "GRAPHIC/clsPictureHeader.h"
#include "GRAPHIC/clsReadPNG.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/SceneFixture.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeContainer.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "SIMDATA/clsVolumeSnap.h"
#include "support/AllocationCount.h"
#include "support/PngFixture.h"
#include "support/FailingFiles.h"
#include "support/HookSwap.h"
#include "support/ModelRegistryFixture.h"
#include "support/PrintWx.h"
#include "support/TestUtil.h"

namespace {

std::string LE16(unsigned v) { return {(char)(v & 255), (char)(v >> 8 & 255)}; }
std::string LE32(unsigned v) { return LE16(v & 0xFFFF) + LE16(v >> 16); }
std::string BE16(unsigned v) { return {(char)(v >> 8 & 255), (char)(v & 255)}; }
std::string BE32(unsigned v) { return BE16(v >> 16) + BE16(v & 0xFFFF); }

std::string Bmp(unsigned width, unsigned height, unsigned bits, unsigned compression, size_t dataBytes)
{
    return "BM" + LE32(54 + (unsigned)dataBytes) + LE32(0) + LE32(54) + LE32(40) + LE32(width) + LE32(height) +
           LE16(1) + LE16(bits) + LE32(compression) + LE32((unsigned)dataBytes) + LE32(2835) + LE32(2835) +
           LE32(0) + LE32(0) + std::string(dataBytes, '\0');
}

// A run-length BMP, 8 or 4 bits per pixel, whose colour i has red i; the runs follow the colour
// table.
std::string RleBmp(int width, int height, unsigned bits, const std::string& runs)
{
    std::string table;
    for (unsigned i = 0; i < (1u << bits); i++) table += std::string(2, '\0') + (char)i + '\0';
    const unsigned offset = 54 + (unsigned)table.size();
    return "BM" + LE32(offset + (unsigned)runs.size()) + LE32(0) + LE32(offset) + LE32(40) + LE32((unsigned)width) +
           LE32((unsigned)height) + LE16(1) + LE16(bits) + LE32(bits == 8 ? 1 : 2) + LE32((unsigned)runs.size()) +
           LE32(2835) + LE32(2835) + LE32(0) + LE32(0) + table + runs;
}

std::string Jpeg(unsigned width, unsigned height)
{
    const std::string app0 = "\xFF\xE0" + BE16(16) + std::string("JFIF\0\1\1\0\0\1\0\1\0\0", 14);
    return "\xFF\xD8" + app0 + "\xFF\xC0" + BE16(11) + "\x08" + BE16(height) + BE16(width) + "\x01\x01\x11\x00" +
           std::string(64, '\0');
}

// One directory of two entries, as little-endian or big-endian, with SHORT or LONG values;
// with `samples`, a third: that many samples per pixel.
std::string Tiff(bool little, unsigned width, unsigned height, bool longs, size_t extra, unsigned samples = 0)
{
    auto u16 = [&](unsigned v) { return little ? LE16(v) : BE16(v); };
    auto u32 = [&](unsigned v) { return little ? LE32(v) : BE32(v); };
    auto value = [&](unsigned v) { return longs ? u32(v) : u16(v) + u16(0); };
    std::string entries = u16(256) + u16(longs ? 4 : 3) + u32(1) + value(width) + u16(257) + u16(longs ? 4 : 3) +
                          u32(1) + value(height);
    if (samples) entries += u16(277) + u16(3) + u32(1) + u16(samples) + u16(0);
    return std::string(little ? "II" : "MM") + u16(42) + u32(8) + u16(samples ? 3 : 2) + entries + u32(0) +
           std::string(extra, '\0');
}

std::string Tga(unsigned type, unsigned width, unsigned height, size_t dataBytes)
{
    return std::string("\0\0", 2) + (char)type + std::string(9, '\0') + LE16(width) + LE16(height) + "\x18\x20" +
           std::string(dataBytes, '\0');
}

// What the recorded log hook received last.
wxString GLastLog;
void RecordLog(const wxString& text) { GLastLog = text; }

void RegisterLoaders()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG)) wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF)) wxImage::AddHandler(new wxTIFFHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TGA)) wxImage::AddHandler(new wxTGAHandler);
}

}  // namespace

// Declared sizes are read from each kind's header and weighed against the file's bytes: honest
// pictures pass, a header claiming far more than its file can fill does not.
TEST(PictureHeader, SizesAgainstFileBytes)
{
    using K = PictureHeader_cls;
    struct Case {
        const char* name;
        std::string bytes;
        K::Kind kind;
        bool read;
        unsigned long long width, height;
        bool acceptable;
    } cases[] = {
        {"bmp", Bmp(2, 2, 24, 0, 16), K::KIND_BMP, true, 2, 2, true},
        {"bmp top-down", Bmp(2, (unsigned)-2, 24, 0, 16), K::KIND_BMP, true, 2, 2, true},
        {"bmp short by a row", Bmp(4, 3, 8, 0, 8), K::KIND_BMP, true, 4, 3, true},
        {"bmp claims more rows", Bmp(4, 30, 8, 0, 8), K::KIND_BMP, true, 4, 30, false},
        {"bmp vast", Bmp(30000, 30000, 24, 0, 16), K::KIND_BMP, true, 30000, 30000, false},
        {"bmp run-length", RleBmp(200, 200, 8, std::string(64, '\0')), K::KIND_BMP, true, 200, 200, true},
        {"bmp run-length vast", RleBmp(5000, 5000, 8, std::string(64, '\0')), K::KIND_BMP, true, 5000, 5000, false},
        {"bmp oldest header", "BM" + LE32(30) + LE32(0) + LE32(26) + LE32(12) + LE16(65535) + LE16(65535) + LE16(1) +
                                  LE16(24),
         K::KIND_BMP, true, 65535, 65535, false},
        {"jpeg", Jpeg(64, 48), K::KIND_JPEG, true, 64, 48, true},
        {"jpeg vast", Jpeg(30000, 30000), K::KIND_JPEG, true, 30000, 30000, false},
        {"jpeg scan before frame", std::string("\xFF\xD8\xFF\xDA\x00\x02", 6), K::KIND_JPEG, false, 0, 0, false},
        {"tiff little longs", Tiff(true, 8, 8, true, 64), K::KIND_TIFF, true, 8, 8, true},
        {"tiff big shorts", Tiff(false, 3, 5, false, 15), K::KIND_TIFF, true, 3, 5, true},
        {"tiff vast", Tiff(true, 5000, 5000, true, 0), K::KIND_TIFF, true, 5000, 5000, false},
        {"tiff three samples", Tiff(true, 8, 8, true, 200, 3), K::KIND_TIFF, true, 8, 8, true},
        // 126 bytes the picture fuzz program found: 63,745 samples per pixel of a 2 x 54,227
        // picture made the toolkit's loader ask for 6.9 GB.
        {"tiff vast samples", Tiff(false, 2, 54227, false, 90, 63745), K::KIND_TIFF, true, 2, 54227, false},
        {"tiff directory past end", "II" + LE16(42) + LE32(4000), K::KIND_TIFF, false, 0, 0, false},
        {"tga", Tga(2, 2, 2, 12), K::KIND_TGA, true, 2, 2, true},
        {"tga vast", Tga(2, 10000, 10000, 0), K::KIND_TGA, true, 10000, 10000, false},
        {"tga mapped without a map", Tga(1, 2, 2, 12), K::KIND_TGA, true, 2, 2, false},
        {"tga run-length", Tga(10, 1000, 2, 80), K::KIND_TGA, true, 1000, 2, true},
        {"tga run-length vast", Tga(10, 60000, 60000, 80), K::KIND_TGA, true, 60000, 60000, false},
    };
    hvtest::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FILE* f = std::fopen(dir.Write("pic", c.bytes).c_str(), "rb");
        ASSERT_NE(f, nullptr);
        PictureHeader_cls header;
        EXPECT_EQ(header.Read(f, c.kind), c.read);
        std::fclose(f);
        if (!c.read) continue;
        EXPECT_EQ(header.mWidth, c.width);
        EXPECT_EQ(header.mHeight, c.height);
        EXPECT_EQ(header.IsAcceptable(), c.acceptable);
        EXPECT_EQ(header.GetStrRefusal().empty(), c.acceptable);
    }
}

// Pictures written by the toolkit's own encoders load as slices; the same files with their
// header's size raised are refused before any loader allocates, with a message naming the size.
TEST(PictureHeader, ToolkitLoadsRefuseInflatedHeaders)
{
    RegisterLoaders();
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = &RecordLog;
    hvtest::TempDir dir;
    wxImage picture(6, 4);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 6; x++) picture.SetRGB(x, y, (unsigned char)(40 * x), 0, 0);

    struct Case {
        const char* ext;
        wxBitmapType type;
        // Byte offset and writer of the width and height fields (width first).
        std::function<void(std::string&, unsigned)> inflate;
    } cases[] = {
        {"bmp", wxBITMAP_TYPE_BMP, [](std::string& b, unsigned n) { b.replace(18, 8, LE32(n) + LE32(n)); }},
        {"tga", wxBITMAP_TYPE_TGA, [](std::string& b, unsigned n) { b.replace(12, 4, LE16(n) + LE16(n)); }},
        {"jpg", wxBITMAP_TYPE_JPEG,
         [](std::string& b, unsigned n) {
             const size_t sof = b.find("\xFF\xC0");
             ASSERT_NE(sof, std::string::npos);
             b.replace(sof + 5, 4, BE16(n) + BE16(n));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ext);
        const std::string path = dir.File(std::string("p.") + c.ext);
        ASSERT_TRUE(picture.SaveFile(path, c.type));
        SliceImage_cls slice;
        ASSERT_TRUE(ReadPNG_cls::ReadSliceImage(path, slice));
        EXPECT_EQ(slice.mWidth, 6);
        EXPECT_EQ(slice.mHeight, 4);
        EXPECT_NEAR(slice.mRed[5], 200, 30);  // JPEG blurs colour

        std::string bytes = hvtest::ReadFileBytes(path);
        c.inflate(bytes, 20000);
        GLastLog.clear();
        SliceImage_cls none;
        EXPECT_FALSE(ReadPNG_cls::ReadSliceImage(dir.Write(std::string("big.") + c.ext, bytes), none));
        EXPECT_TRUE(none.mRed.empty());
        EXPECT_TRUE(GLastLog.StartsWith("Picture of 20000 x 20000 pixels cannot be held by a file of")) << GLastLog;
        EXPECT_TRUE(GLastLog.Contains("big.")) << GLastLog;
    }
}

// Colour maps the toolkit's TGA loader mishandles are refused before it runs, with the reason:
// no map for colour-mapped pixels (it reads through a null pointer), a map that starts past
// entry 0 (it writes the entries past the end of its table) and 16- or 32-bit pixels beside a
// map of entries without alpha (it writes alpha through a null pointer). An 8-bit picture with
// a map from entry 0 still loads.
TEST(PictureHeader, TgaColourMapsTheLoaderMishandlesAreRefused)
{
    RegisterLoaders();
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = &RecordLog;
    hvtest::TempDir dir;
    // A 2 x 1 picture of the given type with a map of two entries from entry `first`; pixels
    // 0 and 1. 24-bit entries (blue, green, red) have red 0x32 and 0xC8.
    auto mapped = [](unsigned type, unsigned first, unsigned entryBits, unsigned pixelBits) {
        const std::string entries = entryBits == 24 ? std::string("\0\0\x32\0\0\xC8", 6)
                                                    : std::string(2 * ((entryBits + 7) / 8), '\0');
        std::string pixels(2 * (pixelBits / 8), '\0');
        pixels[pixelBits / 8] = 1;
        return std::string("\0\1", 2) + (char)type + LE16(first) + LE16(2) + (char)entryBits + LE32(0) + LE16(2) +
               LE16(1) + (char)pixelBits + "\x20" + entries + pixels;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* refusal;  // null: loads
    } cases[] = {
        {"map from entry 0", mapped(1, 0, 24, 8), nullptr},
        {"map from entry 1", mapped(1, 1, 24, 8), "TGA colour map starting at entry 1 instead of 0"},
        // 21 bytes the picture fuzz program found: a map of two entries from entry 30,326 in a
        // picture of an unknown type. The loader wrote them about 30 KB past its table, into
        // other blocks of the heap, before it refused the type.
        {"fuzz map far past entry 0",
         std::string("\0\1\x76\x76\x76\x02\0\x18\0\0\x01\0\x03\0\x02\0\x18\0\x18\x3d\0", 21),
         "TGA colour map starting at entry 30326 instead of 0"},
        {"16-bit indices into a 24-bit map", mapped(1, 0, 24, 16),
         "TGA picture of 16 bits per pixel with a colour map of 24-bit entries"},
        {"32-bit pixels beside a 15-bit map", mapped(2, 0, 15, 32),
         "TGA picture of 32 bits per pixel with a colour map of 15-bit entries"},
        // 18 bytes the picture fuzz program found: colour-mapped pixels without a map.
        {"mapped without a map", std::string("\0\0\x01\0\0\0\x14\x1e\x02\x01\x03\x03\x04\x05\x06\x07\x08\x09", 18),
         "Colour-mapped TGA picture without a colour map"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLastLog.clear();
        SliceImage_cls slice;
        const bool loaded = ReadPNG_cls::ReadSliceImage(dir.Write("mapped.tga", c.bytes), slice);
        if (!c.refusal) {
            ASSERT_TRUE(loaded);
            ASSERT_EQ(slice.mRed.size(), 2u);
            EXPECT_EQ(slice.mRed[0], 0x32);
            EXPECT_EQ(slice.mRed[1], 0xC8);
            EXPECT_TRUE(GLastLog.empty()) << GLastLog;
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_TRUE(slice.mRed.empty());
        EXPECT_TRUE(GLastLog.StartsWith(c.refusal)) << GLastLog;
    }
}

// Run-length BMP data that the toolkit's loader would place outside the picture (an absolute run
// past its row's end, pixels below the last row: it writes them past either end of its buffer)
// are refused before it runs; well-formed runs, and encoded runs past a row's end (the loader
// clips those), still load. Where a malformed header leaves it uncertain where the loader starts
// reading the runs, the picture is refused too.
TEST(PictureHeader, RunLengthBmpRunsOutsideTheRowsAreRefused)
{
    RegisterLoaders();
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = &RecordLog;
    hvtest::TempDir dir;
    const std::string endOfPicture("\0\1", 2);
    const std::string outside = "Run-length BMP picture with pixels outside its rows";
    const std::string malformed = "Run-length BMP picture with a malformed header";
    // Runs moving below the last row after the colour table; the file header's data offset or
    // header size changed as the picture fuzz program changed them, the loader then reads the
    // runs from elsewhere.
    const std::string below = RleBmp(4, 2, 8, std::string("\0\2\0\2\1\1", 6) + endOfPicture);
    auto patched = [&](size_t at, unsigned value) { return std::string(below).replace(at, 4, LE32(value)); };
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<unsigned short> red;  // top row first; empty: refused with `refusal`
        std::string refusal;
    } cases[] = {
        // Bottom row: four of colour 7; top row: colours 1 to 4 as they stand.
        {"eight bits", RleBmp(4, 2, 8, std::string("\4\7\0\0\0\4\1\2\3\4", 10) + endOfPicture),
         {1, 2, 3, 4, 7, 7, 7, 7}, ""},
        {"four bits", RleBmp(3, 1, 4, std::string("\0\3\x12\x30", 4) + endOfPicture), {1, 2, 3}, ""},
        {"encoded run past the row", RleBmp(2, 1, 8, std::string("\x09\6", 2) + endOfPicture), {6, 6}, ""},
        {"absolute run past the row", RleBmp(2, 1, 8, std::string("\0\3\1\1\1\0", 6) + endOfPicture), {},
         outside},
        {"four-bit absolute run past the row", RleBmp(3, 1, 4, std::string("\0\4\x11\x11", 4) + endOfPicture),
         {}, outside},
        {"absolute run after a run fills the row",
         RleBmp(4, 1, 8, std::string("\3\1\0\3\1\1\1\0", 8) + endOfPicture), {}, outside},
        {"moved below the last row", below, {}, outside},
        {"offset into the colour table", patched(10, 54 + 512), {}, malformed},
        {"negative offset", patched(10, 0x85000076), {}, malformed},
        {"header size 34", patched(14, 34), {}, malformed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GLastLog.clear();
        SliceImage_cls slice;
        const bool loaded = ReadPNG_cls::ReadSliceImage(dir.Write("runs.bmp", c.bytes), slice);
        EXPECT_EQ(loaded, !c.red.empty());
        EXPECT_EQ(slice.mRed, c.red);
        EXPECT_TRUE(GLastLog.StartsWith(c.refusal)) << GLastLog;
        if (c.refusal.empty()) {
            EXPECT_TRUE(GLastLog.empty()) << GLastLog;
        }
    }
}

// A picture is refused by what it would hold, not by its file: with a memory limit of 1 MB a
// PNG decoding to 1.8 MB (or to 1.4 MB of 16-bit samples) is refused before any buffer is
// made, with a message naming the cost, and neither the toolkit nor a slice read takes it.
class PictureBudget : public ModelRegistryFixture {};

TEST_F(PictureBudget, PicturesBeyondTheMemoryBudgetAreRefused)
{
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    ASSERT_NE(pref, nullptr);
    pref->mCMemoryLimitMB.SetBodyFromData(1LL);
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = &RecordLog;
    hvtest::TempDir dir;
    struct Case {
        int w, h, depth;
        bool fits;
    } cases[] = {{600, 400, 8, true}, {1000, 600, 8, false}, {600, 400, 16, false}};
    for (const Case& c : cases) {
        const std::string path = dir.File("p" + std::to_string(c.w) + "_" + std::to_string(c.depth) + ".png");
        ASSERT_TRUE(pngfix::Write(path, c.w, c.h, c.depth, PNG_COLOR_TYPE_RGB,
                                  std::vector<unsigned short>((size_t)c.w * c.h * 3, 7)));
        GLastLog.clear();
        FILE* f = std::fopen(path.c_str(), "rb");
        wxImage image, low;
        EXPECT_EQ(ReadPNG_cls().ReadPNG(f, path, image, low), c.fits) << c.w;
        if (f) std::fclose(f);
        // As a slice through the toolkit (the picture beside its red samples, 5 bytes a pixel)
        // none of them fits.
        EXPECT_TRUE(ReadPNG_cls::HasOversizedHeader(path)) << c.w;
        if (c.fits) continue;
        EXPECT_TRUE(GLastLog.Contains("more than the memory limit (MemoryLimitMB=1)")) << GLastLog;
        EXPECT_FALSE(image.IsOk());
    }
}

// A slice is weighed by what its decode holds at its peak, never less: a PNG of the kinds the
// reader takes has its rows decoded straight into the slice's red samples (2 bytes a pixel,
// where an RGB picture and its red copy held 5), any other picture its loader's peak or the
// picture beside the red samples copied from it. Within "MemoryLimitMB=" a slice is taken; over
// it, it is refused with the budget's message and nothing is decoded.
TEST_F(PictureBudget, SlicesAreWeighedByWhatTheirDecodeHolds)
{
    if (!hvtest::PeakHeap::IsCounting()) GTEST_SKIP() << "the sanitizer keeps its own allocator";
    RegisterLoaders();
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = &RecordLog;
    hvtest::TempDir dir;
    const int w = 900, h = 700;
    std::vector<unsigned short> samples((size_t)w * h * 4);
    for (size_t i = 0; i < samples.size(); i++) samples[i] = (unsigned short)(i * 2654435761u >> 16);
    auto bytes = [&](int depth) {
        std::vector<unsigned short> s = samples;
        for (unsigned short& v : s) v = depth == 16 ? v : (unsigned short)(v & 255);
        return s;
    };
    wxImage picture(w, h);
    for (size_t i = 0; i < (size_t)w * h * 3; i++) picture.GetData()[i] = (unsigned char)samples[i];
    wxImage withAlpha = picture.Copy();
    withAlpha.InitAlpha();
    for (size_t i = 0; i < (size_t)w * h; i++) withAlpha.GetAlpha()[i] = (unsigned char)(i % 200);
    struct Case {
        std::string name;
        bool toolkit;  // read by the toolkit's loader, weighed by its header
        PictureHeader_cls::Kind kind;
        std::function<int(size_t)> red;  // the red sample of pixel i; -1: not checked
    };
    std::vector<Case> cases;
    for (int depth : {8, 16})
        for (int channels : {1, 3}) {
            const std::string name = "s" + std::to_string(depth) + "_" + std::to_string(channels) + ".png";
            const std::vector<unsigned short> s = bytes(depth);
            ASSERT_TRUE(pngfix::Write(dir.File(name), w, h, depth, channels == 1 ? PNG_COLOR_TYPE_GRAY : PNG_COLOR_TYPE_RGB, s));
            cases.push_back({name, false, PictureHeader_cls::KIND_PNG, [s, channels](size_t i) { return (int)s[channels * i]; }});
        }
    const std::vector<unsigned short> rgba = bytes(8);
    ASSERT_TRUE(pngfix::Write(dir.File("rgba.png"), w, h, 8, PNG_COLOR_TYPE_RGBA, rgba));
    ASSERT_TRUE(pngfix::Write(dir.File("palette.png"), w, h, 1, PNG_COLOR_TYPE_PALETTE, std::vector<unsigned short>((size_t)w * h, 1)));
    cases.push_back({"rgba.png", true, PictureHeader_cls::KIND_PNG, [&rgba](size_t i) { return (int)rgba[4 * i]; }});
    cases.push_back({"palette.png", true, PictureHeader_cls::KIND_PNG, [](size_t) { return 200; }});
    const struct {
        const char* name;
        wxBitmapType type;
        PictureHeader_cls::Kind kind;
        const wxImage& image;
    } toolkit[] = {{"s.bmp", wxBITMAP_TYPE_BMP, PictureHeader_cls::KIND_BMP, picture},
                   {"s.jpg", wxBITMAP_TYPE_JPEG, PictureHeader_cls::KIND_JPEG, picture},
                   {"s.tif", wxBITMAP_TYPE_TIFF, PictureHeader_cls::KIND_TIFF, withAlpha},
                   {"s.tga", wxBITMAP_TYPE_TGA, PictureHeader_cls::KIND_TGA, withAlpha}};
    for (const auto& t : toolkit) {
        ASSERT_TRUE(t.image.SaveFile(dir.File(t.name), t.type)) << t.name;
        const bool lossy = t.kind == PictureHeader_cls::KIND_JPEG;
        cases.push_back({t.name, true, t.kind, [&picture, lossy](size_t i) { return lossy ? -1 : (int)picture.GetData()[3 * i]; }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.File(c.name);
        uint64_t weight = ReadPNG_cls::GetSliceBytes(w, h);
        if (c.toolkit) {
            PictureHeader_cls header;
            FILE* f = std::fopen(path.c_str(), "rb");
            ASSERT_TRUE(f && header.Read(f, c.kind));
            std::fclose(f);
            weight = header.GetLoadBytes(PictureHeader_cls::BUDGET_DATA);
        }
        SliceImage_cls slice;
        long long peak = 0;
        {
            hvtest::PeakHeap heap;
            ASSERT_TRUE(ReadPNG_cls::ReadSliceImage(path, slice));
            peak = heap.GetPeakBytes();
        }
        ASSERT_EQ(slice.mRed.size(), (size_t)w * h);
        size_t wrong = 0;
        for (size_t i = 0; i < slice.mRed.size(); i++) wrong += c.red(i) >= 0 && slice.mRed[i] != c.red(i);
        EXPECT_EQ(wrong, 0u);
        EXPECT_GE(peak, 2LL * w * h);  // the red samples at least: the count sees them
        EXPECT_LE(peak, (long long)weight) << peak / (double)(w * h) << " bytes a pixel";
    }

    // Its weight in whole MB is the smallest budget that takes the slice; one MB less refuses
    // it (where an 8-bit picture weighed 3 bytes a pixel was taken).
    const std::string path = dir.File("s8_1.png");
    const unsigned long long mb = (ReadPNG_cls::GetSliceBytes(w, h) + (1 << 20) - 1) >> 20;
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    ASSERT_NE(pref, nullptr);
    for (unsigned long long limit : {mb, mb - 1}) {
        pref->mCMemoryLimitMB.SetBodyFromData((long long)limit);
        GLastLog.clear();
        SliceImage_cls slice;
        const bool taken = ReadPNG_cls::ReadSliceImage(path, slice);
        EXPECT_EQ(taken, limit == mb);
        if (taken) continue;
        EXPECT_TRUE(slice.mRed.empty());
        EXPECT_EQ(GLastLog, wxString::Format("Picture of %d x %d pixels needs %llu MB, more than the memory limit "
                                             "(MemoryLimitMB=%llu): ", w, h, mb, limit) + wxString(path) + "::ReadPNG\n");
    }
}

// A stack is weighed whole before its first slice is decoded: the volume it fills (a byte a
// voxel, two for 16-bit slices), the texture its drawing will make (no GL has told how it
// keeps one: as much again, each row on whole 64 bytes) and the larger of one slice's decode at
// its peak and what the GL takes while it draws the stack. One that does not fit "MemoryLimitMB=" is refused with its sizes and the limit, though each
// slice alone would fit; one that fits is read within its weight.
TEST_F(PictureBudget, StacksAreWeighedWholeBeforeTheirFirstSlice)
{
    const bool counting = hvtest::PeakHeap::IsCounting();  // not under the sanitizers
    RegisterLoaders();
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = &RecordLog;
    hooks.mHooks.mpReadSliceImage = ReadPNG_cls::ReadSliceImage;
    hooks.mHooks.mpWeighSliceImage = ReadPNG_cls::WeighSliceImage;
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    ASSERT_NE(pref, nullptr);
    hvtest::TempDir dir;
    const int w = 700, h = 500, slices = 6;
    for (int depth : {8, 16}) {
        SCOPED_TRACE(depth);
        const std::string name = "d" + std::to_string(depth) + "_%04d.png";
        for (int z = 0; z < slices; z++) {
            std::vector<unsigned short> px((size_t)w * h);
            for (size_t i = 0; i < px.size(); i++) px[i] = (unsigned short)((i * 2654435761u >> 16) + 37 * z) & (depth == 8 ? 255 : 65535);
            char file[64];
            std::snprintf(file, sizeof file, name.c_str(), z);
            ASSERT_TRUE(pngfix::Write(dir.File(file), w, h, depth, PNG_COLOR_TYPE_GRAY, px));
        }
        const wxString first = wxString::FromUTF8(dir.File(name.substr(0, name.size() - 8) + "0000.png"));
        const uint64_t slice = ReadPNG_cls::GetSliceBytes(w, h);
        const uint64_t texture = (uint64_t)((w * depth / 8 + 63) / 64 * 64) * h * slices;  // h: a multiple of 4
        const uint64_t weight =
            (uint64_t)w * h * slices * (depth / 8) + texture + std::max<uint64_t>(slice, VolumeSnap_cls::msDrawingByte);
        const unsigned long long mb = (weight + (1 << 20) - 1) >> 20;
        ASSERT_LT(slice, (mb - 1) << 20);  // one slice alone fits the smaller budget
        VolumeFormat_cls format(nullptr, "V");
        for (unsigned long long limit : {mb - 1, mb}) {
            pref->mCMemoryLimitMB.SetBodyFromData((long long)limit);
            GLastLog.clear();
            VolumeSequence_cls stack;
            stack.SetDual(first, 0, 0, 1, 1);
            stack.CalcMaxOffsetDual();
            VolumeSnap_cls s(&stack, 0);
            s.SetStrFile(first);
            s.SetFileSequenceDual(&stack, 0);
            auto* c = new VolumeFormatClone_cls();
            c->CloneFromFormat(format);
            long long peak = 0;
            {
                hvtest::PeakHeap heap;
                s.ReadHeader(c, true);
                if (!s.ReadData(c, false)) delete c;
                peak = heap.GetPeakBytes();
            }
            if (limit < mb) {
                EXPECT_TRUE(s.IsReadFailed());
                EXPECT_EQ(s.GetNumVoxel(), 0);
                EXPECT_EQ(GLastLog, first + wxString::Format(": Stack of %d slices of %d x %d pixels needs %llu MB, more "
                                                             "than the memory limit (MemoryLimitMB=%llu)::Volume Read Failed\n",
                                                             slices, w, h, mb, limit));
                if (counting) {
                    EXPECT_LT(peak, (long long)slice);  // no slice was decoded
                }
                continue;
            }
            EXPECT_FALSE(s.IsReadFailed()) << s.mStrReadError;
            ASSERT_EQ(s.GetNumVoxel(), (long long)w * h * slices);
            EXPECT_EQ(s.mbUShort, depth == 16);
            if (!counting) continue;
            EXPECT_GE(peak, (long long)w * h * slices * (depth / 8));
            EXPECT_LE(peak, (long long)weight) << peak / (double)((long long)w * h) << " bytes a pixel";
        }
    }
}

// A volume box in a scene, drawn as the view prepares it.
class StackDrawBudget : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        RegisterLoaders();
        mpHooks = std::make_unique<hvtest::HookSwap<ModelHooks_cls>>();
        mpHooks->mHooks.mpReadSliceImage = ReadPNG_cls::ReadSliceImage;
        mpHooks->mHooks.mpWeighSliceImage = ReadPNG_cls::WeighSliceImage;
        simtest::SetClock(100, 0);
    }
    void TearDown() override
    {
        mpHooks.reset();
        SceneFixture::TearDown();
    }
    // Slices <stem>_0000.png ... of noise, each grey 8-bit of w x h unless `odd` gives slice z
    // another size (the picture's width, height and PNG colour type and depth).
    wxString WriteStack(const std::string& stem, int w, int h, int slices,
                        const std::function<bool(int z, int& w, int& h, int& type, int& depth)>& odd = nullptr)
    {
        for (int z = 0; z < slices; z++) {
            int sw = w, sh = h, type = PNG_COLOR_TYPE_GRAY, depth = 8;
            if (odd) odd(z, sw, sh, type, depth);
            const int channels = type == PNG_COLOR_TYPE_RGBA ? 4 : 1;
            std::vector<unsigned short> px((size_t)sw * sh * channels);
            for (size_t i = 0; i < px.size(); i++)
                px[i] = (unsigned short)(((i * 2654435761u) >> 16) + 37 * z) & (depth == 8 ? 255 : 65535);
            const std::string file = mDir.File(wxString::Format("%s_%04d.png", stem, z).ToStdString());
            if (!pngfix::Write(file, sw, sh, depth, type, px)) return wxString();
        }
        return wxString::FromUTF8(mDir.File(stem + "_0000.png").c_str());
    }
    VolumeBox_cls* NewStackBox(const wxString& name, const wxString& first)
    {
        auto* box = new VolumeBox_cls(Scene(), name);
        Scene()->InsertSceneObjNative(box, -1);
        box->mCZStack.SetBodyFromData(1);
        box->mCPath.SetBodyFromData(first);
        return box;
    }
    // The heap the box's draw preparation holds at its peak.
    static long long PreparePeak(VolumeBox_cls* box)
    {
        hvtest::PeakHeap heap;
        box->PrepareDraw(0, 0, false);
        return heap.GetPeakBytes();
    }
    void Remove(SceneObj_cls* object) { Read("SceneObjCtrl::Delete::" + object->GetStrName() + "\n"); }
    long long Held()
    {
        long long held = 0;
        Scene()->GetTotalUsedMemoryByte(held);
        return held;
    }
    // The figure of a refusal ("... needs N MB, ..."), or 0.
    static long long NeededMB(const wxString& error)
    {
        const int at = error.Find(" needs ");
        return at == wxNOT_FOUND ? 0 : std::atoll(error.Mid((size_t)at + 7).ToStdString().c_str());
    }
    std::unique_ptr<hvtest::HookSwap<ModelHooks_cls>> mpHooks;
    hvtest::TempDir mDir;
};

// A slice whose header gives another size or depth than slice 0's refuses the stack at the
// weighing, which reads every slice's header: no slice is decoded (the odd one may be many
// times larger than the rest), and the reason names the slice, its size and slice 0's.
TEST_F(StackDrawBudget, ASliceUnlikeSliceZeroRefusesTheStackBeforeAnySliceIsDecoded)
{
    const bool counting = hvtest::PeakHeap::IsCounting();
    simtest::SetPrefInt("MemoryLimitMB=", 4000);
    const int w = 1000, h = 800, slices = 4;
    const struct {
        const char* name;
        int z;          // the odd slice
        int w, h, type, depth;
        const char* why;  // after "slice <z> "
    } cases[] = {{"larger", 1, 3000, 2500, PNG_COLOR_TYPE_RGBA, 8, "is 3000 x 2500, not 1000 x 800 as slice 0"},
                 {"narrower", 3, 999, 800, PNG_COLOR_TYPE_GRAY, 8, "is 999 x 800, not 1000 x 800 as slice 0"},
                 {"deeper", 2, 1000, 800, PNG_COLOR_TYPE_GRAY, 16, "has another bit depth than slice 0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString first = WriteStack(c.name, w, h, slices, [&](int z, int& sw, int& sh, int& type, int& depth) {
            if (z != c.z) return false;
            sw = c.w, sh = c.h, type = c.type, depth = c.depth;
            return true;
        });
        ASSERT_FALSE(first.empty());
        VolumeBox_cls* box = NewStackBox(c.name, first);
        const long long peak = PreparePeak(box);
        VolumeSnap_cls* snap = box->GetPCCurrentSnap();
        ASSERT_NE(snap, nullptr);
        EXPECT_TRUE(snap->IsReadFailed());
        const wxString odd = wxString::FromUTF8(mDir.File(wxString::Format("%s_%04d.png", c.name, c.z).ToStdString()).c_str());
        EXPECT_EQ(snap->mStrReadError, first + wxString::Format(": slice %d %s: ", c.z, c.why) + odd);
        EXPECT_EQ(snap->GetNumVoxel(), 0);
        EXPECT_EQ(Held(), 0);
        if (counting) {
            EXPECT_LT(peak, 2LL * w * h) << "a slice was decoded";
        }
        Remove(box);
    }
}

// A stack is weighed beside what every other object holds and cannot let go of before the read:
// two boxes on one stack under a limit of its figure, the second is left by the read-ahead and
// refused by its draw with the figures and nothing decoded, and read once the first has gone; under a limit of both, both are read
// within it. Beside a particle object, the frames it holds ahead of the one it draws go first;
// its drawn frame stays, and a limit one MB short of it and the stack refuses the stack with
// nothing let go.
TEST_F(StackDrawBudget, AStackIsWeighedBesideWhatTheOtherObjectsHold)
{
    const bool counting = hvtest::PeakHeap::IsCounting();
    const int w = 1000, h = 800, slices = 12;
    const wxString first = WriteStack("shared", w, h, slices);
    ASSERT_FALSE(first.empty());

    // The stack's figure, from a refusal under a limit of 1 MB.
    simtest::SetPrefInt("MemoryLimitMB=", 1);
    VolumeBox_cls* a = NewStackBox("A", first);
    a->PrepareDraw(0, 0, false);
    const long long mb = NeededMB(a->GetPCCurrentSnap()->mStrReadError);
    ASSERT_GT(mb, 1) << a->GetPCCurrentSnap()->mStrReadError;

    simtest::SetPrefInt("MemoryLimitMB=", mb);
    a->Reload();
    a->PrepareDraw(0, 0, false);
    ASSERT_FALSE(a->GetPCCurrentSnap()->IsReadFailed()) << a->GetPCCurrentSnap()->mStrReadError;
    const long long heldByA = Held();
    ASSERT_GT(heldByA, 0);
    VolumeBox_cls* b = NewStackBox("B", first);
    // The idle loop's read-ahead leaves it for later, and says nothing.
    b->CheckFileSequence();
    int heldMB = 0;
    EXPECT_FALSE(Scene()->KeepMemoryBudget(true, heldMB));
    ASSERT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
    VolumeSnap_cls* snap = b->mpCVolumeSequence->GetPCSnap(0);
    ASSERT_NE(snap, nullptr);
    EXPECT_FALSE(snap->IsReadFailed()) << snap->mStrReadError;
    EXPECT_EQ(Held(), heldByA);
    long long peak = PreparePeak(b);
    snap = b->GetPCCurrentSnap();
    ASSERT_NE(snap, nullptr);
    EXPECT_TRUE(snap->IsReadFailed());
    const long long limit = mb << 20;
    EXPECT_EQ(snap->mStrReadError,
              first + wxString::Format(": Stack of %d slices of %d x %d pixels needs %lld MB, more than the %lld MB the "
                                       "memory limit (MemoryLimitMB=%lld) leaves beside the %lld MB other objects hold and "
                                       "cannot let go of",
                                       slices, w, h, mb, (limit - heldByA) >> 20, mb, (heldByA + (1 << 20) - 1) >> 20));
    EXPECT_EQ(Held(), heldByA);
    if (counting) {
        EXPECT_LT(peak, 2LL * w * h) << "a slice was decoded";
    }
    // Refused, it is not weighed again while nothing changes; once the first box has gone it
    // is, and read within the limit.
    snap->mStrReadError.clear();
    b->PrepareDraw(0, 0, false);
    EXPECT_TRUE(snap->mStrReadError.empty()) << snap->mStrReadError;
    Remove(a);
    peak = PreparePeak(b);
    snap = b->GetPCCurrentSnap();
    ASSERT_FALSE(snap->IsReadFailed()) << snap->mStrReadError;
    EXPECT_EQ(snap->GetNumVoxel(), (long long)w * h * slices);
    EXPECT_EQ(b->mpCCurrent->GetNumVoxel(), (long long)w * h * slices);  // and drawn
    if (counting) {
        EXPECT_LE(peak, limit) << (peak >> 20) << " MiB at the peak";
    }

    // Under a limit of both, both are read within it.
    const long long heldByB = Held();
    simtest::SetPrefInt("MemoryLimitMB=", mb + ((heldByB + (1 << 20) - 1) >> 20));
    a = NewStackBox("A", first);
    peak = PreparePeak(a);
    ASSERT_FALSE(a->GetPCCurrentSnap()->IsReadFailed()) << a->GetPCCurrentSnap()->mStrReadError;
    if (counting) {
        EXPECT_LE(heldByB + peak, Preference_cls::GetMemoryLimitByte()) << ((heldByB + peak) >> 20) << " MiB at the peak";
    }
    Remove(a);
    Remove(b);
    ASSERT_EQ(Held(), 0);

    // A particle object: the frame it draws and three frames read ahead, about 5 MB each.
    simtest::SetPrefInt("ParticleMax=", 1000000);
    auto* particles = new Particle_cls(Scene(), "Dots");
    Scene()->InsertSceneObjNative(particles, -1);
    const std::string dots = simtest::WriteNumbered(mDir, "dots", ".bin", 4, hvtest::DefaultBinary(300000, 300000));
    particles->mCPath.SetBodyFromData(wxString::FromUTF8(dots.c_str()));
    particles->CheckFileSequence();
    ParticleSequence_cls& seq = *particles->mpCParticleSequence;
    auto readAll = [&] {
        for (int f = 0; f < 4; f++) {
            ParticleSnap_cls* s = seq.GenerateIfNot(f);
            particles->PrepareFilename(s, f);
            auto* clone = new ParticleFormatClone_cls();
            clone->CloneFromFormat(*particles->mpCFormat, false);
            if (!(s->ReadHeader(clone) && s->ReadData(clone, false))) delete clone;
        }
        seq.mVDrawSlot[0] = {0};  // frame 0 is drawn
    };
    readAll();
    const long long drawn = seq.GetSnapAt(0) ? static_cast<ParticleSnap_cls*>(seq.GetSnapAt(0))->GetUsedMemoryByte() : 0;
    ASSERT_GT(drawn, 4LL << 20);
    ASSERT_GT(Held(), 3 * drawn);
    for (int spare : {0, -1}) {
        SCOPED_TRACE(spare);
        readAll();
        const long long limitMB = mb + ((drawn + (1 << 20) - 1) >> 20) + spare;
        simtest::SetPrefInt("MemoryLimitMB=", limitMB);
        b = NewStackBox("B", first);
        const long long before = Held();
        peak = PreparePeak(b);
        snap = b->GetPCCurrentSnap();
        ASSERT_NE(snap, nullptr);
        EXPECT_NE(seq.GetSnapAt(0), nullptr) << "the drawn frame went";
        if (spare == 0) {
            ASSERT_FALSE(snap->IsReadFailed()) << snap->mStrReadError;
            EXPECT_EQ(seq.GetSnapAt(3), nullptr) << "a frame held ahead stayed";
            if (counting) {
                // What went before the read counts off; what stayed, the read's peak adds to.
                EXPECT_LE(Held() - b->GetUsedMemoryByte() + peak, limitMB << 20) << (peak >> 20) << " MiB at the peak";
            }
        } else {
            EXPECT_TRUE(snap->IsReadFailed());
            EXPECT_TRUE(snap->mStrReadError.Contains(wxString::Format("needs %lld MB, more than the", mb))) << snap->mStrReadError;
            EXPECT_EQ(Held(), before) << "frames went for nothing";
        }
        Remove(b);
    }
}

// A stack of image slices is weighed, before any slice is decoded, by all that its read and its
// drawing hold at once: the volume, the texture the drawing will make (weighed as if a GL keeps
// it in main memory: no GL has told otherwise here), and beside them the heaviest slice's
// decode (an RGBA slice after a grey slice 0 decodes heavier) or what the drawing holds: the
// GL's working memory and the render buffer's own copy and mask when a boolean changes the
// voxels. Drawn as read, the buffer shows the snapshot's
// voxels, so the volume is held and counted once. A stack within "MemoryLimitMB=" is read and
// prepared for drawing within it (the heap measured at its peak); one MB less refuses it with
// the figure it needs, and nothing is decoded.
TEST_F(StackDrawBudget, StacksAreReadAndDrawnWithinTheirWeight)
{
    const bool counting = hvtest::PeakHeap::IsCounting();  // not under the sanitizers
    RegisterLoaders();
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpReadSliceImage = ReadPNG_cls::ReadSliceImage;
    hooks.mHooks.mpWeighSliceImage = ReadPNG_cls::WeighSliceImage;
    simtest::SetClock(100, 0);
    hvtest::TempDir dir;
    const int w = 1000, h = 800, slices = 12;
    const long long volume = (long long)w * h * slices;
    auto* box = new VolumeBox_cls(Scene(), "Stack");
    Scene()->InsertSceneObjNative(box, -1);
    box->mCZStack.SetBodyFromData(1);
    const struct {
        const char* name;
        bool rgba;     // slices after the first are RGBA
        bool boolean;  // the box cuts its voxels
    } cases[] = {{"grey", false, false}, {"rgba", true, false}, {"cut", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned long long decode = 0;
        for (int z = 0; z < slices; z++) {
            const bool rgba = c.rgba && z > 0;
            std::vector<unsigned short> px((size_t)w * h * (rgba ? 4 : 1));
            for (size_t i = 0; i < px.size(); i++) px[i] = (unsigned short)(((i * 2654435761u) >> 16) + 37 * z) & 255;
            const std::string file = dir.File(wxString::Format("%s_%04d.png", c.name, z).ToStdString());
            ASSERT_TRUE(pngfix::Write(file, w, h, 8, rgba ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_GRAY, px));
            SliceWeight_cls weight;
            ASSERT_TRUE(ReadPNG_cls::WeighSliceImage(file, weight));
            decode = std::max(decode, weight.mDecodeBytes);
        }
        const unsigned long long drawing = (c.boolean ? 2 * volume : 0) + VolumeSnap_cls::msDrawingByte;
        const unsigned long long beside = std::max<unsigned long long>(decode, drawing);
        const unsigned long long texture = 1024ULL * h * slices;  // rows of 1000 voxels on 1024 bytes
        const unsigned long long mb = (volume + texture + beside + (1 << 20) - 1) >> 20;
        const wxString first = wxString::FromUTF8(dir.File(std::string(c.name) + "_0000.png").c_str());
        if (c.boolean) Read(box->GetStrTag() + "::New::DataProc::VolumeBoolean_cls::Cut\n");
        for (unsigned long long limit : {mb - 1, mb}) {
            SCOPED_TRACE(limit);
            simtest::SetPrefInt("MemoryLimitMB=", (long long)limit);
            box->Reload();
            box->mpCCurrent->Clear();
            box->mCPath.SetBodyFromData(first);
            long long peak = 0;
            {
                hvtest::PeakHeap heap;
                box->PrepareDraw(0, 0, false);
                peak = heap.GetPeakBytes();
            }
            VolumeSnap_cls* snap = box->GetPCCurrentSnap();
            ASSERT_NE(snap, nullptr);
            if (limit < mb) {
                EXPECT_TRUE(snap->IsReadFailed());
                EXPECT_EQ(snap->mStrReadError,
                          first + wxString::Format(": Stack of %d slices of %d x %d pixels needs %llu MB, more than the "
                                                   "memory limit (MemoryLimitMB=%llu)", slices, w, h, mb, limit));
                EXPECT_EQ(box->mpCCurrent->GetNumVoxel(), 0);
                if (counting) {
                    EXPECT_LT(peak, 2LL * w * h);  // no slice was decoded
                }
            } else {
                ASSERT_FALSE(snap->IsReadFailed()) << snap->mStrReadError;
                ASSERT_NE(box->mpCCurrent->mpData_uchar, nullptr);
                EXPECT_EQ(box->mpCCurrent->mpData_uchar == snap->mpData_uchar, !c.boolean);
                long long held = 0;
                Scene()->GetTotalUsedMemoryByte(held);
                EXPECT_EQ(held, c.boolean ? 3 * volume : volume);
                int heldMB = 0;
                EXPECT_FALSE(Scene()->KeepMemoryBudget(false, heldMB));  // within the budget
                std::printf("%s: needs %llu MB, heap peak %.1f MiB\n", c.name, mb, peak / 1048576.0);
                if (counting) {
                    EXPECT_GE(peak, volume);
                    EXPECT_LE(peak, (long long)limit << 20) << (peak >> 20) << " MiB at the peak";
                }
            }
        }
    }
}

// Textures keep to "MemoryLimitTexMB=" and nothing else: a picture over the data budget loads
// as a texture, one over the texture budget is refused from its header, PNG or not, with a
// message naming the texture budget.
TEST_F(PictureBudget, TexturesKeepToTheTextureBudget)
{
    RegisterLoaders();
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    ASSERT_NE(pref, nullptr);
    pref->mCMemoryLimitMB.SetBodyFromData(1LL);
    pref->mCMemoryLimitTexMB.SetBodyFromData(10LL);
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = &RecordLog;
    hvtest::TempDir dir;
    const auto texture = PictureHeader_cls::BUDGET_TEXTURE;
    struct Case {
        int w, h;
        bool fits;
    } cases[] = {{1000, 600, true}, {1000, 1000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h);
        const std::string png = dir.File("t" + std::to_string(c.h) + ".png");
        ASSERT_TRUE(pngfix::Write(png, c.w, c.h, 8, PNG_COLOR_TYPE_RGB, std::vector<unsigned short>((size_t)c.w * c.h * 3, 7)));
        wxImage image, low;
        FILE* f = std::fopen(png.c_str(), "rb");
        GLastLog.clear();
        EXPECT_EQ(ReadPNG_cls().ReadPNG(f, png, image, low, texture), c.fits);
        if (f) std::fclose(f);
        EXPECT_EQ(ReadPNG_cls::HasOversizedHeader(png, texture), !c.fits);
        if (!c.fits) {
            EXPECT_EQ(GLastLog, "Picture of 1000 x 1000 pixels needs 14 MB, more than the texture memory limit "
                                "(MemoryLimitTexMB=10): " + wxString(png) + "::ReadPNG\n");
        }
        // The same picture as a BMP goes to the toolkit, which is asked only within the budget.
        const std::string bmp = dir.File("t" + std::to_string(c.h) + ".bmp");
        ASSERT_TRUE(wxImage(c.w, c.h).SaveFile(bmp, wxBITMAP_TYPE_BMP));
        GLastLog.clear();
        wxImage loaded;
        EXPECT_EQ(ReadPNG_cls::LoadWithToolkit(loaded, bmp, texture), c.fits);
        EXPECT_EQ(GLastLog.Contains("more than the texture memory limit (MemoryLimitTexMB=10)"), !c.fits) << GLastLog;
        // As data both are over the budget of 1 MB.
        EXPECT_FALSE(ReadPNG_cls::LoadWithToolkit(loaded, bmp));
        EXPECT_TRUE(GLastLog.Contains("more than the memory limit (MemoryLimitMB=1)")) << GLastLog;
    }
}

// A slice whose read fails part way (a failing disk or share), of any kind the readers take, is
// no slice: the toolkit's loaders would take the failed read as the picture's end and give a
// partial picture. The log names the file and the system's error; a file failing at its very
// start (the process's own memory file) is no slice either.
TEST(PictureHeader, SlicesWhoseReadFailsAreRefusedWithTheReason)
{
    RegisterLoaders();
    hvtest::FailingFiles failing;
    if (!failing.IsMounted()) GTEST_SKIP() << failing.GetStrWhy();
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = &RecordLog;
    hvtest::TempDir dir;
    const int w = 256, h = 256;
    wxImage noise(w, h);
    std::vector<unsigned short> samples((size_t)w * h * 3);
    for (size_t i = 0; i < samples.size(); i++) samples[i] = noise.GetData()[i] = (unsigned char)(i * 2654435761u >> 24);
    ASSERT_TRUE(pngfix::Write(dir.File("s.png"), w, h, 8, PNG_COLOR_TYPE_RGB, samples));
    ASSERT_TRUE(noise.SaveFile(dir.File("s.bmp"), wxBITMAP_TYPE_BMP));
    ASSERT_TRUE(noise.SaveFile(dir.File("s.jpg"), wxBITMAP_TYPE_JPEG));
    ASSERT_TRUE(noise.SaveFile(dir.File("s.tif"), wxBITMAP_TYPE_TIFF));
    std::vector<std::string> paths = {"/proc/self/mem"};
    for (const char* name : {"s.png", "s.bmp", "s.jpg", "s.tif"}) {
        const std::string bytes = hvtest::ReadFileBytes(dir.File(name));
        SliceImage_cls whole;
        ASSERT_TRUE(ReadPNG_cls::ReadSliceImage(dir.File(name), whole)) << name;
        paths.push_back(failing.Add(name, bytes, bytes.size() / 2));
        ASSERT_TRUE(hvtest::FailsMidRead(paths.back(), bytes.size() / 2));
    }
    for (const std::string& path : paths) {
        GLastLog.clear();
        SliceImage_cls slice;
        EXPECT_FALSE(ReadPNG_cls::ReadSliceImage(path, slice)) << path;
        EXPECT_TRUE(slice.mRed.empty()) << path;
        EXPECT_EQ(GLastLog, "The file could not be read to its end: " + wxSysErrorMsgStr(EIO) + ": " + wxString(path) + "::ReadPNG\n");
    }
}
