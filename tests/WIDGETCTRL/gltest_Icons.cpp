// The icon sheets, the art provider that cuts them, the icon service, the fonts and pens,
// with a real display.
#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <cmath>
#include <set>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"
#include "WIDGETCTRL/WX/clsPenBrushProvider.h"
#include "WIDGETCTRL/WX/clsSizeAdjuster.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"
#include "WIDGETCTRL/WX/myArtProv.h"
#include "support/TestUtil.h"

namespace {

// Opens CreateBitmap to the tests.
class ArtProbe : public MyArtProvider {
public:
    using MyArtProvider::CreateBitmap;
    // The directory is the root for the provider's sheets. The tests pass the working directory,
    // which is the same base Sheet() reads from, or an empty temporary directory when they need
    // the sheets to be missing.
    explicit ArtProbe(wxString dir) : MyArtProvider(dir) {}
};

// The program's provider on top of the stack, pushed once as the main controller does.
MyArtProvider* Provider()
{
    // A function-local static makes every test in the process share one provider, so Push runs
    // only once. A second Push would put another provider above this one.
    static MyArtProvider* provider = nullptr;
    if (!provider) {
        // Rooted at the working directory, so the provider cuts cells from the same PNG files that
        // Sheet() loads for comparison.
        provider = new MyArtProvider(wxGetCwd());
        // Push puts the provider on top of the stack, so wxArtProvider::GetBitmap asks it before
        // the stock providers. The stack owns the pushed object, so it is never deleted here.
        wxArtProvider::Push(provider);
    }
    return provider;
}

// Loads a whole sheet from Resource/ICONS. If the file is missing or unreadable, the returned
// image has IsOk() false, and the callers assert on that.
wxImage Sheet(const wxString& file)
{
    wxImage img;
    img.LoadFile(wxGetCwd() + "/Resource/ICONS/" + file, wxBITMAP_TYPE_PNG);
    return img;
}

// Counts pixels with alpha above 128. An image without an alpha plane counts every pixel, so a
// 16x16 image gives 256. A pixel at exactly 128 counts as transparent.
int OpaquePixels(const wxImage& img)
{
    if (!img.HasAlpha()) return img.GetWidth() * img.GetHeight();
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetAlpha(x, y) > 128) ++n;
    return n;
}

}  // namespace

// mVstrID, mVstrFile, mVSize and mVPos are parallel tables indexed by the same i. Each entry is
// either a rectangle on a sheet or, with wxDefaultSize, the whole sheet.
TEST(ArtProvider, TableCellsLieOnDrawnSheets)
{
    MyArtProvider* p = Provider();
    // Both tables must have the same length, or index i would run past one of them in the loop.
    ASSERT_EQ(p->mVstrID.size(), 187u);
    ASSERT_EQ(p->mVstrFile.size(), 187u);
    std::set<wxString> ids(p->mVstrID.begin(), p->mVstrID.end());
    // A set as large as the vector means no id appears twice.
    EXPECT_EQ(ids.size(), 187u);
    std::set<wxString> files(p->mVstrFile.begin(), p->mVstrFile.end());
    // 187 ids on 40 distinct files, so many ids share one sheet.
    EXPECT_EQ(files.size(), 40u);
    for (size_t i = 0; i < p->mVstrID.size(); ++i) {
        SCOPED_TRACE(p->mVstrID[i]);
        EXPECT_TRUE(p->mVstrID[i].StartsWith("wxART_"));
        // A zero size would cut an empty cell. wxDefaultSize, which is -1 by -1, is the separate
        // whole-sheet case.
        EXPECT_NE(p->mVSize[i], wxSize(0, 0));
        wxImage sheet = Sheet(p->mVstrFile[i]);
        ASSERT_TRUE(sheet.IsOk());
        EXPECT_TRUE(sheet.HasAlpha());
        wxImage cell = sheet;
        if (p->mVSize[i] != wxDefaultSize) {
            // GetRight is x + width - 1. A 16-wide cell at x 64 ends at 79, so the sheet must be
            // at least 80 wide. These checks come before GetSubImage, which cannot cut outside the
            // picture.
            wxRect r(p->mVPos[i], p->mVSize[i]);
            ASSERT_LE(r.GetRight(), sheet.GetWidth() - 1);
            ASSERT_LE(r.GetBottom(), sheet.GetHeight() - 1);
            cell = sheet.GetSubImage(r);
        }
        // Every cell holds a drawing: never a blank square, never a filled one.
        int opaque = OpaquePixels(cell);
        // The cell must be more than a twelfth opaque. For 16x16, 256 / 12 truncates to 21, so at
        // least 22 opaque pixels are needed.
        EXPECT_GT(opaque, cell.GetWidth() * cell.GetHeight() / 12);
        EXPECT_LT(opaque, cell.GetWidth() * cell.GetHeight());
    }
}

