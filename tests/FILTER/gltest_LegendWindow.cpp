// The legend in the program's own window and size, as a person adds it: through the scene filter
// page of the property window, with the 3D view of the initial layout at its start size and
// dragged to other shapes, and in the images "Render Snap" and "Render Anim" save. In every
// picture the time text reads as its format gives it and the colour bar lies wholly inside.
// Screenshots and the saved images go under the temporary folder (hv_app_shots/).
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "APP/RenderWindowFixture.h"
#include "FILTER/clsFilterCtrl.h"
#include "FILTER/clsLegend.h"
#include "MAINCANVAS/PROPERTY/clsPropertyScene.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/FILTER/clsLegendBuffer.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

bool IsWhite(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) > 200 && img.GetGreen(x, y) > 200 && img.GetBlue(x, y) > 200;
}

// Lighter than the grid and the background: the ruler's small labels.
bool IsLight(const wxImage& img, int x, int y)
{
    return std::min({img.GetRed(x, y), img.GetGreen(x, y), img.GetBlue(x, y)}) > 160;
}

bool IsRed(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) > 150 && img.GetGreen(x, y) < 90 && img.GetBlue(x, y) < 90;
}

// The bounding box of the pixels that pass inside the area; empty when none does.
template <class Pass>
wxRect BoxOf(const wxImage& img, const wxRect& area, Pass pass)
{
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
    const wxRect a = area.Intersect(wxRect(img.GetSize()));
    for (int y = a.y; y < a.GetBottom() + 1; ++y)
        for (int x = a.x; x < a.GetRight() + 1; ++x)
            if (pass(img, x, y)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    return x1 < 0 ? wxRect() : wxRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// A text as the legend renders it, white on black, and the box its ink covers.
struct TextPicture {
    TextPicture(const wxString& text, const wxString& fontDesc)
    {
        wxFont font;
        font.SetNativeFontInfoUserDesc(fontDesc);
        wxCoord w = 0, h = 0;
        {
            wxScreenDC screen;
            screen.SetFont(font);
            screen.GetMultiLineTextExtent(text, &w, &h);
        }
        wxBitmap bitmap(w, h, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxBLACK_BRUSH);
            dc.Clear();
            dc.SetTextForeground(*wxWHITE);
            dc.SetFont(font);
            dc.DrawLabel(text, wxRect(0, 0, w, h), wxALIGN_LEFT | wxALIGN_TOP);
        }
        image = bitmap.ConvertToImage();
        ink = BoxOf(image, wxRect(image.GetSize()), [](const wxImage& i, int x, int y) { return i.GetRed(x, y) > 100; });
    }
    wxImage image;
    wxRect ink;
};

// How well the picture inside the box matches the text's ink stretched over the box: the
// correlation of their grey levels (1 for the same shapes, antialiased edges included), the best
// over shifts of the box by up to two pixels.
double Match(const wxImage& picture, const wxRect& box, const TextPicture& text)
{
    if (box.width < 2 || box.height < 2) return 0.0;
    const wxImage ref = text.image.GetSubImage(text.ink).Scale(box.width, box.height, wxIMAGE_QUALITY_BILINEAR);
    double best = -1.0;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const wxRect at(box.x + dx, box.y + dy, box.width, box.height);
            if (!wxRect(picture.GetSize()).Contains(at)) continue;
            double sa = 0, sb = 0, sab = 0, saa = 0, sbb = 0;
            const double n = (double)box.width * box.height;
            for (int y = 0; y < box.height; ++y)
                for (int x = 0; x < box.width; ++x) {
                    const int px = at.x + x, py = at.y + y;
                    // The darkest channel: white glyphs stand out of the blue background.
                    const double a = std::min({picture.GetRed(px, py), picture.GetGreen(px, py), picture.GetBlue(px, py)});
                    const double b = ref.GetRed(x, y);
                    sa += a, sb += b, sab += a * b, saa += a * a, sbb += b * b;
                }
            const double cov = sab - sa * sb / n, va = saa - sa * sa / n, vb = sbb - sb * sb / n;
            if (va > 0 && vb > 0) best = std::max(best, cov / std::sqrt(va * vb));
        }
    return best;
}

