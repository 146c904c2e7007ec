// Narrow panels in the program's default window, as a person meets them: the timeline narrowed
// by its divider to 740 pixels and to the least width the divider allows, the property window
// narrowed below its page's width. In each the scroll bar shows and takes room of its own, a
// drag of it with the mouse brings the last controls into view, and those controls work:
// "Interval" and the "Data" drop-down of the play strip, the render page's colour type. And a
// short window: at 1100 x 800 the timeline keeps the height of its play strip. Screenshots under
// the temporary folder (hv_app_shots/narrow_*, short_*).
#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <functional>
#include <set>

#include "APP/ProgramWindowFixture.h"
#include "CORE/clsClassProvider.h"
#include "GRAPHIC/clsImageOutput.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyRender.h"
#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsPlayCtrl.h"
#include "TIMELINE/clsTimeline.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

namespace {

using apptest::AlongSplit;
using apptest::SaveAppShot;

wxRect ClientOnScreen(wxWindow* w)
{
    return wxRect(w->ClientToScreen(wxPoint(0, 0)), w->GetClientSize());
}

// The horizontal scroll bar of a scrolled window: the room under its client area.
wxRect BarOnScreen(wxWindow* w)
{
    const wxRect client = ClientOnScreen(w);
    const wxRect whole(w->GetScreenPosition(), w->GetSize());
    return wxRect(client.x, client.GetBottom() + 1, client.width, whole.GetBottom() - client.GetBottom());
}

class NarrowLayouts : public ProgramWindowFixture {
protected:
    void SetUp() override
    {
        ProgramWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        mpTimeline = PanelOfType<Timeline_cls>(_PANEL_TIMELINE);
        mpProperty = PanelOfType<Property_cls>(_PANEL_PROPERTY);
        ASSERT_TRUE(mpTimeline && mpProperty);
        ASSERT_EQ(mpFrame->GetSize(), wxSize(1280, 960));
        mpTop = mpFrame->mpCSplittableWindow;
        ASSERT_TRUE(mpTop->IsSplit());
        ASSERT_EQ(mpTop->GetSplitMode(), wxSPLIT_VERTICAL);
    }

    // Drags a node's divider with the mouse, from where it is drawn, to `at` along its split.
    void DragDivider(SplittableWindow_cls* node, int at)
    {
        const wxRect one = node->GetWindow1()->GetRect(), two = node->GetWindow2()->GetRect();
        const int grip = node->GetSplitMode() == wxSPLIT_VERTICAL ? (one.GetRight() + 1 + two.x) / 2
                                                                  : (one.GetBottom() + 1 + two.y) / 2;
        mMouse.MoveTo(node, AlongSplit(node, grip));
        mMouse.Down();
        mMouse.MoveTo(node, AlongSplit(node, (grip + at) / 2), 80);
        mMouse.MoveTo(node, AlongSplit(node, at));
        mMouse.Up(150);
        wtest::Pump(250);
    }
    // The divider between the left column (3D view, timeline) and the right one (outliner,
    // property window) to x.
    void DragTopDivider(int x) { DragDivider(mpTop, x); }

    // The scroll bar shows: it has room of its own under the content and draws a thumb there.
    void ExpectBarShown(wxWindow* w, const char* what)
    {
        const wxRect bar = BarOnScreen(w);
        EXPECT_GE(bar.height, 6) << what << ": no room for a scroll bar";
        if (bar.height < 6) return;
        const wxImage shot = wtest::Grab(mpFrame);
        const wxPoint origin = mpFrame->ClientToScreen(wxPoint(0, 0));
        std::set<unsigned long> colours;
        for (int x = bar.x; x < bar.GetRight(); ++x) {
            const int px = x - origin.x, py = bar.y + bar.height / 2 - origin.y;
            if (px < 0 || py < 0 || px >= shot.GetWidth() || py >= shot.GetHeight()) continue;
            colours.insert(((unsigned long)shot.GetRed(px, py) << 16) | (shot.GetGreen(px, py) << 8) |
                           shot.GetBlue(px, py));
        }
        EXPECT_GE(colours.size(), 2u) << what << ": the bar draws no thumb";
    }