TEST(ArtProvider, EveryIdGivesABitmapAtItsCellSizeAndWhenScaled)
{
    MyArtProvider* p = Provider();
    for (size_t i = 0; i < p->mVstrID.size(); ++i) {
        SCOPED_TRACE(p->mVstrID[i]);
        // Asking at wxDefaultSize must return the cell at its own size. The scaled request below
        // is the other path through the provider.
        wxBitmap bmp = wxArtProvider::GetBitmap(p->mVstrID[i], "wxART_OTHER_C", wxDefaultSize);
        ASSERT_TRUE(bmp.IsOk());
        // Whole-sheet entries are expected at the size of the sheet itself, not at the default
        // size.
        wxSize expected = p->mVSize[i] == wxDefaultSize ? Sheet(p->mVstrFile[i]).GetSize() : p->mVSize[i];
        EXPECT_EQ(bmp.GetSize(), expected);
        // 13x13 matches no cell size, so every id goes through resampling.
        wxBitmap scaled = wxArtProvider::GetBitmap(p->mVstrID[i], "wxART_OTHER_C", wxSize(13, 13));
        ASSERT_TRUE(scaled.IsOk());
        EXPECT_EQ(scaled.GetSize(), wxSize(13, 13));
        // Resampling must keep at least one opaque pixel. A result that is all transparent would
        // pass the size check alone.
        EXPECT_GT(OpaquePixels(scaled.ConvertToImage()), 0);
    }
}

// PLAY is the 16x16 cell at (64, 0) of PlayCtrls.png. An explicit 16x16 request and a default
// request must both return it pixel for pixel.
TEST(ArtProvider, CellsComeUnscaledAtTheirOwnSize)
{
    Provider();
    wxImage sheet = Sheet("PlayCtrls.png");
    wxImage cell = sheet.GetSubImage(wxRect(64, 0, 16, 16));
    for (wxSize asked : {wxSize(16, 16), wxDefaultSize}) {
        wxImage play = wxArtProvider::GetBitmap("wxART_PLAY", "wxART_OTHER_C", asked).ConvertToImage();
        ASSERT_EQ(play.GetSize(), wxSize(16, 16));
        ASSERT_TRUE(play.HasAlpha());
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(play.GetAlpha(x, y), cell.GetAlpha(x, y)) << x << "," << y;
                // Colour is compared only where the cell is fully opaque. Green alone stands for
                // the colour check.
                if (cell.GetAlpha(x, y) == 255) {
                    ASSERT_EQ(play.GetGreen(x, y), cell.GetGreen(x, y));
                }
            }
    }
    // REPEAT has a non-square 24x16 cell and comes back at that size, not squared.
    EXPECT_EQ(wxArtProvider::GetBitmap("wxART_REPEAT", "wxART_OTHER_C").GetSize(), wxSize(24, 16));
    // CLEAR and NEW_EMPTY are whole-sheet entries, so their size is the sheet's size.
    EXPECT_EQ(wxArtProvider::GetBitmap("wxART_CLEAR", "wxART_OTHER_C").GetSize(), Sheet("Clear.png").GetSize());
    EXPECT_EQ(wxArtProvider::GetBitmap("wxART_NEW_EMPTY", "wxART_OTHER_C").GetSize(),
              Sheet("EmptyNew.png").GetSize());
}