class LegendWindow : public RenderWindowFixture {
protected:
    void SetUp() override
    {
        RenderWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        ClassProvider_cls::GetPCSceneObjCtrl()->AppendSceneObjCommand("Particle", "Dots");
        // The ground grid off with its button in the view's bar: its lines would cross the text.
        Click(mpView->mpCBtnDispGrid);
        ASSERT_FALSE(mpView->mCDispGrid.GetBodyBOOL());
    }
    // Drags the splitter's sash to the position.
    void DragSash(SplittableWindow_cls* splitter, int to)
    {
        const bool vertical = splitter->GetSplitMode() == wxSPLIT_VERTICAL;
        const int at = splitter->GetSashPosition() + splitter->GetSashSize() / 2;
        const int across = (vertical ? splitter->GetClientSize().y : splitter->GetClientSize().x) / 2;
        auto point = [&](int along) { return vertical ? wxPoint(along, across) : wxPoint(across, along); };
        mMouse.MoveTo(splitter, point(at), 150);
        mMouse.Down(100);
        mMouse.MoveTo(splitter, point((at + to) / 2), 100);
        mMouse.MoveTo(splitter, point(to), 100);
        mMouse.Up(200);
        Flush();
        wtest::Pump(300);
    }
    Legend_cls* AddLegend()
    {
        ShowPage(PROPERTY_PAGE_SCENE);
        FromMenu(mpProperty->mpCScene->mpCAddButton, 6);  // Legend
        return dynamic_cast<Legend_cls*>(ClassProvider_cls::GetPCFilterCtrl()->GetPCFromName("Legend"));
    }
    // The legend as it must stand in the frame, a rectangle of the picture (the whole picture
    // unless given): the time text of the time at its place and size, and, with a bar, the bar
    // and its ruler, inside the frame.
    void ExpectLegend(const wxImage& img, Legend_cls* legend, double time, bool bar, const wxString& what,
                      wxRect frame = wxRect())
    {
        SCOPED_TRACE(what);
        ASSERT_TRUE(img.IsOk());
        if (frame.IsEmpty()) frame = wxRect(img.GetSize());
        const int W = mpView->GetBufferSize();  // the legend's layer: the square render buffer
        const double x0 = frame.x, y0 = frame.y, fw = frame.width, fh = frame.height, k = fw / W;
        auto area = [&](double l, double t, double r, double b) {
            return wxRect((int)(x0 + l * fw), (int)(y0 + t * fh), (int)((r - l) * fw), (int)((b - t) * fh));
        };
        const wxString font = legend->mCTextFontDesc.GetBodySTR();
        const TextPicture text(wxString::Format("Time=%f", time), font);
        // Where the text's ink must lie: its quad starts 3 % of the frame in from the left and up
        // from the bottom, and is scaled to the picture as the whole layer is.
        const double left = x0 + 0.03 * fw + text.ink.x * k;
        const double quadTop = y0 + fh - 0.03 * fh - text.image.GetHeight() * k;
        const wxRect expected((int)(left + 0.5), (int)(quadTop + text.ink.y * k + 0.5), (int)(text.ink.width * k + 0.5),
                              (int)(text.ink.height * k + 0.5));
        const wxRect found = BoxOf(img, area(0, 0.6, 0.55, 1), IsWhite);
        const int tol = 3 + (int)(0.03 * expected.width);
        EXPECT_NEAR(found.x, expected.x, tol) << "the text's left edge";
        EXPECT_NEAR(found.GetRight(), expected.GetRight(), tol) << "the text's right edge";
        EXPECT_NEAR(found.y, expected.y, 3 + 0.1 * expected.height) << "the text's top";
        EXPECT_NEAR(found.GetBottom(), expected.GetBottom(), 3 + 0.1 * expected.height) << "the text's bottom";
        // The glyphs are those of this time's text, not of another time's.
        const TextPicture other(wxString::Format("Time=%f", time + 0.37), font);
        const double right = Match(img, expected, text), wrong = Match(img, expected, other);
        EXPECT_GT(right, 0.6) << "the text's glyphs";
        EXPECT_GT(right, wrong + 0.05) << "the glyphs of time " << time << " (" << right << ") against " << time + 0.37
                                       << " (" << wrong << ")";

        // The bar, transparent on the left to red on the right, 60 % to 90 % across, 3 % to
        // 8 % up; its ruler's marks and labels in white on top.
        const wxRect red = BoxOf(img, area(0.5, 0.8, 1, 1), IsRed);
        if (!bar) {
            EXPECT_TRUE(red.IsEmpty()) << "no bar without a target";
            return;
        }
        ASSERT_FALSE(red.IsEmpty()) << "the bar";
        EXPECT_NEAR(red.GetRight(), x0 + 0.9 * fw, 3 + 0.01 * fw) << "the bar's right end";
        EXPECT_LT(red.GetRight(), frame.GetRight()) << "the bar ends inside the frame";
        EXPECT_NEAR(red.GetBottom(), y0 + 0.97 * fh, 3 + 0.01 * fh) << "the bar's bottom";
        EXPECT_NEAR(red.y, y0 + 0.92 * fh, 3 + 0.01 * fh) << "the bar's top";
        const wxRect labels = area(0.55, 0.85, 1, 0.92);
        const wxRect ruler = BoxOf(img, wxRect(labels.x, labels.y, labels.width, red.y - labels.y), IsLight);
        ASSERT_FALSE(ruler.IsEmpty()) << "the ruler's labels";
        EXPECT_GT(ruler.x, labels.x) << "the ruler starts inside its area";
        EXPECT_LT(ruler.GetRight(), frame.GetRight()) << "the ruler ends inside the frame";
    }
};

}  // namespace