    // Presses the scroll bar at its left end and moves right a pixel or a few at a time, the
    // button held, until `reached` holds or the bar's end is passed; true when it held. A pixel
    // of a short bar moves the content far.
    bool DragBarUntil(wxWindow* w, const std::function<bool()>& reached)
    {
        const wxRect bar = BarOnScreen(w);
        if (bar.height <= 0) return false;
        auto at = [&](int x) { return mpFrame->ScreenToClient(wxPoint(bar.x + x, bar.y + bar.height / 2)); };
        mMouse.MoveTo(mpFrame, at(1));
        mMouse.Down(60);
        bool held = reached();
        const int step = std::max(1, bar.width / 100);
        for (int x = 1; x < bar.width + 40 && !held; x += step) {
            mMouse.MoveTo(mpFrame, at(x), 20);
            held = reached();
        }
        mMouse.Up(100);
        return held;
    }
    bool AtRightEnd(wxWindow* w)
    {
        auto* scroll = dynamic_cast<wxScrollHelper*>(w);
        int ux = 0, uy = 0, sx = 0, sy = 0;
        scroll->GetScrollPixelsPerUnit(&ux, &uy);
        scroll->GetViewStart(&sx, &sy);
        return ux > 0 && (sx + 1) * ux >= w->GetVirtualSize().x - w->GetClientSize().x;
    }
    static bool Inside(wxWindow* w, wxWindow* in)
    {
        return ClientOnScreen(in).Contains(wxRect(w->GetScreenPosition(), w->GetSize()));
    }
    // A click at a point of a control that the scrolled window shows.
    bool ClickShown(wxWindow* control, wxPoint point, wxWindow* in)
    {
        if (!ClientOnScreen(in).Contains(control->ClientToScreen(point))) return false;
        mMouse.Click(control, point);
        wtest::Pump(150);
        return true;
    }
    // "Interval" one up with its "+" button, "Data" or "Image" picked in its drop-down.
    void OperateIntervalAndData(PlayCtrl_cls* strip, int interval, int composite, const char* shot)
    {
        TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
        wxSpinCtrl* spin = strip->mpCAnimInterp;
        const wxPoint plus(spin->GetSize().x - 10, spin->GetSize().y / 2);
        ASSERT_TRUE(DragBarUntil(strip, [&] { return ClientOnScreen(strip).Contains(spin->ClientToScreen(plus)); }))
            << "\"Interval\" not reached";
        SaveAppShot(mpTimeline->GetParent(), wxString(shot) + "_interval");
        ASSERT_TRUE(ClickShown(spin, plus, strip));
        EXPECT_EQ(time->mCSubFrameMax.GetBodyINT(), interval);
        EXPECT_EQ(spin->GetValue(), interval);

        wxComboBox* data = strip->mpCInterpType;
        ASSERT_TRUE(DragBarUntil(strip, [&] { return AtRightEnd(strip); })) << "the strip's end not reached";
        SaveAppShot(mpTimeline->GetParent(), wxString(shot) + "_data");
        const wxRect shown = ClientOnScreen(strip).Intersect(wxRect(data->GetScreenPosition(), data->GetSize()));
        ASSERT_GE(shown.width, 24) << "\"Data\" not reached";
        const wxPoint centre = data->ScreenToClient(wxPoint(shown.x + shown.width / 2, shown.y + shown.height / 2));
        ASSERT_TRUE(ClickShown(data, centre, strip));
        wtest::Pump(200);
        mMouse.Char(composite == 1 ? WXK_DOWN : WXK_UP);
        mMouse.Char(WXK_RETURN);
        wtest::Pump(200);
        EXPECT_EQ((int)time->mCInterpolateComposite.GetBodyINT(), composite);
        EXPECT_EQ(data->GetValue(), composite == 1 ? "Image" : "Data");
    }

    // What the frame shows of a window: its rectangle on the screen cut by the client area of
    // every window it lies in and by the frame's client area above the status bar.
    wxRect ShownOnScreen(const wxRect& onScreen, wxWindow* in)
    {
        wxRect shown = onScreen;
        for (wxWindow* p = in; p && p != mpFrame; p = p->GetParent()) {
            if (!p->IsShown()) return wxRect();
            shown.Intersect(ClientOnScreen(p));
        }
        wxRect area = ClientOnScreen(mpFrame);
        if (wxStatusBar* status = mpFrame->GetStatusBar())
            area.height = std::min(area.height, status->GetScreenPosition().y - area.y);
        return shown.Intersect(area);
    }
    // Every control of the play strip can be reached: the frame shows it whole, or it lies
    // beside the strip's view at its full height and the strip's scroll bar, shown whole, leads
    // to it.
    void ExpectEveryPlayControlReachable(const char* at)
    {
        PlayCtrl_cls* strip = mpTimeline->mpCPlayCtrl;
        const wxRect bar = BarOnScreen(strip);
        const bool barShown = bar.height >= 6 && ShownOnScreen(bar, strip->GetParent()) == bar;
        int controls = 0;
        for (wxWindow* c : strip->GetChildren()) {
            if (!c->IsShown()) continue;
            ++controls;
            const wxRect whole(c->GetScreenPosition(), c->GetSize());
            const wxRect shown = ShownOnScreen(whole, strip);
            if (shown == whole) continue;
            // Cut only sideways, by the strip's own view: the bar brings it in.
            const wxRect row = ShownOnScreen(wxRect(ClientOnScreen(strip).x, whole.y, 1, whole.height), strip);
            EXPECT_TRUE(barShown && row.height == whole.height)
                << at << ": " << c->GetClassInfo()->GetClassName() << " \"" << c->GetLabel()
                << "\" cannot be reached; it shows " << shown.width << " x " << shown.height << " of " << whole.width
                << " x " << whole.height << (barShown ? "" : ", and no scroll bar leads to it");
        }
        EXPECT_GE(controls, 12) << at;
    }