TEST(ArtProvider, HalvingAveragesTwoByTwoPixelsAlphaIncluded)
{
    // ArtProbe calls CreateBitmap directly, without going through the stack that Provider()
    // pushed.
    ArtProbe probe(wxGetCwd());
    wxImage cell = Sheet("Objects.png").GetSubImage(wxRect(48, 0, 48, 48));
    // The BOX cell is 48x48 at (48, 0). Asked at 24x24, each output pixel covers exactly a 2x2
    // block.
    wxImage half = probe.CreateBitmap("wxART_BOX", "wxART_OTHER_C", wxSize(24, 24)).ConvertToImage();
    ASSERT_EQ(half.GetSize(), wxSize(24, 24));
    ASSERT_TRUE(half.HasAlpha());
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            // The integer sums are truncated when divided by 4. For alphas 255, 255, 255 and 0 the
            // sum is 765, which gives 191.
            int a = cell.GetAlpha(2 * x, 2 * y) + cell.GetAlpha(2 * x + 1, 2 * y) + cell.GetAlpha(2 * x, 2 * y + 1) +
                    cell.GetAlpha(2 * x + 1, 2 * y + 1);
            int r = cell.GetRed(2 * x, 2 * y) + cell.GetRed(2 * x + 1, 2 * y) + cell.GetRed(2 * x, 2 * y + 1) +
                    cell.GetRed(2 * x + 1, 2 * y + 1);
            ASSERT_EQ(half.GetAlpha(x, y), a / 4) << x << "," << y;
            // Colour of fully transparent pixels is not kept by the bitmap round trip.
            if (half.GetAlpha(x, y) == 255) {
                // Red may differ by 1 from the truncated average, which allows for rounding.
                ASSERT_NEAR(half.GetRed(x, y), r / 4, 1) << x << "," << y;
            }
        }
}

TEST(ArtProvider, OtherAspectSamplesTheMiddleBand)
{
    ArtProbe probe(wxGetCwd());
    // A 36x18 cell asked at 36x36: ratio 0.5, rows 4.5 to 13.5 of the cell.
    wxImage cell = Sheet("Handle.png").GetSubImage(wxRect(0, 0, 36, 18));
    wxImage big = probe.CreateBitmap("wxART_HANDLE", "wxART_OTHER_C", wxSize(36, 36)).ConvertToImage();
    ASSERT_EQ(big.GetSize(), wxSize(36, 36));
    for (int j = 0; j < 36; ++j)
        for (int i = 0; i < 36; ++i)
            ASSERT_EQ(big.GetAlpha(i, j), cell.GetAlpha(i, (int)(4.5 + 0.25 * j))) << i << "," << j;
    // A 24x16 cell asked at 16x16 keeps the rows of the middle band only.
    wxImage rep = probe.CreateBitmap("wxART_REPEAT", "wxART_OTHER_C", wxSize(16, 16)).ConvertToImage();
    EXPECT_EQ(rep.GetSize(), wxSize(16, 16));
}

