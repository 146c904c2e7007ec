/*
 * Tests helpers that need no main window: splitting font list lines, reading the list into a
 * static table and choosing a file from it, DPI-dependent widget sizes, fitting a rectangle onto a
 * display, and the colour curve presets. The font table and the DPI value are static members
 * shared by the tests, so the tests that change them clear them or put them back.
 */
#include <gtest/gtest.h>

#include <wx/filefn.h>

#include <cmath>

#include "WIDGETCTRL/WX/clsColorCurveProvider.h"
#include "WIDGETCTRL/WX/clsContainerObject.h"
#include "WIDGETCTRL/WX/clsFontProvider.h"
#include "WIDGETCTRL/WX/clsSizeAdjuster.h"
#include "support/TestUtil.h"

TEST(FontList, LinesSplitIntoFiveTrimmedFields)
{
    struct {
        const char* line;
        const char* f[5];
    } cases[] = {
        {"Sans, a.ttf, b.ttf, c.ttf, d.ttf", {"Sans", "a.ttf", "b.ttf", "c.ttf", "d.ttf"}},
        {"Mono,m.ttf", {"Mono", "m.ttf", "", "", ""}},
        {"X, 1, 2, 3, 4, 5", {"X", "1", "2", "3", "4, 5"}},
        {"  Lonely  ", {"Lonely", "", "", "", ""}},
        {"", {"", "", "", "", ""}},
    };
    // A line is split at most four times on commas and each field is trimmed. A sixth field
    // therefore stays inside the fifth as "4, 5", and missing fields are empty.
    for (const auto& c : cases) {
        FontFile_cls r = FontProvider_cls::ParseFontListLine(c.line);
        EXPECT_EQ(r.mstrName, c.f[0]) << c.line;
        EXPECT_EQ(r.mstrRegular, c.f[1]) << c.line;
        EXPECT_EQ(r.mstrBold, c.f[2]) << c.line;
        EXPECT_EQ(r.mstrItalic, c.f[3]) << c.line;
        EXPECT_EQ(r.mstrBoldItalic, c.f[4]) << c.line;
    }
}

TEST(FontList, LookUpFallsBackToPlainerStylesAndToTheFirstLine)
{
    hvtest::TempDir dir;
    std::string path = dir.Write("FontList.txt", "Sans, a.ttf, b.ttf, c.ttf, d.ttf\nMono,m.ttf\n\nHalf, h.ttf, , hi.ttf\n");
    FontProvider_cls::ReadFontList(path);
    ASSERT_EQ(FontProvider_cls::msVCFontFile.size(), 4u);  // the empty line is a record too
    EXPECT_EQ(FontProvider_cls::msVCFontFile[2].mstrName, "");
    struct {
        const char* name;
        bool bold, italic;
        const char* file;
    } cases[] = {
        {"Sans", false, false, "a.ttf"}, {"Sans", true, false, "b.ttf"}, {"Sans", false, true, "c.ttf"},
        {"Sans", true, true, "d.ttf"},   {"Mono", true, false, "m.ttf"}, {"Mono", true, true, "m.ttf"},
        {"Half", true, false, "h.ttf"},  {"Half", true, true, "h.ttf"},  {"Half", false, true, "hi.ttf"},
        {"Serif", true, true, "a.ttf"},  {"sans", false, false, "a.ttf"},
    };
    // A missing style falls back to the regular file: Mono bold, and Half bold italic even though
    // Half has an italic file. A name not matched exactly, like Serif or sans, gets the first
    // line's regular file.
    for (const auto& c : cases)
        EXPECT_EQ(FontProvider_cls::GetFontFileFromList(c.name, c.bold, c.italic), c.file)
            << c.name << " " << c.bold << c.italic;

    // Reading a missing file empties the table, and lookup then gives an empty name.
    FontProvider_cls::ReadFontList(dir.File("missing.txt"));
    EXPECT_TRUE(FontProvider_cls::msVCFontFile.empty());
    EXPECT_EQ(FontProvider_cls::GetFontFileFromList("Sans", false, false), "");
}

TEST(FontList, ShippedListNamesInstalledFiles)
{
    // The path is relative, so this test runs from the source folder; it clears the table at the
    // end for the tests after it.
    FontProvider_cls::ReadFontList("Resource/FontList.txt");
    ASSERT_FALSE(FontProvider_cls::msVCFontFile.empty());
    for (const FontFile_cls& f : FontProvider_cls::msVCFontFile) {
        for (const wxString& file : {f.mstrRegular, f.mstrBold, f.mstrItalic, f.mstrBoldItalic})
            EXPECT_TRUE(file.empty() || wxFileExists(file)) << file;
    }
    // An unknown face falls back to the first line's regular file, which must exist too.
    EXPECT_TRUE(wxFileExists(FontProvider_cls::GetFontFileFromList("No Such Face", true, true)));
    FontProvider_cls::msVCFontFile.clear();
}

