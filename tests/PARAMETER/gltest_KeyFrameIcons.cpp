// Key marks from the icon service, drawn with a real display.
#include <gtest/gtest.h>
#include <wx/artprov.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/icon.h>
#include <wx/image.h>

#include <cstdlib>
#include <cstring>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/DRAW/clsKeyFrameDraw.h"
#include "PARAMETER/clsKeyFrame.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"
#include "WIDGETCTRL/WX/myArtProv.h"
#include "support/TestUtil.h"

namespace {

// Sets up the icon service once for every test in the suite. Each test then reads key icons, or
// draws keys onto a small white bitmap.
class KeyFrameIcons : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Image handlers are needed before PNG icons can be loaded, and before a test saves its
        // picture.
        wxInitAllImageHandlers();
        wxArtProvider::Push(new MyArtProvider(wxGetCwd()));
        // The art provider reads from the current working directory, so the tests must run where
        // its icon files can be found.
        ClassProvider_cls::CreateSingletonSerial();
    }
    static void TearDownTestSuite()
    {
        // The global icon provider is deleted and set to null, so no later suite sees a dangling
        // pointer.
        delete GpCIconProvider;
        GpCIconProvider = nullptr;
    }
    // The key drawn at (16, 16) on white.
    static wxImage Draw(KeyFrame_cls& key, bool ghostPosition)
    {
        // The memory DC lives in its own scope, so the bitmap is released from it before
        // ConvertToImage reads the bitmap.
        wxBitmap bmp(32, 32, 24);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            if (ghostPosition) {
                KeyFrameDraw_cls::DrawKeyGhost(key, dc, 16, 16);
            } else {
                KeyFrameDraw_cls::DrawKey(key, dc, 16, 16);
            }
        }
        return bmp.ConvertToImage();
    }
};

TEST_F(KeyFrameIcons, IconByTypeEaseAndState)
{
    IconProvider_cls* icons = ClassProvider_cls::GetPCIconProvider();
    ASSERT_NE(icons, nullptr);
    struct Case {
        long long type;
        double ease;
        const char* name;
    };
    // Type 2 maps to the ease icon when its ease factor is 0 and to the auto icon otherwise. The
    // out-of-range types 5 and -1 both fall back to the linear icon.
    const Case cases[] = {
        {0, 1.0, "TL_STEP"}, {1, 0.0, "TL_LINEAR"}, {2, 0.0, "TL_HEMITE_EASE"},
        {2, 0.5, "TL_HEMITE_AUTO"}, {2, 1.0, "TL_HEMITE_AUTO"}, {5, 0.0, "TL_LINEAR"}, {-1, 1.0, "TL_LINEAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyFrame_cls k;
        k.mnType = c.type;
        k.mdEaseFactor = c.ease;
        EXPECT_EQ(KeyFrameDraw_cls::GetPCIcon(k, false, false), icons->GetPCIcon(c.name, 0));
        EXPECT_EQ(KeyFrameDraw_cls::GetPCIcon(k, true, false), icons->GetPCIcon(c.name, 1));
        // The icon index is 0 for plain and 1 for the second flag alone. Whenever the third flag
        // is set it is 2, whatever the second flag says.
        EXPECT_EQ(KeyFrameDraw_cls::GetPCIcon(k, true, true), icons->GetPCIcon(c.name, 2));
        EXPECT_EQ(KeyFrameDraw_cls::GetPCIcon(k, false, true), icons->GetPCIcon(c.name, 2));
    }
}

TEST_F(KeyFrameIcons, MarksAreCentredOnTheKey)
{
    KeyFrame_cls k;
    k.mnType = 2;
    wxIcon* icon = KeyFrameDraw_cls::GetPCIcon(k, false, false);
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->IsOk());
    const wxImage plain = Draw(k, false);
    // Ink only inside the icon placed at (12, 12).
    int inside = 0, outside = 0;
    for (int y = 0; y < 32; y++) {
        for (int x = 0; x < 32; x++) {
            // A pixel counts as ink when any channel is below 250, so faint antialiased edges
            // count too.
            const bool ink = plain.GetRed(x, y) < 250 || plain.GetGreen(x, y) < 250 || plain.GetBlue(x, y) < 250;
            const bool in = x >= 12 && y >= 12 && x < 12 + icon->GetWidth() && y < 12 + icon->GetHeight();
            (in ? inside : outside) += ink ? 1 : 0;
        }
    }
    EXPECT_GT(inside, 4);
    // Any ink outside the icon's rectangle means the mark was not centred on (16, 16).
    EXPECT_EQ(outside, 0);
    // For a person to look at: HV_KEEP_PNG_DIR names a folder outside the source tree.
    if (const char* keep = std::getenv("HV_KEEP_PNG_DIR")) {
        plain.Scale(128, 128).SaveFile(wxString(keep) + "/KeyMarkHermite.png", wxBITMAP_TYPE_PNG);
    }

    // The selected key draws its selected mark; the drag position always the plain one.
    k.mbSelected = true;
    const wxImage selected = Draw(k, false);
    const wxImage ghostPos = Draw(k, true);
    EXPECT_EQ(memcmp(ghostPos.GetData(), plain.GetData(), 32 * 32 * 3), 0);
    IconProvider_cls* icons = ClassProvider_cls::GetPCIconProvider();
    // The selected picture is only compared when the icon set has a separate selected icon.
    // Otherwise both draw the same.
    if (icons->GetPCIcon("TL_HEMITE_AUTO", 1) != icons->GetPCIcon("TL_HEMITE_AUTO", 0)) {
        EXPECT_NE(memcmp(selected.GetData(), plain.GetData(), 32 * 32 * 3), 0);
    }
}

}  // namespace