TEST(ArtProvider, FrameIconsUnknownIdsAndMissingSheets)
{
    ArtProbe probe(wxGetCwd());
    // A positive mFrameIconSize overrides the requested size for the frame-icon client: 48 is
    // asked, 20x20 comes back.
    probe.mFrameIconSize = 20;
    EXPECT_EQ(probe.CreateBitmap("wxART_HELP", "wxART_FRAME_ICON_C", wxSize(48, 48)).GetSize(), wxSize(20, 20));
    probe.mFrameIconSize = -1;
    // With -1 the requested 16x16 is not used either, and the result is 48x48.
    EXPECT_EQ(probe.CreateBitmap("wxART_HELP", "wxART_FRAME_ICON_C", wxSize(16, 16)).GetSize(), wxSize(48, 48));
    // Lookup is exact: a trailing space, a stock id that is not in the table, and a lowercase id
    // all give a null bitmap.
    EXPECT_FALSE(probe.CreateBitmap("wxART_PLAY ", "wxART_OTHER_C", wxDefaultSize).IsOk());
    EXPECT_FALSE(probe.CreateBitmap("wxART_FILE_OPEN", "wxART_OTHER_C", wxDefaultSize).IsOk());
    EXPECT_FALSE(probe.CreateBitmap("wxart_play", "wxART_OTHER_C", wxDefaultSize).IsOk());
    // Absurd sizes are refused instead of averaging for ever.
    EXPECT_FALSE(probe.CreateBitmap("wxART_PLAY", "wxART_OTHER_C", wxSize(100000, 1)).IsOk());
    wxImage two(2, 2);
    // The y range spans two billion rows and must still finish. wxImage(2, 2) is created black, so
    // the average is 0.
    EXPECT_EQ(MyArtProvider::GetAverageRed(two, 0, -1e9f, 1, 1e9f), 0.0f);

    hvtest::TempDir empty;
    ArtProbe nowhere(empty.Path());
    // With no Resource folder there is no sheet to load, so the result is null rather than an
    // empty bitmap.
    EXPECT_FALSE(nowhere.CreateBitmap("wxART_PLAY", "wxART_OTHER_C", wxDefaultSize).IsOk());
    // A sheet too small for its cell is refused, not cut outside the picture.
    wxMkdir(empty.Path() + "/Resource");
    wxMkdir(empty.Path() + "/Resource/ICONS");
    // An 8x8 PlayCtrls.png cannot hold the PLAY cell at x 64.
    wxImage tiny(8, 8);
    tiny.InitAlpha();
    ASSERT_TRUE(tiny.SaveFile(empty.Path() + "/Resource/ICONS/PlayCtrls.png", wxBITMAP_TYPE_PNG));
    EXPECT_FALSE(nowhere.CreateBitmap("wxART_PLAY", "wxART_OTHER_C", wxDefaultSize).IsOk());
}

TEST(ArtProvider, MaskBecomesAlpha)
{
    wxImage img(4, 2);
    img.SetRGB(wxRect(0, 0, 4, 2), 10, 20, 30);
    img.SetRGB(1, 0, 255, 0, 255);
    img.SetRGB(2, 1, 255, 0, 255);
    wxImage plain = img;
    // Without a mask colour the image is left as it is, and no alpha plane is added.
    MyArtProvider::ConvertMaskToAlpha(plain);  // no mask: unchanged
    EXPECT_FALSE(plain.HasAlpha());
    img.SetMaskColour(255, 0, 255);
    // Each pixel that matches the mask colour becomes alpha 0, every other pixel alpha 255, and
    // the mask is dropped.
    MyArtProvider::ConvertMaskToAlpha(img);
    EXPECT_FALSE(img.HasMask());
    ASSERT_TRUE(img.HasAlpha());
    EXPECT_EQ(img.GetAlpha(1, 0), 0);
    EXPECT_EQ(img.GetAlpha(2, 1), 0);
    EXPECT_EQ(img.GetAlpha(0, 0), 255);
    EXPECT_EQ(img.GetAlpha(3, 1), 255);

    // Resampling a masked image turns the mask into averaged alpha.
    wxImage masked(2, 2);
    masked.SetRGB(wxRect(0, 0, 2, 2), 0, 0, 0);
    masked.SetRGB(0, 0, 255, 0, 255);
    masked.SetMaskColour(255, 0, 255);
    // One masked pixel out of four gives (0 + 3 * 255) / 4 = 191 as the single output alpha.
    wxImage one = MyArtProvider::GetSmallImageLinear(masked, wxSize(1, 1));
    ASSERT_TRUE(one.HasAlpha());
    EXPECT_EQ(one.GetAlpha(0, 0), (0 + 255 * 3) / 4);
}