TEST_F(LegendWindow, TheViewShowsTheTimeAndTheWholeBarAtEverySize)
{
    Legend_cls* legend = AddLegend();
    ASSERT_NE(legend, nullptr) << "the page's menu added a legend";
    wxImage view = Paint();
    apptest::SaveAppShot(mpFrame, "legend_program_window");
    Keep(view, "legend_view_time");
    ExpectLegend(view, legend, 0.0, false, "target None, the view at its start size");

    // The target drop-down lists the particle object; picking it brings its colour bar.
    MultiInputPanel_cls* panel = mpProperty->mpCScene->mVpCMNumPanel.at(0);
    wxWindow* dropDown = nullptr;
    for (InputItem_cls& row : panel->mVCInputItem)
        if (row.mID == LegendBuffer_cls::kTargetButtonId) dropDown = row.mpCWindow;
    ASSERT_NE(dropDown, nullptr);
    FromMenu(dropDown, 0);
    ASSERT_EQ(legend->mCTarget.GetBodySTR(), "Dots");
    view = Paint();
    Keep(view, "legend_view_default");
    ExpectLegend(view, legend, 0.0, true, "the view at its start size");

    // Through the camera ("Follow" ticked in the view's panel) the legend lies over the camera's
    // frame: 16:9 at the camera's 35 degrees high in the view's 45 degrees across, as wide as
    // the window and a little less high.
    wxWindow* follow = wtest::FindCheckBox(mpView, "Follow");
    ASSERT_NE(follow, nullptr);
    Click(follow);
    ASSERT_TRUE(mpView->mCFollow.GetBodyBOOL());
    view = Paint();
    Keep(view, "legend_view_follow");
    const double side = view.GetWidth(), t = std::tan(22.5 * M_PI / 180), v = std::tan(17.5 * M_PI / 180);
    const int frameH = (int)(side * v / t + 0.5);
    ASSERT_LT(frameH, view.GetHeight());
    ExpectLegend(view, legend, 0.0, true, "the view through the camera",
                 wxRect(0, (view.GetHeight() - frameH) / 2, view.GetWidth(), frameH));
    Click(follow);
    ASSERT_FALSE(mpView->mCFollow.GetBodyBOOL());

    // Shorter: the divider above the timeline dragged up; then wider: the one beside the
    // outliner dragged right; then narrower than high.
    SplittableWindow_cls* top = mpFrame->mpCSplittableWindow;
    SplittableWindow_cls* left = top->mpCChildSWindow[0];
    const wxSize start = mpView->mpCGLCanvas->GetClientSize();
    DragSash(left, left->GetSashPosition() - 180);
    view = Paint();
    Keep(view, "legend_view_short");
    EXPECT_LT(view.GetHeight(), start.y - 150) << "dragged shorter";
    ExpectLegend(view, legend, 0.0, true, "the view dragged shorter");
    DragSash(top, top->GetSashPosition() + 250);
    view = Paint();
    Keep(view, "legend_view_short_wide");
    EXPECT_GT(view.GetWidth(), start.x + 200) << "dragged wider";
    ExpectLegend(view, legend, 0.0, true, "the view dragged shorter and wider");
    DragSash(left, left->GetSashPosition() + 300);
    DragSash(top, top->GetSashPosition() - 410);
    view = Paint();
    Keep(view, "legend_view_tall");
    apptest::SaveAppShot(mpFrame, "legend_program_window_tall");
    EXPECT_LT(view.GetWidth(), view.GetHeight()) << "dragged narrower than high";
    ExpectLegend(view, legend, 0.0, true, "the view narrower than high");
}