    Timeline_cls* mpTimeline = nullptr;
    Property_cls* mpProperty = nullptr;
    SplittableWindow_cls* mpTop = nullptr;
};

// The timeline narrowed by its divider: the play strip keeps every control whole, shows its
// scroll bar under them, and the bar reaches "Interval" and "Data", at 740 pixels and at the
// least width the divider allows.
TEST_F(NarrowLayouts, ThePlayStripScrollsToIntervalAndDataAtAnyTimelineWidth)
{
    PlayCtrl_cls* strip = mpTimeline->mpCPlayCtrl;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    ASSERT_EQ(time->mCSubFrameMax.GetBodyINT(), 2);
    ASSERT_EQ(time->mCInterpolateComposite.GetBodyINT(), 0u);
    SaveAppShot(mpTimeline->GetParent(), "narrow_timeline_default");
    // At the default width every control is in view, with no bar.
    EXPECT_TRUE(Inside(strip->mpCInterpType, strip));
    EXPECT_EQ(strip->GetClientSize().y, strip->GetSize().y);

    DragTopDivider(740);
    ASSERT_NEAR(mpTimeline->GetSize().x, 740, 8);
    SaveAppShot(mpTimeline->GetParent(), "narrow_timeline_740");
    ASSERT_TRUE(strip->mpCAnimInterp->IsShown() && strip->mpCInterpType->IsShown());
    EXPECT_FALSE(Inside(strip->mpCInterpType, strip));
    ExpectBarShown(strip, "play strip at 740");
    // The bar covers no control, and the controls keep their sizes.
    EXPECT_GE(strip->GetClientSize().y, strip->mpCAnimInterp->GetSize().y);
    EXPECT_GE(strip->mpCAnimInterp->GetSize().x, 100);
    OperateIntervalAndData(strip, 3, 1, "narrow_timeline_740");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Inside(strip->mpCAnimInterp, strip));
    EXPECT_TRUE(Inside(strip->mpCInterpType, strip));

    // As far left as the divider goes.
    DragTopDivider(0);
    const int least = mpTop->GetMinimumPaneSize();
    ASSERT_LE(mpTimeline->GetSize().x, least + 8);
    SaveAppShot(mpTimeline->GetParent(), "narrow_timeline_least");
    // The strip keeps to the width the timeline shows.
    EXPECT_LE(strip->GetRect().GetRight(), mpTimeline->GetClientSize().x - 1);
    ExpectBarShown(strip, "play strip at the least width");
    EXPECT_GE(strip->GetClientSize().y, strip->mpCAnimInterp->GetSize().y);
    OperateIntervalAndData(strip, 4, 0, "narrow_timeline_least");
    if (HasFatalFailure()) return;

    // Wide again: no bar, every control in view.
    DragTopDivider(940);
    wtest::Pump(200);
    EXPECT_EQ(strip->GetClientSize().y, strip->GetSize().y);
    EXPECT_TRUE(Inside(strip->mpCInterpType, strip));
    SaveAppShot(mpTimeline->GetParent(), "narrow_timeline_wide_again");
}