TEST(ArtProvider, AveragesAndCellIndexAtBorders)
{
    EXPECT_EQ(MyArtProvider::floor(2.0f), 2);
    EXPECT_EQ(MyArtProvider::floor(2.7f), 2);
    // This floor works as a cell index. Negative whole numbers step one lower, so -2.0 gives -3,
    // while positive whole numbers stay unchanged: 2.0 gives 2.
    EXPECT_EQ(MyArtProvider::floor(-0.5f), -1);
    EXPECT_EQ(MyArtProvider::floor(-1.5f), -2);
    EXPECT_EQ(MyArtProvider::floor(-2.0f), -3);

    // The image is filled with 200, 100, 50 and has no alpha plane.
    wxImage img(4, 4);
    img.SetRGB(wxRect(0, 0, 4, 4), 200, 100, 50);
    // Empty rectangles at the borders give 0, not 0 / 0.
    float empty[] = {MyArtProvider::GetAverageRed(img, 4, 0, 4, 4), MyArtProvider::GetAverageGreen(img, 0, 4, 4, 4),
                     MyArtProvider::GetAverageBlue(img, 2, 2, 1, 1), MyArtProvider::GetAverageAlpha(img, 0, 0, 0, 0)};
    for (float v : empty) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(v, 0.0f);
    }
    // Rows below the sheet count as 0 with their weight.
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageRed(img, 0, 2, 4, 6), 100.0f);
    // The rectangle lies entirely inside and has fractional edges. On uniform green 100 the
    // average stays 100.
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageGreen(img, 0.5f, 0.5f, 3.5f, 3.5f), 100.0f);
    // No alpha plane reads as opaque.
    EXPECT_FLOAT_EQ(MyArtProvider::GetAverageAlpha(img, 0, 0, 2, 2), 255.0f);

    // Zero sizes give a null image instead of dividing by them.
    EXPECT_FALSE(MyArtProvider::GetSmallImageLinear(img, wxSize(0, 4)).IsOk());
    EXPECT_FALSE(MyArtProvider::GetSmallImageLinear(img, wxSize(4, 0)).IsOk());
    wxImage none;
    EXPECT_FALSE(MyArtProvider::GetSmallImageLinear(none, wxSize(4, 4)).IsOk());
    // Wider than the source: the band reaches beyond top and bottom. Whole rows above the
    // sheet weigh nothing (the cell index of -k is -k - 1); rows below count as 0.
    wxImage wide = MyArtProvider::GetSmallImageLinear(img, wxSize(8, 2));
    ASSERT_TRUE(wide.IsOk());
    EXPECT_EQ(wide.GetRed(0, 0), 200);
    EXPECT_EQ(wide.GetRed(0, 1), 50);
}

TEST(Fonts, SevenSizesWithGrowingHeights)
{
    // GetFont and GetHeight read what this fills in, so it must run first.
    FontProvider_cls::InitializeStatic();
    for (int i = 0; i < FontProvider_cls::FONT_NUM; ++i) {
        EXPECT_TRUE(FontProvider_cls::GetFont(i).IsOk());
        // Index i gives point size 10 + i, so the seven sizes run from 10 to 16.
        EXPECT_EQ(FontProvider_cls::GetFont(i).GetPointSize(), 10 + i);
        EXPECT_GT(FontProvider_cls::GetHeight(i), 0);
        if (i > 0) {
            EXPECT_GE(FontProvider_cls::GetHeight(i), FontProvider_cls::GetHeight(i - 1));
        }
    }
    EXPECT_GT(FontProvider_cls::GetHeight(6), FontProvider_cls::GetHeight(0));
    EXPECT_GT(FontProvider_cls::msDDIX, 0);
    // A font size read from a project outside 0 to 6 is clamped.
    EXPECT_EQ(FontProvider_cls::GetFont(9).GetPointSize(), 16);
    EXPECT_EQ(FontProvider_cls::GetFont(-3).GetPointSize(), 10);
    EXPECT_GT(FontProvider_cls::GetTextWidth(3, "Sample Text Longer"), FontProvider_cls::GetTextWidth(3, "Sample"));
    // One line of text is exactly one font height tall.
    EXPECT_EQ(FontProvider_cls::GetTextHeight(2, "Sample Text"), FontProvider_cls::GetHeight(2));
    EXPECT_FALSE(FontProvider_cls::msVCFontFile.empty());
    EXPECT_TRUE(wxFileExists(FontProvider_cls::GetFontFileFromList("DejaVu Sans", true, false)));
}