TEST_F(LegendWindow, RenderedImagesShowTheTimeAndTheWholeBarAtEverySize)
{
    Legend_cls* legend = AddLegend();
    ASSERT_NE(legend, nullptr);
    legend->mCTarget.SetBodyFromData(wxString("Dots"));
    PropertyRender_cls* page = mpProperty->mpCRender;

    // "Render Snap" at the page's 640 x 360 from the view at its start size, and from the view
    // dragged to 660 x 345 or so.
    std::vector<wxImage> images = Render(page->miRowSnap);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].GetSize(), wxSize(640, 360));
    Keep(images[0], "legend_snap_640x360");
    ExpectLegend(images[0], legend, 0.0, true, "a snap at 640 x 360");
    SplittableWindow_cls* left = mpFrame->mpCSplittableWindow->mpCChildSWindow[0];
    DragSash(left, left->GetSashPosition() - 180);
    EXPECT_LT(mpView->mpCGLCanvas->GetClientSize().y, 360) << "dragged shorter";
    images = Render(page->miRowSnap);
    ASSERT_EQ(images.size(), 1u);
    ExpectLegend(images[0], legend, 0.0, true, "a snap at 640 x 360 from the short view");

    // 1920 x 1080, chosen in the template list of 16:9.
    ShowPage(PROPERTY_PAGE_RENDER);
    Choose(page->mpCOutput->mVCInputItem[(size_t)page->miRowSizeIndex[1]].mpCWindow, -5);
    ASSERT_EQ(ClassProvider_cls::GetPCImageOutput()->GetSize(), wxSize(1920, 1080));
    images = Render(page->miRowSnap);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].GetSize(), wxSize(1920, 1080));
    Keep(images[0], "legend_snap_1920x1080");
    ExpectLegend(images[0], legend, 0.0, true, "a snap at 1920 x 1080");

    // "Render Anim" over the first three frames and their sub-frames: every image shows its
    // own time.
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    time->mCWAMax.SetBodyFromData((long long)3);
    const int subs = (int)time->mCSubFrameMax.GetBodyINT();
    images = Render(page->miRowAnim);
    ASSERT_EQ((int)images.size(), 3 * subs + 1);
    Keep(images.back(), "legend_anim_last");
    for (int i = 0; i < (int)images.size(); ++i)
        ExpectLegend(images[(size_t)i], legend, time->GetNormalizedValue(i / subs, i % subs, 0), true,
                     wxString::Format("animation image %d", i));

    // A square picture, 512 x 512 from the template list of 1:1: higher than the camera's 16:9
    // frame would leave it. The view does not look through the camera, so the legend lies over
    // the whole picture, not over the camera's frame.
    Choose(page->mpCOutput->GetPCInputItem(&ClassProvider_cls::GetPCImageOutput()->mCSizeType)->mpCWindow, 1);
    Choose(page->mpCOutput->mVCInputItem[(size_t)page->miRowSizeIndex[2]].mpCWindow, 5);
    ASSERT_EQ(ClassProvider_cls::GetPCImageOutput()->GetSize(), wxSize(512, 512));
    images = Render(page->miRowSnap);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].GetSize(), wxSize(512, 512));
    Keep(images[0], "legend_snap_512x512");
    ExpectLegend(images[0], legend, time->GetCurrentNT(false), true, "a snap at 512 x 512");
}