TEST(FontProvider, ButtonAndScrollBarSizesSwitchAt97Dpi)
{
    int saved = FontProvider_cls::msDDIX;
    FontProvider_cls::msDDIX = 96;
    EXPECT_EQ(FontProvider_cls::GetButtonHeight(), 24);
    EXPECT_EQ(FontProvider_cls::GetScrollBarWidth(), 17);
    // From 97 up the larger sizes apply: 30 and 21 instead of 24 and 17.
    FontProvider_cls::msDDIX = 97;
    EXPECT_EQ(FontProvider_cls::GetButtonHeight(), 30);
    EXPECT_EQ(FontProvider_cls::GetScrollBarWidth(), 21);
    FontProvider_cls::msDDIX = saved;
}

TEST(SizeAdjuster, RectanglesAreMovedAndShrunkOntoTheDisplay)
{
    const wxRect display(0, 0, 1920, 1080);
    struct {
        wxRect in, out;
    } cases[] = {
        {{1800, 100, 545, 385}, {1375, 100, 545, 385}},
        {{100, 900, 545, 385}, {100, 695, 545, 385}},
        {{-50, 100, 545, 385}, {0, 100, 545, 385}},
        {{100, -50, 545, 385}, {100, -50, 545, 385}},  // no rule for the top edge
        {{0, 0, 2000, 300}, {80, 0, 1840, 300}},
        {{200, 200, 545, 385}, {200, 200, 545, 385}},
    };
    // On 1920x1080, x 1800 with width 545 moves to 1920 - 545 = 1375, and y 900 with height 385
    // moves to 1080 - 385 = 695. x -50 moves to 0, and a 2000-wide rectangle shrinks to 1840 at x
    // 80, so its right edge meets the display's.
    for (const auto& c : cases) {
        wxRect r = SizeAdjuster_cls::FitRect(c.in, display);
        EXPECT_EQ(r, c.out) << c.in.x << "," << c.in.y << " -> " << r.x << "," << r.y << " " << r.width << "x"
                            << r.height;
    }
    // A display that does not start at the origin.
    EXPECT_EQ(SizeAdjuster_cls::FitRect(wxRect(10, 10, 100, 100), wxRect(50, 0, 800, 600)), wxRect(50, 10, 100, 100));
}

TEST(ContainerObject, CarriesItsText)
{
    ContainerObject_cls c("Param::Position::0");
    EXPECT_EQ(c.mstrText, "Param::Position::0");
}

TEST(ColorCurveProvider, TwelvePresetsWithTheirKeyRows)
{
    ColorCurveProvider_cls cp;
    EXPECT_EQ(cp.GetStrPresetName(0), "Red Yellow");
    EXPECT_EQ(cp.GetStrPresetName(11), "Skyline");
    const int rowCounts[ColorCurveProvider_cls::PRESET_NUM] = {2, 2, 2, 2, 2, 7, 5, 5, 3, 3, 4, 7};
    for (int p = 0; p < ColorCurveProvider_cls::PRESET_NUM; ++p) {
        SCOPED_TRACE(p);
        int n = -1;
        // A row holds five values: x, three colour channels and alpha; x starts at 0, ends at 1
        // and strictly rises.
        const double(*rows)[5] = cp.GetPresetRows(p, n);
        ASSERT_NE(rows, nullptr);
        ASSERT_EQ(n, rowCounts[p]);
        EXPECT_EQ(rows[0][0], 0.0);
        EXPECT_EQ(rows[n - 1][0], 1.0);
        for (int r = 0; r < n; ++r) {
            EXPECT_EQ(rows[r][4], rows[r][0]);  // alpha rises with x
            if (r > 0) {
                EXPECT_GT(rows[r][0], rows[r - 1][0]);
            }
            for (int c = 1; c < 4; ++c) EXPECT_TRUE(rows[r][c] >= 0.0 && rows[r][c] <= 1.0);
        }
    }
    int n = 0;
    const double(*hm)[5] = cp.GetPresetRows(10, n);
    EXPECT_EQ(hm[0][3], 1.0);  // "Height Map" starts blue...
    EXPECT_EQ(hm[1][0], 0.02);
    EXPECT_EQ(hm[1][2], 1.0);  // ...and is green at 0.02
    const double(*sky)[5] = cp.GetPresetRows(11, n);
    EXPECT_EQ(sky[n - 1][1] + sky[n - 1][2] + sky[n - 1][3], 0.0);  // "Skyline" ends black
    // Index 12 gives a null pointer and sets n to 0; -1 also gives null, and 12 has no name.
    EXPECT_EQ(cp.GetPresetRows(12, n), nullptr);
    EXPECT_EQ(n, 0);
    EXPECT_EQ(cp.GetPresetRows(-1, n), nullptr);
    EXPECT_EQ(cp.GetStrPresetName(12), "");
}