TEST(Pens, TwoDashedGreyPens)
{
    PenBrushProvider_cls pens;
    struct {
        int index;
        wxDash a, b;
    } cases[] = {{0, 6, 4}, {1, 3, 2}, {9, 3, 2}};
    for (const auto& c : cases) {
        wxPen& pen = pens.GetPen(c.index);
        EXPECT_EQ(pen.GetColour(), wxColour(96, 96, 96));
        EXPECT_EQ(pen.GetWidth(), 1);
        EXPECT_EQ(pen.GetStyle(), wxPENSTYLE_USER_DASH);
        wxDash* dashes = nullptr;
        ASSERT_EQ(pen.GetDashes(&dashes), 2);
        EXPECT_EQ(dashes[0], c.a);
        EXPECT_EQ(dashes[1], c.b);
    }
}

TEST(IconService, NamedIconsAreSizedFromTheFontHeights)
{
    Provider();
    // The font heights are overridden only while IconProvider_cls is built and then restored. The
    // icon sizes come out of the heights it reads at construction.
    int saved[FontProvider_cls::FONT_NUM];
    for (int i = 0; i < FontProvider_cls::FONT_NUM; ++i) saved[i] = FontProvider_cls::msAFontHeight[i];
    const int heights[FontProvider_cls::FONT_NUM] = {14, 15, 17, 20, 0, 22, 25};
    for (int i = 0; i < FontProvider_cls::FONT_NUM; ++i) FontProvider_cls::msAFontHeight[i] = heights[i];
    IconProvider_cls icons;
    for (int i = 0; i < FontProvider_cls::FONT_NUM; ++i) FontProvider_cls::msAFontHeight[i] = saved[i];

    // Font height 20 gives EYE_P a width of 16 and GROUP_CLOSE a width of 12.
    EXPECT_EQ(icons.GetPCIcon("EYE_P", 3)->GetWidth(), 16);
    EXPECT_EQ(icons.GetPCIcon("GROUP_CLOSE", 3)->GetWidth(), 12);
    EXPECT_EQ(icons.GetPCIcon("EYE_P", 4)->GetWidth(), 16);  // height 0
    EXPECT_EQ(icons.GetPCIcon("GROUP_OPEN", 4)->GetWidth(), 12);
    // Height 25 gives a 20x20 ARROW, and height 14 gives an 8-wide GROUP_OPEN.
    EXPECT_EQ(icons.GetPCIcon("ARROW", 6)->GetWidth(), 20);
    EXPECT_EQ(icons.GetPCIcon("ARROW", 6)->GetHeight(), 20);
    EXPECT_EQ(icons.GetPCIcon("GROUP_OPEN", 0)->GetWidth(), 8);

    const char* named[] = {"GROUP_OPEN", "GROUP_CLOSE", "EYE_P",        "EYE_N",        "LINK",
                           "UNLINK",     "TIME_P",      "TIME_N",       "LEFT_P",       "RIGHT_P",
                           "LEFT_N",     "RIGHT_N",     "CHECK",        "UNCHECK",      "KILROY_P",
                           "KILROY_N",   "EXPRESSION_P", "EXPRESSION_N", "EXPRESSION_E", "TEXT_BTN_P",
                           "TEXT_BTN_N", "ARROW"};
    for (const char* n : named)
        for (int i = 0; i < FontProvider_cls::FONT_NUM; ++i) EXPECT_TRUE(icons.GetPCIcon(n, i)->IsOk()) << n << i;
    // The TL_ names have three sizes, each 9 wide.
    for (const char* n : {"TL_LINEAR", "TL_STEP", "TL_HEMITE_EASE", "TL_HEMITE_AUTO"})
        for (int s = 0; s < 3; ++s) {
            ASSERT_TRUE(icons.GetPCIcon(n, s)->IsOk()) << n << s;
            EXPECT_EQ(icons.GetPCIcon(n, s)->GetWidth(), 9);
        }

    wxIcon* first = icons.GetPCIcon("GROUP_OPEN", 0);
    // Any name not in the table falls back to the GROUP_OPEN icon at size 0, by pointer identity.
    // This includes an empty name, a lowercase name and a differently spelled name.
    for (const char* n : {"", "group_open", "TL_HERMITE_EASE", "TL_HERMITE_AUTO"})
        EXPECT_EQ(icons.GetPCIcon(n, 5), first) << n;
    // Indices outside a group stay inside it.
    EXPECT_EQ(icons.GetPCIcon("TL_STEP", 7), icons.GetPCIcon("TL_STEP", 2));
    EXPECT_EQ(icons.GetPCIcon("ARROW", -1), icons.GetPCIcon("ARROW", 0));
    EXPECT_NE(icons.GetPCIcon("LINK", 3), icons.GetPCIcon("UNLINK", 3));
}