// A window 800 pixels high, as a user makes it from the default size: the timeline keeps the
// room its header, strips and play strip need, so every control of the play strip is shown
// above the status bar; also with the divider above the timeline dragged to the window's bottom,
// and with the timeline narrowed until the strip scrolls, its scroll bar shown whole.
TEST_F(NarrowLayouts, AtAWindowHeightOf800EveryControlOfThePlayStripCanBeReached)
{
    ExpectEveryPlayControlReachable("default size");
    SaveAppShot(mpFrame, "short_default");

    mpFrame->SetSize(1100, 800);
    wtest::Pump(300);
    ASSERT_EQ(mpFrame->GetSize(), wxSize(1100, 800));
    SaveAppShot(mpFrame, "short_1100x800");
    ExpectEveryPlayControlReachable("1100 x 800");

    // The divider between the 3D view and the timeline dragged up gives the rows room; dragged
    // below the window's bottom it stops where the timeline keeps its least height.
    auto* column = static_cast<SplittableWindow_cls*>(mpTimeline->GetParent()->GetParent());
    ASSERT_EQ(column->GetSplitMode(), wxSPLIT_HORIZONTAL);
    const int least = mpTimeline->GetMinSize().y;
    DragDivider(column, column->GetClientSize().y / 2);
    EXPECT_GT(mpTimeline->GetSize().y, least + 100);
    ExpectEveryPlayControlReachable("1100 x 800, the divider dragged up");
    DragDivider(column, column->GetClientSize().y + 40);
    SaveAppShot(mpFrame, "short_divider_down");
    EXPECT_EQ(mpTimeline->GetSize().y, least);
    ExpectEveryPlayControlReachable("1100 x 800, the divider dragged down");

    DragTopDivider(560);
    ASSERT_NEAR(mpTimeline->GetSize().x, 560, 8);
    wtest::Pump(200);
    SaveAppShot(mpFrame, "short_narrow");
    ExpectBarShown(mpTimeline->mpCPlayCtrl, "play strip at 560 x 800");
    ExpectEveryPlayControlReachable("1100 x 800, the timeline 560 wide");
}

// The property window narrowed below its render page's width shows its horizontal scroll bar,
// and a drag of the bar reaches the page's last drop-down, which then works; so at the least
// width the divider allows too.
TEST_F(NarrowLayouts, APropertyPageWiderThanItsWindowShowsTheBarThatReachesItsLastControl)
{
    mpProperty->SelectPage(PROPERTY_PAGE_RENDER);
    mpProperty->HideAndShow();
    wtest::Pump(150);
    MultiInputPanel_cls* output = mpProperty->mpCRender->mpCOutput;
    ImageOutput_cls* image = ClassProvider_cls::GetPCImageOutput();
    ASSERT_TRUE(output && image);
    InputItem_cls* alphaRow = output->GetPCInputItem(&image->mCImageAlpha);
    ASSERT_TRUE(alphaRow);
    auto* alpha = dynamic_cast<wxComboBox*>(alphaRow->mpCWindow);
    ASSERT_TRUE(alpha);
    SaveAppShot(mpProperty->GetParent(), "narrow_property_default");
    // At the default width the page fits: no sideways bar takes height from it.
    ASSERT_LE(mpProperty->GetVirtualSize().x, mpProperty->GetClientSize().x);
    EXPECT_EQ(BarOnScreen(mpProperty).height, 0);

    int expected = 1;
    for (int x : {1280 - 240, 1280}) {
        DragTopDivider(x);
        const wxString at = x == 1280 ? "least" : "240";
        if (x == 1280) ASSERT_LE(mpProperty->GetSize().x, mpTop->GetMinimumPaneSize() + 8);
        else ASSERT_LT(mpProperty->GetClientSize().x, 250);
        ASSERT_GT(mpProperty->GetVirtualSize().x, mpProperty->GetClientSize().x);
        SaveAppShot(mpProperty->GetParent(), "narrow_property_" + at);
        ExpectBarShown(mpProperty, at.c_str());
        // The drop-down is the page's last control: no shown control of the page ends further
        // right (the panels' titles are no controls).
        int right = 0;
        std::function<void(wxWindow*)> furthest = [&](wxWindow* w) {
            for (wxWindow* c : w->GetChildren())
                if (c->IsShown()) {
                    if (dynamic_cast<wxControl*>(c) && !dynamic_cast<wxStaticText*>(c))
                        right = std::max(right, c->GetScreenRect().GetRight());
                    furthest(c);
                }
        };
        furthest(mpProperty->mpCRender);
        EXPECT_EQ(alpha->GetScreenRect().GetRight(), right);
        EXPECT_FALSE(Inside(alpha, mpProperty));

        const wxPoint centre(alpha->GetSize().x / 2, alpha->GetSize().y / 2);
        ASSERT_TRUE(DragBarUntil(mpProperty, [&] {
            return ClientOnScreen(mpProperty).Contains(alpha->ClientToScreen(centre));
        })) << "the colour type not reached at " << at;
        SaveAppShot(mpProperty->GetParent(), "narrow_property_" + at + "_reached");
        ASSERT_TRUE(ClickShown(alpha, centre, mpProperty));
        wtest::Pump(200);
        mMouse.Char(expected == 1 ? WXK_DOWN : WXK_UP);
        mMouse.Char(WXK_RETURN);
        wtest::Pump(200);
        EXPECT_EQ((int)image->mCImageAlpha.GetBodyINT(), expected) << at;
        EXPECT_EQ(alpha->GetValue(), expected == 1 ? "RGBA" : "RGB") << at;
        expected = 1 - expected;
    }
}

}  // namespace
