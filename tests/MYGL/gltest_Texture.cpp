/*
 * Exercises GLTexture_cls and GLTexture1D_cls against a live GL context by building textures from
 * a wxImage, from raw buffers, from picture files or from a drawing, then reading the uploaded
 * texels back through the textest helpers to check size, depth, internal format and row order.
 * Load tests wrap each case in a temporary directory, a preference scope and a log scope, so
 * preference changes and log text stay inside the test. One test swaps the model hooks to capture
 * texts posted to the main window. The shared work images msCImgWorkSpace and msCImgWorkSpaceDW
 * are passed to every file load and are expected to be released afterwards, on success and on
 * failure alike.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <cerrno>
#include <vector>

#include <GL/gl.h>

#include "support/PngFixture.h"
#include "GRAPHIC/clsWritePNG.h"
#include "support/TextureTestUtil.h"
#include "CORE/clsModelHooks.h"
#include "GRAPHIC/clsPictureHeader.h"
#include "GRAPHIC/clsReadPNG.h"
#include "MYGL/clsGLTexture.h"
#include "support/AllocationCount.h"
#include "support/FailingFiles.h"
#include "support/HookSwap.h"
#include "support/GLTestContext.h"
#include "support/PrintWx.h"
#include "support/TestUtil.h"

using textest::GetTexels;

namespace {

// Filled by the mpPostLog hook installed in the budget test and cleared before each of its cases,
// so every case sees only its own posts.
std::vector<wxString> GPosted;  // texts posted to the main window

// Every test calls this first because the GL queries and uploads below need a current context, and
// all tests share the one context that GLTestContext holds.
void MakeTextureContextCurrent()
{
    auto& gl = hvtest::GLTestContext::Get();
    ASSERT_TRUE(gl.IsOk());
    gl.MakeCurrent();
}

// The red channel grows by 10 per column and the green by 20 per row, with blue fixed at 200, so a
// read-back texel shows where it came from; for example (2, 1) gives red 21 and green 22.
wxImage Picture(int w, int h)
{
    wxImage image(w, h, false);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image.SetRGB(x, y, (unsigned char)(10 * x + 1), (unsigned char)(20 * y + 2), 200);
    return image;
}

}  // namespace

TEST(TextureBase, RecordAlignmentAndEmptyImage)
{
    MakeTextureContextCurrent();
    GLTexture_cls t;
    // An untouched texture has no size, so its byte estimate is 0 and ClearImage has nothing to
    // release.
    EXPECT_EQ(t.GetByte(), 0);
    EXPECT_FALSE(t.ClearImage());
    t.SetEmptyImage();
    EXPECT_NE(t.mTexName, 0u);
    // The estimate is width x height x depth / 8 x 3, so the 1 x 1, 8-bit empty image weighs 1 x 1
    // x 8 / 8 x 3 = 3.
    EXPECT_EQ(t.GetByte(), 3);
    EXPECT_EQ(t.mWidth, 1);
    auto texel = GetTexels(GL_RGBA, 4, 1, 1);
    EXPECT_EQ(texel, std::vector<unsigned char>({0, 0, 0, 0}));
    EXPECT_TRUE(t.ClearImage());
    EXPECT_EQ(t.mTexName, 0u);
    EXPECT_EQ(t.mDepth, 0);

    // The expected unpack alignment is the largest of 8, 4, 2 and 1 that divides the width: 16
    // gives 8, 12 gives 4 (not a multiple of 8), 6 gives 2 and 7 gives 1.
    struct { int width, alignment; } cases[] = {{16, 8}, {12, 4}, {7, 1}, {6, 2}};
    for (auto& c : cases) {
        t.SetAlignment(c.width);
        GLint a = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &a);
        EXPECT_EQ(a, c.alignment) << c.width;
    }
    // The estimate counts three channels and does not wrap for large textures.
    t.mWidth = 32768;
    // 32768 x 32768 x 16 / 8 x 3 is about 6.4e9, far past the 32-bit range, so GetByte must
    // compute in 64 bits to return it.
    t.mHeight = 32768;
    t.mDepth = 16;
    EXPECT_EQ(t.GetByte(), 32768LL * 32768 * 6);
    // These sizes were set by hand with no matching GL texture, so they are reset to zero before
    // the object is destroyed.
    t.mWidth = t.mHeight = t.mDepth = 0;
}

TEST(GLTexture, UploadsImagesOfAnyWidthExactly)
{
    MakeTextureContextCurrent();
    // Widths 3 and 5 are not multiples of 4, so their rows upload correctly only when SetAlignment
    // has lowered the unpack alignment; 8 and 12 cover the aligned cases.
    for (int w : {3, 8, 5, 12}) {
        SCOPED_TRACE(w);
        wxImage image = Picture(w, 3);
        GLTexture_cls t;
        t.CopyFromImage(image);
        EXPECT_EQ(t.mWidth, w);
        EXPECT_EQ(t.mHeight, 3);
        EXPECT_EQ(t.mDepth, 8);
        t.BindTexture();
        EXPECT_EQ(textest::BoundInternalFormat(), GL_RGB);
        auto texels = GetTexels(GL_RGB, 3, w, 3);
        // wxImage data is tightly packed RGB with the top row first, so a byte-for-byte match
        // shows that CopyFromImage neither pads nor flips rows.
        EXPECT_EQ(0, memcmp(texels.data(), image.GetData(), texels.size()));
    }
    // With alpha: RGBA, alpha kept per pixel.
    wxImage image = Picture(3, 2);
    image.InitAlpha();
    // After InitAlpha every pixel is opaque; only pixel (1, 1) is then given alpha 17.
    image.SetAlpha(1, 1, 17);
    GLTexture_cls t;
    t.CopyFromImage(image);
    t.BindTexture();
    EXPECT_EQ(textest::BoundInternalFormat(), GL_RGBA);
    auto texels = GetTexels(GL_RGBA, 4, 3, 2);
    // The index is (row x width + column) x 4 + channel, so this reads the alpha of pixel (1, 1),
    // and texels[3] reads the alpha of pixel (0, 0).
    EXPECT_EQ(texels[(1 * 3 + 1) * 4 + 3], 17);
    EXPECT_EQ(texels[3], 255);
    EXPECT_EQ(texels[(1 * 3 + 2) * 4 + 0], image.GetRed(2, 1));
}

TEST(GLTexture, RawUploadsRecordFormatAndDepth)
{
    MakeTextureContextCurrent();
    GLTexture_cls t;
    std::vector<unsigned char> rgba(5 * 3 * 4, 9);
    // Five texels per row makes a 60-byte buffer; an 8-bit RGBA upload records depth 8.
    t.CopyFromDataRGBA(rgba.data(), 5, 3);
    EXPECT_EQ(t.mDepth, 8);
    std::vector<unsigned short> rgba16(5 * 3 * 4, 30000);
    t.CopyFromDataRGBA16(rgba16.data(), 5, 3);
    t.BindTexture();
    // 16-bit samples are uploaded to a half-float internal format and recorded at depth 16.
    EXPECT_EQ(textest::BoundInternalFormat(), GL_RGBA16F);
    EXPECT_EQ(t.mDepth, 16);
    std::vector<float> depth(7 * 2, 0.5f);
    t.CopyFromDataFloat(depth.data(), 7, 2);
    EXPECT_EQ(t.mWidth, 7);
    // A float upload is recorded at depth 16, so the estimate is 7 x 2 x 16 / 8 x 3 = 84.
    EXPECT_EQ(t.GetByte(), 7 * 2 * 16 / 8 * 3);
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);  // uploads end unbound
}

TEST(GLTexture, LoadImageReadsPngAtEightAndSixteenBitsFlipped)
{
    MakeTextureContextCurrent();
    hvtest::TempDir dir;
    textest::PreferenceScope pref;
    textest::LogScope log;
    // 16 bit: 3 x 2, top row first; the texture's first row must be the bottom row.
    unsigned short data[18];
    // The first nine samples (the three RGB pixels of the top row) are 0x1000 and the last nine
    // are 0xF000, which makes a flip easy to spot.
    for (int i = 0; i < 18; ++i) data[i] = (unsigned short)(i < 9 ? 0x1000 : 0xF000);
    std::string p16 = dir.File("d16.png");
    ASSERT_TRUE(WritePNG_cls().WritePNG(p16, data, wxSize(3, 2), 2, false));
    GLTexture_cls t16;
    EXPECT_TRUE(t16.LoadImage(p16, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));
    EXPECT_EQ(t16.mDepth, 16);
    EXPECT_EQ(t16.mWidth, 3);
    EXPECT_EQ(t16.mHeight, 2);
    t16.BindTexture();
    EXPECT_EQ(textest::BoundInternalFormat(), GL_RGB16F);
    float px[18];
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_FLOAT, px);
    // The first float texel comes from the picture's bottom row (0xF000), and px[9], the start of
    // the second texel row, comes from the top row (0x1000).
    EXPECT_NEAR(px[0], 0xF000 / 65535.0, 1e-3);
    EXPECT_NEAR(px[9], 0x1000 / 65535.0, 1e-3);
    // The work images are released once the load has finished, so their memory is not kept between
    // loads.
    EXPECT_FALSE(GLTexture_cls::msCImgWorkSpace.IsOk());
    EXPECT_FALSE(GLTexture_cls::msCImgWorkSpaceDW.IsOk());
    EXPECT_TRUE(log.mLog.Has(p16 + "::Load Success"));

    // 8 bit, odd width.
    std::string p8 = dir.File("d8.png");
    ASSERT_TRUE(textest::WriteRGB8(p8, 5, 4));
    GLTexture_cls t8;
    EXPECT_TRUE(t8.LoadImage(p8, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));
    EXPECT_EQ(t8.mDepth, 8);
    t8.BindTexture();
    auto texels = GetTexels(GL_RGB, 3, 5, 4);
    // The expectations read red as the picture column and green as the picture row, so a first
    // texel with green 3 is the bottom row of the 4-row picture.
    EXPECT_EQ(texels[0 * 3 + 1], 3);       // first texel row: picture row 3
    EXPECT_EQ(texels[(3 * 5 + 4) * 3], 4); // last texel: picture (4, 0)
    EXPECT_EQ(texels[(3 * 5 + 4) * 3 + 1], 0);

    // The same request again changes nothing; a new wrap mode reloads.
    EXPECT_FALSE(t8.LoadImage(p8, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));
    // Changing the wrap mode makes the same path count as a new request, so the next call reloads
    // it.
    t8.mWrap = GL_REPEAT;
    EXPECT_TRUE(t8.LoadImage(p8, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));

    // An RGBA PNG is declined by the PNG reader and loaded at 8 bits by the toolkit.
    wxImage rgba = Picture(4, 4);
    rgba.InitAlpha();
    rgba.SetAlpha(0, 0, 0);
    textest::EnsurePngHandler();
    std::string pa = dir.File("rgba.png");
    ASSERT_TRUE(rgba.SaveFile(pa, wxBITMAP_TYPE_PNG));
    GLTexture_cls ta;
    // The RGBA file still loads, but only through the toolkit, which gives an 8-bit texture with
    // an alpha channel.
    EXPECT_TRUE(ta.LoadImage(pa, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));
    EXPECT_EQ(ta.mDepth, 8);
    ta.BindTexture();
    EXPECT_EQ(textest::BoundInternalFormat(), GL_RGBA);
}

TEST(GLTexture, LoadImageFallsBackForKindsThePngReaderDeclines)
{
    MakeTextureContextCurrent();
    hvtest::TempDir dir;
    textest::PreferenceScope pref;
    textest::EnsurePngHandler();
    struct Case {
        const char* name;
        int bitDepth, colorType;
        bool interlace;
        std::vector<unsigned short> samples;  // 2 x 2
        // The expected red is that of the picture's top-left pixel after the fallback reduces it
        // to 8 bits: 0x8080 becomes 0x80, and the 2-bit grey maximum 3 becomes 255.
        unsigned char red;                    // of the texel at the top left of the picture
    } cases[] = {
        {"interlaced16.png", 16, PNG_COLOR_TYPE_RGB, true, std::vector<unsigned short>(12, 0x8080), 0x80},
        {"palette.png", 8, PNG_COLOR_TYPE_PALETTE, false, {1, 0, 0, 1}, 200},  // palette entry 1
        {"grey2.png", 2, PNG_COLOR_TYPE_GRAY, false, {3, 0, 0, 3}, 255},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = dir.File(c.name);
        ASSERT_TRUE(pngfix::Write(path, 2, 2, c.bitDepth, c.colorType, c.samples, c.interlace));
        GLTexture_cls t;
        EXPECT_TRUE(t.LoadImage(path, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));
        EXPECT_EQ(t.mDepth, 8);
        EXPECT_EQ(t.mWidth, 2);
        t.BindTexture();
        auto texels = GetTexels(GL_RGB, 3, 2, 2);
        // Index (1 x 2 + 0) x 3 is the second texel row, column 0; because the rows are flipped,
        // that is the picture's top-left pixel.
        EXPECT_EQ(texels[(1 * 2 + 0) * 3], c.red);  // flipped: the top row is the last texel row
    }
}

TEST(GLTexture, LoadImageRefusesBadFilesAsWhitePixels)
{
    MakeTextureContextCurrent();
    hvtest::TempDir dir;
    textest::PreferenceScope pref;
    std::string good = dir.File("good.png");
    ASSERT_TRUE(textest::WriteRGB8(good, 16, 16));
    std::string bytes = hvtest::ReadFileBytes(good);
    std::string huge = bytes;
    // In a PNG the IHDR width and height are big-endian values at byte offsets 16 and 20, so
    // setting their high bytes to 0x7F asks for a picture billions of pixels wide and high.
    huge[16] = 0x7F;  // width 2^31 - ..., checksum left wrong
    huge[20] = 0x7F;
    struct Case {
        const char* name;
        std::string content;
    } cases[] = {
        {"text.png", "not a picture at all"},
        {"truncated.png", bytes.substr(0, bytes.size() / 2)},
        {"huge.png", huge},
        {"empty.png", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        textest::LogScope log;
        std::string path = dir.Write(c.name, c.content);
        GLTexture_cls t;
        EXPECT_FALSE(t.LoadImage(path, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));
        // Every refused file leaves a 1 x 1, 8-bit texture, the white pixel of a failed load, and
        // never a partial picture.
        EXPECT_EQ(t.mWidth, 1);
        EXPECT_EQ(t.mHeight, 1);
        EXPECT_EQ(t.mDepth, 8);
        EXPECT_TRUE(log.mLog.Has(path + "::Load Failed"));
        EXPECT_FALSE(log.mLog.Has("::Load Success"));
        EXPECT_FALSE(GLTexture_cls::msCImgWorkSpace.IsOk());
    }
}

// Textures (and with them height-field pictures, which the texture cache loads) whose read
// fails part way, PNG or through the toolkit, become the white pixel of a failed load, never
// a partial picture; the log names the system's error. Those over "MemoryLimitTexMB=" are
// refused from their header, whatever "MemoryLimitMB=" allows.
TEST(GLTexture, LoadImageRefusesFailedReadsAndPicturesOverTheTextureBudget)
{
    MakeTextureContextCurrent();
    textest::EnsurePngHandler();
    hvtest::TempDir dir;
    textest::PreferenceScope pref;
    // The hook swap lasts for the scope of the test; posts to the main window are collected in
    // GPosted instead of being shown.
    hvtest::HookSwap<ModelHooks_cls> hooks;
    hooks.mHooks.mpPostLog = [](const wxString& text) { GPosted.push_back(text); };
    GPosted.clear();

    struct Case {
        std::string path;
        wxString why;
    };
    std::vector<Case> cases;
    hvtest::FailingFiles failing;
    // Mid-read failures can only be tried where FailingFiles can mount its share; otherwise only
    // the budget cases run.
    if (failing.IsMounted()) {
        wxImage noise(128, 128);
        // The pixel bytes are derived from their index so the picture is not uniform.
        for (int i = 0; i < 128 * 128 * 3; i++) noise.GetData()[i] = (unsigned char)(i * 2654435761u >> 24);
        for (const char* name : {"n.png", "n.bmp"}) {
            ASSERT_TRUE(noise.SaveFile(dir.File(name)));
            const std::string bytes = hvtest::ReadFileBytes(dir.File(name));
            // Add serves the file so that it fails after half its bytes; the expected post
            // includes the system's text for EIO.
            cases.push_back({failing.Add(name, bytes, bytes.size() / 2), "The file could not be read to its end: " + wxSysErrorMsgStr(EIO)});
            // This confirms that the mount really fails at that offset before the load is judged.
            ASSERT_TRUE(hvtest::FailsMidRead(cases.back().path, bytes.size() / 2));
        }
    }
    // The data budget (1 MB) is set below the texture budget (8 MB) to show that the texture
    // budget alone decides here.
    pref.Set("MemoryLimitMB=", "1");
    pref.Set("MemoryLimitTexMB=", "8");
    for (const char* name : {"big.png", "big.bmp"}) {
        ASSERT_TRUE(wxImage(1000, 1000).SaveFile(dir.File(name)));
        cases.push_back({dir.File(name), "Picture of 1000 x 1000 pixels needs 14 MB, more than the texture memory limit (MemoryLimitTexMB=8)"});
    }
    // With an alpha (the toolkit's) it weighs more than the PNG reader's own kinds would.
    ASSERT_TRUE(pngfix::Write(dir.File("alpha.png"), 700, 700, 8, PNG_COLOR_TYPE_RGBA, std::vector<unsigned short>(700 * 700 * 4, 7)));
    cases.push_back({dir.File("alpha.png"), "Picture of 700 x 700 pixels needs 9 MB, more than the texture memory limit (MemoryLimitTexMB=8)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        textest::LogScope log;
        GPosted.clear();
        GLTexture_cls t;
        EXPECT_FALSE(t.LoadImage(c.path, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));
        EXPECT_EQ(t.mWidth, 1);
        EXPECT_EQ(t.mHeight, 1);
        EXPECT_TRUE(log.mLog.Has(c.path + "::Load Failed"));
        EXPECT_FALSE(log.mLog.Has("::Load Success"));
        ASSERT_EQ(GPosted.size(), 1u);
        // Every case posts exactly one text in the same form: the reason, the path and
        // "::ReadPNG", whether the file is a PNG or a BMP.
        EXPECT_EQ(GPosted[0], c.why + ": " + wxString(c.path) + "::ReadPNG\n");
    }
    // Over the data budget of 1 MB, within the texture budget: a texture all the same.
    ASSERT_TRUE(textest::WriteRGB8(dir.File("mid.png"), 800, 600));
    GLTexture_cls mid;
    EXPECT_TRUE(mid.LoadImage(dir.File("mid.png"), true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));
    EXPECT_EQ(mid.mWidth, 800);
    // The skip comes after the budget checks, so those still count when the share is missing.
    if (!failing.IsMounted()) GTEST_SKIP() << "reads failing part way were not tried: " << failing.GetStrWhy();
}

// A texture is weighed by what its load holds at its peak, for every kind of picture: the
// decoded picture (with its alpha or the low bytes of 16-bit samples), its mirrored copy, the
// copy handed to GL and the GL's own. The weight is never below what the load holds.
TEST(GLTexture, TexturesAreWeighedByWhatTheirLoadHoldsAtItsPeak)
{
    // PeakHeap can only measure allocations when its own allocator is in use.
    if (!hvtest::PeakHeap::IsCounting()) GTEST_SKIP() << "the sanitizer keeps its own allocator";
    MakeTextureContextCurrent();
    textest::EnsurePngHandler();
    if (!wxImage::FindHandler(wxBITMAP_TYPE_TIFF)) wxImage::AddHandler(new wxTIFFHandler);
    hvtest::TempDir dir;
    textest::PreferenceScope pref;
    pref.Set("MemoryLimitTexMB=", "512");
    textest::LogScope log;
    const int w = 601, h = 400;  // rows of an odd width are repacked for GL
    std::vector<unsigned short> noise((size_t)w * h * 4);
    for (size_t i = 0; i < noise.size(); i++) noise[i] = (unsigned short)(i * 2654435761u >> 16);
    const struct {
        const char* name;
        int depth, type;
    } pngs[] = {{"grey8.png", 8, PNG_COLOR_TYPE_GRAY},        {"rgb8.png", 8, PNG_COLOR_TYPE_RGB},
                {"grey16.png", 16, PNG_COLOR_TYPE_GRAY},      {"rgb16.png", 16, PNG_COLOR_TYPE_RGB},
                {"rgba8.png", 8, PNG_COLOR_TYPE_RGBA},        {"rgba16.png", 16, PNG_COLOR_TYPE_RGBA},
                {"greyalpha8.png", 8, PNG_COLOR_TYPE_GRAY_ALPHA}};
    std::vector<std::pair<std::string, PictureHeader_cls::Kind>> files;
    for (const auto& p : pngs) {
        std::vector<unsigned short> px = noise;
        // 8-bit files keep only the low byte of each sample so the values fit the depth.
        if (p.depth == 8)
            for (unsigned short& v : px) v &= 255;
        ASSERT_TRUE(pngfix::Write(dir.File(p.name), w, h, p.depth, p.type, px)) << p.name;
        files.emplace_back(p.name, PictureHeader_cls::KIND_PNG);
    }
    wxImage picture(w, h);
    // The BMP takes the low bytes of the first w x h x 3 noise samples as its RGB data.
    for (size_t i = 0; i < (size_t)w * h * 3; i++) picture.GetData()[i] = (unsigned char)noise[i];
    ASSERT_TRUE(picture.SaveFile(dir.File("rgb.bmp"), wxBITMAP_TYPE_BMP));
    // After InitAlpha the same pixels are saved to TIFF with an alpha channel, so the toolkit path
    // is weighed with alpha as well.
    picture.InitAlpha();
    ASSERT_TRUE(picture.SaveFile(dir.File("rgba.tif"), wxBITMAP_TYPE_TIFF));
    files.emplace_back("rgb.bmp", PictureHeader_cls::KIND_BMP);
    files.emplace_back("rgba.tif", PictureHeader_cls::KIND_TIFF);
    for (const auto& [name, kind] : files) {
        SCOPED_TRACE(name);
        const std::string path = dir.File(name);
        PictureHeader_cls header;
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_TRUE(f && header.Read(f, kind));
        std::fclose(f);
        // The weight is taken from the header alone, before any decoding, just as a budget check
        // would take it.
        const long long weight = (long long)header.GetLoadBytes(PictureHeader_cls::BUDGET_TEXTURE);
        long long peak = 0;
        {
            GLTexture_cls t;
            // Peak counting covers only the load, so the header read and the test's own buffers
            // are left out of the measured peak.
            hvtest::PeakHeap heap;
            EXPECT_TRUE(t.LoadImage(path, true, GLTexture_cls::msCImgWorkSpace, GLTexture_cls::msCImgWorkSpaceDW));
            peak = heap.GetPeakBytes();
            EXPECT_EQ(t.mWidth, w);
        }
        // 6 x w x h is two 3-byte-per-pixel copies, the decoded picture and its mirrored copy,
        // which any load must hold at once.
        EXPECT_GE(peak, 6LL * w * h);  // the picture and its mirrored copy at least: the count sees them
        EXPECT_LE(peak, weight) << peak / (double)((long long)w * h) << " bytes a pixel";
    }
}

TEST(GLTexture, NoneMissingAndSubstitutedPaths)
{
    MakeTextureContextCurrent();
    hvtest::TempDir dir;
    textest::PreferenceScope pref;
    textest::LogScope log;
    wxImage image, low;
    GLTexture_cls t;
    t.SetEmptyImage();
    GLuint name = t.mTexName;
    // The path "NONE" loads nothing and returns false. It fills the caller's image with one white
    // pixel, records the path and leaves the existing GL texture name in place.
    EXPECT_FALSE(t.LoadImage("NONE", true, image, low));
    EXPECT_TRUE(image.IsOk());
    EXPECT_EQ(image.GetWidth(), 1);
    EXPECT_EQ(image.GetRed(0, 0), 255);
    EXPECT_EQ(t.mstrPath, "NONE");
    EXPECT_EQ(t.mTexName, name);

    std::string missing = dir.File("missing.png");
    // A missing file is logged as failed and the GL texture keeps its earlier 1 x 1 size.
    EXPECT_FALSE(t.LoadImage(missing, true, image, low));
    EXPECT_TRUE(log.mLog.Has(missing + "::Load Failed"));
    EXPECT_EQ(t.mWidth, 1);  // the GL texture is untouched

    // A file found only under the substituted path.
    std::string real = dir.File("tex.png");
    ASSERT_TRUE(textest::WriteRGB8(real, 4, 4));
    // With these preferences, a path that starts with the search text is also looked for with that
    // prefix replaced by the temporary directory.
    pref.Set("ReplacePathFrom=", "/no/such/place");
    pref.Set("ReplacePathTo=", dir.Path());
    GLTexture_cls s;
    EXPECT_TRUE(s.LoadImage("/no/such/place/tex.png", true, image, low));
    // The texture records that a substitution happened and stores the real path it loaded.
    EXPECT_TRUE(s.mbPathReplaced);
    EXPECT_EQ(s.mstrPath, real);
    EXPECT_EQ(s.mWidth, 4);
    // A second request for the same substituted path is seen as unchanged and returns false.
    EXPECT_FALSE(s.LoadImage("/no/such/place/tex.png", true, image, low));
    // An empty search text means no substitution (and no failed assertion).
    pref.Set("ReplacePathFrom=", "");
    EXPECT_EQ(GLTexture_cls::GetStrReplacedPath("a/b"), "a/b");
}

TEST(GLTexture, MaskColourBecomesAlpha)
{
    MakeTextureContextCurrent();
    wxImage image = Picture(4, 2);
    image.SetRGB(1, 0, 1, 2, 3);
    image.SetMaskColour(1, 2, 3);
    GLTexture_cls t;
    // As the file loader does with a masked picture.
    wxImage copy = image;
    copy.InitAlpha();
    t.CopyFromImage(copy);
    t.BindTexture();
    auto texels = GetTexels(GL_RGBA, 4, 4, 2);
    EXPECT_EQ(texels[1 * 4 + 3], 0);
    EXPECT_EQ(texels[0 * 4 + 3], 255);
}

TEST(GLTexture, DrawingBecomesAlphaTextureUpright)
{
    MakeTextureContextCurrent();
    GLTexture_cls t;
    // BeginDC sets up a memory DC of the given size for drawing; EndDC turns the drawing into the
    // texture and frees the bitmap and DC.
    wxMemoryDC* dc = t.BeginDC(8, 8);
    ASSERT_NE(dc, nullptr);
    dc->SetBackground(*wxBLACK_BRUSH);
    dc->Clear();
    dc->SetPen(*wxWHITE_PEN);
    dc->SetBrush(*wxWHITE_BRUSH);
    dc->DrawRectangle(0, 0, 8, 4);  // the top half
    t.EndDC(true, true);
    EXPECT_EQ(t.mpCBitmap, nullptr);
    EXPECT_EQ(t.mpCMemoryDC, nullptr);
    t.BindTexture();
    auto texels = GetTexels(GL_LUMINANCE_ALPHA, 2, 8, 8);
    // Luminance reads 255 even where nothing was drawn; the drawing is carried by alpha, with
    // black giving 0 and white giving 255.
    EXPECT_EQ(texels[0], 255);
    EXPECT_EQ(texels[1], 0);                    // bottom row: not drawn
    // Index (7 x 8) x 2 + 1 is the alpha of the first texel in row 7, the picture's top row,
    // because the texture is stored bottom row first.
    EXPECT_EQ(texels[(7 * 8) * 2 + 1], 255);    // top row: drawn, opaque
}

TEST(TextureBase, DrawsOnScreenAndMapsCoordinates)
{
    MakeTextureContextCurrent();
    GLTexture_cls t;
    unsigned char rgba[8] = {255, 0, 0, 255, 0, 0, 255, 255};  // red, blue
    t.CopyFromDataRGBA(rgba, 2, 1);
    glViewport(0, 0, 64, 64);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The 2 x 1 texture is drawn as a quad in the 64 x 64 viewport; a 2-texel texture lets its
    // left and right halves be told apart by colour.
    t.DrawOnScreen2D(64, 64, 64, 32, 0, 16, false, 0, 0, GL_REPLACE);
    glFinish();
    auto px = hvtest::ReadPixelsRGBA(0, 0, 64, 64);
    hvtest::TempDir dir;
    // The frame is saved to a file only so a failure can be looked at; the checks below do not
    // read the file.
    hvtest::SaveRGBAPng(dir.File("draw.png"), px, 64, 64);
    // glReadPixels returns rows from the bottom of the viewport upward, so y = 4 is near the
    // bottom edge.
    auto at = [&](int x, int y) { return &px[((size_t)y * 64 + x) * 4]; };
    EXPECT_EQ(at(4, 32)[0], 255);   // left: red
    EXPECT_EQ(at(60, 32)[2], 255);  // right: blue
    EXPECT_EQ(at(32, 4)[0], 0);     // below the quad: background
    EXPECT_EQ(at(32, 4)[2], 0);

    // Each case gives the quad expected for a 2 x 1 texture in a 40 x 20 area: mode 0 yields 40 x
    // 40 starting at y = -10, mode 1 a 20 x 20 quad at x = 10, and modes 2 and 7 the whole area.
    struct { int mode, x, y, qw, qh; } fits[] = {{0, 0, -10, 40, 40}, {1, 0, 0, 20, 20}, {2, 0, 0, 40, 20}, {7, 0, 0, 40, 20}};
    for (auto& f : fits) {
        int x, y, qw, qh;
        t.GetFittingGeom(40, 20, f.mode, x, y, qw, qh);
        if (f.mode == 1) {
            EXPECT_EQ(x, 10);
        } else {
            EXPECT_EQ(x, f.x);
        }
        EXPECT_EQ(y, f.y);
        EXPECT_EQ(qw, f.qw);
        EXPECT_EQ(qh, f.qh);
    }
    double tx, ty;
    t.ConvertScrCoordToTexCoord(40, 20, 1, 0, 0.5, 0.5, tx, ty);
    // The result is in texel units: the centre of the quad maps to half the width of 2, which is
    // 1.0, and half the height of 1, which is 0.5.
    EXPECT_DOUBLE_EQ(tx, 1.0);  // centre of a 2 x 1 texture
    EXPECT_DOUBLE_EQ(ty, 0.5);
}

TEST(GLTexture1D, UploadsColourTexels)
{
    MakeTextureContextCurrent();
    GLTexture1D_cls t;
    unsigned char data[32];
    // The four channels repeat 0, 60, 120, 180 so that any channel or texel reordering shows up in
    // the comparison.
    for (int i = 0; i < 32; ++i) data[i] = (unsigned char)(i % 4 * 60);
    t.CopyFromDataRGBA(data, 8);
    EXPECT_EQ(t.mWidth, 8);
    EXPECT_EQ(t.mHeight, 1);
    // The same estimate as for 2D textures applies, with a height of 1: 8 x 1 x 8 / 8 x 3 = 24.
    EXPECT_EQ(t.GetByte(), 24);
    t.BindTexture();
    unsigned char back[32];
    glGetTexImage(GL_TEXTURE_1D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back);
    EXPECT_EQ(0, memcmp(back, data, 32));
}