TEST(IconService, LinkIsMadeFromTheLinkOnCell)
{
    Provider();
    IconProvider_cls icons;
    // The LINK icon is built at this edge, so the art for comparison is asked at the same square
    // size.
    int edge = IconProvider_cls::GetLargeSize(FontProvider_cls::GetHeight(2));
    wxBitmap fromIcon;
    // The icon is copied into a bitmap so that its pixels can be read.
    fromIcon.CopyFromIcon(*icons.GetPCIcon("LINK", 2));
    wxImage a = fromIcon.ConvertToImage();
    wxImage on = wxArtProvider::GetBitmap("wxART_LINK_P", "wxART_OTHER_C", wxSize(edge, edge)).ConvertToImage();
    wxImage off = wxArtProvider::GetBitmap("wxART_LINK_N", "wxART_OTHER_C", wxSize(edge, edge)).ConvertToImage();
    ASSERT_EQ(a.GetSize(), on.GetSize());
    int sameOn = 0, sameOff = 0;
    for (int y = 0; y < edge; ++y)
        for (int x = 0; x < edge; ++x) {
            sameOn += a.GetAlpha(x, y) == on.GetAlpha(x, y);
            sameOff += a.GetAlpha(x, y) == off.GetAlpha(x, y);
        }
    // Every alpha matches LINK_P. At least one differs from LINK_N, so the two cells are not
    // interchangeable.
    EXPECT_EQ(sameOn, edge * edge);
    EXPECT_LT(sameOff, edge * edge);
}

TEST(Registry, CreatesAndDeletesTheResourceServices)
{
    Provider();
    FontProvider_cls::InitializeStatic();
    // Both creation calls run before the getters are read, and the string and icon services are
    // checked through the registry.
    ClassProvider_cls::CreateSingleton();
    ClassProvider_cls::CreateSingletonSerial();
    ASSERT_NE(ClassProvider_cls::GetPCStringProvider(), nullptr);
    ASSERT_NE(ClassProvider_cls::GetPCColorCurveProvider(), nullptr);
    ASSERT_NE(ClassProvider_cls::GetPCPenBrushProvider(), nullptr);
    ASSERT_NE(ClassProvider_cls::GetPCSizeAdjuster(), nullptr);
    ASSERT_NE(ClassProvider_cls::GetPCIconProvider(), nullptr);
    EXPECT_EQ(ClassProvider_cls::GetPCStringProvider()->GetAstr("EyeType")[0], "No Parallax");
    EXPECT_TRUE(ClassProvider_cls::GetPCIconProvider()->GetPCIcon("EYE_P", 0)->IsOk());
    ClassProvider_cls::DeleteSingleton();
    // After DeleteSingleton the registry hands out null again.
    EXPECT_EQ(ClassProvider_cls::GetPCIconProvider(), nullptr);
    ClassProvider_cls::DeleteSingleton();  // a second call finds nothing to delete
}

// All icons on one picture, at their own size, magnified and scaled to 24 pixels, over the
// panel grey and over the 3D background, for a person to look at.
TEST(ContactSheet, AllIconsOnOnePicture)
{
    MyArtProvider* p = Provider();
    const int cols = 6, tileW = 230, tileH = 120;
    const int n = (int)p->mVstrID.size();
    // Rounds up: 187 ids in 6 columns give (187 + 5) / 6 = 32 rows, so the picture is 1380x3840.
    const int rows = (n + cols - 1) / cols;
    // The bitmap has depth 24 with no alpha. Transparent icon pixels show the grey background, or
    // the dark square at x0 + 170.
    wxBitmap sheet(cols * tileW, rows * tileH, 24);
    {
        wxMemoryDC dc(sheet);
        dc.SetBackground(wxBrush(wxColour(216, 216, 216)));
        dc.Clear();
        dc.SetFont(wxFont(7, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        for (int i = 0; i < n; ++i) {
            const int x0 = (i % cols) * tileW, y0 = (i / cols) * tileH;
            dc.SetPen(wxPen(wxColour(180, 180, 180)));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            dc.DrawRectangle(x0, y0, tileW, tileH);
            dc.SetBrush(wxBrush(wxColour(0, 0, 51)));
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.DrawRectangle(x0 + 170, y0 + 4, 56, 56);
            wxBitmap own = wxArtProvider::GetBitmap(p->mVstrID[i], "wxART_OTHER_C");
            ASSERT_TRUE(own.IsOk()) << p->mVstrID[i];
            wxImage img = own.ConvertToImage();
            // Icons up to 16 wide are drawn 4 times larger, up to 27 wide 3 times. A 16-pixel cell
            // becomes 64, and anything above 54 in either side stays 1x.
            int mag = img.GetWidth() <= 16 ? 4 : (img.GetWidth() <= 27 ? 3 : 1);
            if (img.GetWidth() > 54 || img.GetHeight() > 54) mag = 1;
            // The final true draws through the bitmap's mask or alpha, so the background shows
            // through.
            dc.DrawBitmap(own, x0 + 4, y0 + 4, true);
            dc.DrawBitmap(wxBitmap(img.Scale(img.GetWidth() * mag, img.GetHeight() * mag, wxIMAGE_QUALITY_NEAREST)),
                          x0 + 62, y0 + 4, true);
            dc.DrawBitmap(own, x0 + 172, y0 + 6, true);
            wxBitmap small = wxArtProvider::GetBitmap(p->mVstrID[i], "wxART_OTHER_C", wxSize(24, 24));
            dc.DrawBitmap(small, x0 + 4, y0 + 62, true);
            dc.SetTextForeground(*wxBLACK);
            // Mid(6) drops the six characters of the wxART_ prefix from the label.
            dc.DrawText(p->mVstrID[i].Mid(6), x0 + 4, y0 + tileH - 14);
        }
    }
    hvtest::TempDir dir;
    std::string out = dir.File("icons-contact.png");
    ASSERT_TRUE(sheet.SaveFile(out, wxBITMAP_TYPE_PNG));
    // More than 10000 bytes shows that the icons were drawn on the background, not just saved as
    // grey.
    EXPECT_GT(hvtest::ReadFileBytes(out).size(), 10000u);
    wxCopyFile(out, "/tmp/hv-icons-contact.png", true);
}

TEST(WindowFitting, AFrameReachingOffTheDisplayIsMovedOntoIt)
{
    SizeAdjuster_cls fit;
    const wxRect display = wxGetClientDisplayRect();
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "fit", wxDefaultPosition, wxSize(200, 150));
    // The asked rectangle starts 100 pixels before the right edge and is 300 wide, so 200 pixels
    // reach off the display.
    wxRect asked(display.GetRight() - 100, display.y + 40, 300, 200);
    fit.AdjustWindowFitting(frame, asked);
    EXPECT_EQ(frame->GetSize(), wxSize(300, 200));
    // The position moves left until the right edge lies on the display's right edge, x = right + 1
    // - 300, while y and size stay as asked.
    EXPECT_EQ(fit.GetCRectWindowFitting(asked), wxRect(display.GetRight() + 1 - 300, display.y + 40, 300, 200));
    // A null window is accepted and does nothing that fails the test.
    fit.AdjustWindowFitting(nullptr);
    frame->Destroy();
}
