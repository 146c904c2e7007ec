// The owner-drawn bitmap button and the panel bar, clicked and looked at in real windows.
#include <gtest/gtest.h>
#include <wx/sizer.h>

#include <vector>

#include "SCENEOBJ/DATAVIEWER/clsColorCurve.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"
#include "WidgetTestUtil.h"

namespace {

// A panel that records the button events its children post to it.
class ButtonSink : public wxPanel {
public:
    // Each wxEVT_BUTTON that reaches this panel appends its id, int and string to three parallel
    // vectors, so index i of each describes the same event; the handler does not call Skip, so the
    // events stop here.
    explicit ButtonSink(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            mIds.push_back(e.GetId());
            mValues.push_back(e.GetInt());
            mTexts.push_back(e.GetString());
        });
    }
    // These are logs in arrival order. The tests compare them whole, so an extra or missing event
    // shows as a size or content mismatch.
    std::vector<int> mIds, mValues;
    std::vector<wxString> mTexts;
};

// Counts the bitmaps the provider really cuts; the toolkit's cache answers the rest.
class CountingArt : public MyArtProvider {
public:
    // Passes the working folder as the provider's base, as InstallArtProvider does.
    CountingArt() : MyArtProvider(wxGetCwd()) {}
    int mCuts = 0;

protected:
    // Only requests that miss the toolkit's art cache reach this override, so mCuts counts real
    // cuts of the pin icon; other ids pass through uncounted.
    wxBitmap CreateBitmap(const wxArtID& id, const wxArtClient& client, const wxSize& size) override
    {
        if (id == "wxART_PIN_N") ++mCuts;
        return MyArtProvider::CreateBitmap(id, client, size);
    }
};

// Each test gets a fresh shown 320x200 frame holding a grey ButtonSink. Buttons made as children
// of the sink post their events to it.
class BitmapPanelTest : public testing::Test {
protected:
    void SetUp() override
    {
        wtest::InstallArtProvider();
        mpFrame = wtest::NewShownFrame("buttons", wxSize(320, 200));
        mpSink = new ButtonSink(mpFrame);
        // A fixed background gives the screenshot checks a known colour, (200,200,200), to compare
        // border pixels against.
        mpSink->SetBackgroundColour(wxColour(200, 200, 200));
        mpFrame->Layout();
        wtest::Pump();
    }
    void TearDown() override
    {
        // Destroy defers deletion to idle time; the short pump lets it happen before the next test
        // makes its frame.
        mpFrame->Destroy();
        wtest::Pump(20);
    }
    // Moves a button and pumps so that the new position is on screen before any click at its
    // client coordinates.
    BitmapPanel_cls* Place(BitmapPanel_cls* b, wxPoint at)
    {
        b->SetPosition(at);
        wtest::Pump();
        return b;
    }
    wxFrame* mpFrame = nullptr;
    ButtonSink* mpSink = nullptr;
    wtest::Mouse mMouse;
};

}  // namespace

// Each factory's id, size, state count, enabled flag and disabled art name are checked against a
// table. The drop-down made with -1 takes id 5117, while an explicit id such as 7001 is kept.
TEST_F(BitmapPanelTest, FactoriesMakeTheReadyButtons)
{
    struct Row {
        BitmapPanel_cls* button;
        int id;
        wxSize size;
        size_t states;
        bool enabled;
        const char* disabled;
    };
    const Row rows[] = {
        {BitmapPanel_cls::GetNewPCButtonPin(mpSink), 5118, {20, 20}, 2, true, ""},
        {BitmapPanel_cls::GetNewPCButtonDropDown(mpSink, -1), 5117, {14, 14}, 1, true, ""},
        {BitmapPanel_cls::GetNewPCButtonDropDown(mpSink, 7001), 7001, {14, 14}, 1, true, ""},
        {BitmapPanel_cls::GetNewPCButtonPanelHide(mpSink), 5297, {20, 20}, 1, true, ""},
        {BitmapPanel_cls::GetNewPCButtonLink(mpSink), 5119, {16, 16}, 2, false, "wxART_LINK_D"},
        {BitmapPanel_cls::GetNewPCButtonLock(mpSink, 7002), 7002, {16, 16}, 2, false, "wxART_LOCK_D"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        EXPECT_EQ(r.button->GetId(), r.id);
        EXPECT_EQ(r.button->GetSize(), r.size);
        EXPECT_EQ(r.button->mAstrBitmap.size(), r.states);
        EXPECT_EQ(r.button->IsEnabled(), r.enabled);
        EXPECT_EQ(r.button->mstrBitmapDisable, r.disabled);
        EXPECT_TRUE(r.button->mbSendEvent);
    }
    // Only the drop-down is expected to lack the pressed look. The two-state pin and link are
    // expected to have pressed art for their second state.
    EXPECT_FALSE(rows[1].button->mbPressedLook);
    EXPECT_EQ(rows[0].button->mAstrBitmapPressed[1], "wxART_PIN_P");
    EXPECT_EQ(rows[4].button->mAstrBitmapPressed[1], "wxART_LINK_P");
}

// Three clicks on the two-state pin post 1, 0, 1 and leave mStatus at 1; the one-state hide button
// posts 0 with its own event text.
TEST_F(BitmapPanelTest, ClicksCycleTheStateAndPostItToTheParent)
{
    BitmapPanel_cls* pin = Place(BitmapPanel_cls::GetNewPCButtonPin(mpSink), wxPoint(10, 10));
    BitmapPanel_cls* one = Place(BitmapPanel_cls::GetNewPCButtonPanelHide(mpSink), wxPoint(40, 10));
    one->mstrEventText = "pane";
    for (int i = 0; i < 3; ++i) mMouse.Click(pin, wxPoint(10, 10));
    mMouse.Click(one, wxPoint(10, 10));
    EXPECT_EQ(mpSink->mValues, (std::vector<int>{1, 0, 1, 0}));
    EXPECT_EQ(mpSink->mIds, (std::vector<int>{5118, 5118, 5118, 5297}));
    EXPECT_EQ(mpSink->mTexts.back(), "pane");
    EXPECT_EQ(pin->mStatus, 1u);

    // Press, leave the button and release outside: no click.
    mMouse.MoveTo(pin, wxPoint(10, 10));
    // Pressing, then moving to (120,120) outside the 20x20 button and releasing there, is expected
    // to post nothing, keep the state and clear mbPressed.
    mMouse.Down();
    mMouse.MoveTo(pin, wxPoint(120, 120));
    mMouse.Up();
    EXPECT_EQ(mpSink->mValues.size(), 4u);
    EXPECT_EQ(pin->mStatus, 1u);
    EXPECT_FALSE(pin->mbPressed);

    // A double click: the first press and release, then the double click itself.
    mMouse.DoubleClick(pin, wxPoint(10, 10));
    // The double click adds two events: the first press and release toggles 1 to 0, and the double
    // click toggles back to 1.
    EXPECT_EQ(mpSink->mValues, (std::vector<int>{1, 0, 1, 0, 0, 1}));
}

TEST_F(BitmapPanelTest, FixedIconSizeIsCentredAndIconsAreCutOncePerSize)
{
    CountingArt* art = new CountingArt;
    wxArtProvider::Push(art);
    // This is a 24x20 button with a 16x16 icon. The expected border is half the spare space on
    // each axis: (24-16)/2 = 4 and (20-16)/2 = 2.
    BitmapPanel_cls* b = new BitmapPanel_cls(mpSink, wxID_ANY, wxPoint(10, 10), wxSize(24, 20));
    b->AddBitmapStr("wxART_PIN_N");
    b->mBitmapSize = wxSize(16, 16);
    // Over three repaints the provider must be asked for the pin only once, with the cache serving
    // the other two.
    for (int i = 0; i < 3; ++i) {
        b->Refresh();
        b->Update();
        wtest::Pump(30);
    }
    EXPECT_EQ(b->mBorder, wxPoint(4, 2));
    EXPECT_EQ(b->mClientSize, wxSize(24, 20));
    EXPECT_EQ(art->mCuts, 1);
    wxImage shot = wtest::Grab(b);
    wtest::SaveShot(b, "bitmap_pin_16_in_24x20");
    // The icon lies inside (4,2)-(19,17); the frame around it keeps the background.
    wxColour bg = mpSink->GetBackgroundColour();
    // (1,1) and (22,18) lie outside the icon box (4,2)-(19,17), so they must keep the sink's grey.
    EXPECT_EQ(wtest::PixelAt(shot, 1, 1), bg);
    EXPECT_EQ(wtest::PixelAt(shot, 22, 18), bg);
    // More than ten of the 256 pixels in the 16x16 icon box must differ from the background, so a
    // blank icon fails.
    int differing = 0;
    for (int y = 2; y < 18; ++y)
        for (int x = 4; x < 20; ++x)
            if (wtest::PixelAt(shot, x, y) != bg) ++differing;
    EXPECT_GT(differing, 10);
    // Removes the counting provider so that later requests go to the installed provider again.
    wxArtProvider::Delete(art);

    // One fixed component and the other free: nothing at all, not even the hover fill.
    b->mBitmapSize = wxSize(16, -1);
    // The hover look is forced on, so that a hover fill, if drawn, would show in the grid sampled
    // every 3 pixels.
    b->mbHoverLook = b->mbHover = true;
    b->Refresh();
    wxImage none = wtest::Grab(b);
    for (int y = 0; y < 20; y += 3)
        for (int x = 0; x < 24; x += 3) EXPECT_EQ(wtest::PixelAt(none, x, y), bg) << x << "," << y;
}

TEST_F(BitmapPanelTest, ColourCurveStripBlendsOverTheCheckerboardAndClamps)
{
    wxArrayString channels;
    for (const char* c : {"r", "g", "b", "a"}) channels.Add(c);
    // The curve has four channels, r, g, b and a, which SetInitValue fills in that order.
    ColorCurve_cls curve("ramp", channels);
    BitmapPanel_cls* b = new BitmapPanel_cls(mpSink, wxID_ANY, wxPoint(0, 0), wxSize(56, 30));
    b->SetColorCurveLink(&curve);
    // Draw type 1 selects the strip blended over a checkerboard; type 0, used further down,
    // selects the opaque strip.
    b->mColorCurveDrawType = 1;

    struct Case {
        double r, a;
        int upperRed, lowerRed;  // at x = 0: upper cell grey 98, lower cell grey 162
    };
    // Each case gives red at x=0 in the upper (y=2) and lower (y=20) cells. Alpha 0 shows only the
    // greys 98 and 162. With alpha 2, 0.6*2 = 1.2 clamps to 255 and the strip is opaque. Alpha 1
    // with red 0.5 gives 127 in both cells.
    const Case cases[] = {
        {0.6, 0.0, 98, 162},    // transparent: the pure checkerboard
        {0.6, 2.0, 255, 255},   // alpha above 1 brightens and turns opaque: 0.6 * 2 -> 1
        {0.5, 1.0, 127, 127},   // opaque: the colour hides the cells
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        // Only red and alpha vary and green and blue stay 0, so the red channel alone tells the
        // blend from the checker.
        curve.SetInitValue(c.r, 0, 0, c.a);
        b->Refresh();
        wxImage shot = wtest::Grab(b);
        EXPECT_EQ(shot.GetRed(0, 2), c.upperRed);
        EXPECT_EQ(shot.GetRed(0, 20), c.lowerRed);
        // The cells are 14 pixels wide and alternate, so x=14 shows the two greys swapped.
        if (c.a == 0.0) {  // the next cell, 14 pixels on, has the greys swapped
            EXPECT_EQ(shot.GetRed(14, 2), 162);
            EXPECT_EQ(shot.GetRed(14, 20), 98);
        }
    }
    wtest::SaveShot(b, "bitmap_curve_checker");

    // The opaque strip: 24 pixels from the top; out-of-range channels clamp, never wrap.
    b->mColorCurveDrawType = 0;
    // Red 1.5 clamps to 255, green -0.5 to 0, and blue 0.25*255 = 63.75 gives 63, checked at
    // (5,10). y=27 lies below the 24-pixel strip and keeps the background.
    curve.SetInitValue(1.5, -0.5, 0.25, 1);
    b->Refresh();
    wxImage strip = wtest::Grab(b);
    EXPECT_EQ(wtest::PixelAt(strip, 5, 10), wxColour(255, 0, 63));
    EXPECT_EQ(wtest::PixelAt(strip, 5, 27), mpSink->GetBackgroundColour());
    // Unlinks the stack-held curve before it goes out of scope while the button lives on with the
    // frame.
    b->SetColorCurveLink(nullptr);
}

TEST_F(BitmapPanelTest, CaptionButtonAndSwatch)
{
    BitmapPanel_cls* b = new BitmapPanel_cls(mpSink, wxID_ANY, wxPoint(10, 10), wxSize(80, 24));
    b->mstrCaption = "Apply";
    b->SetBGColour(wxColour(255, 255, 255));
    wxImage shot = wtest::Grab(b);
    wtest::SaveShot(b, "bitmap_caption");
    // The expected edge is light grey 196 at x=0 and darker grey 128 at x=1, followed by the white
    // background from x=4.
    EXPECT_EQ(wtest::PixelAt(shot, 0, 5), wxColour(196, 196, 196));
    EXPECT_EQ(wtest::PixelAt(shot, 1, 5), wxColour(128, 128, 128));
    EXPECT_EQ(wtest::PixelAt(shot, 4, 5), wxColour(255, 255, 255));
    // Counting pixels with red below 128 inside the edge finds the caption text drawn on white.
    int dark = 0;
    for (int y = 3; y < 21; ++y)
        for (int x = 3; x < 77; ++x)
            if (shot.GetRed(x, y) < 128) ++dark;
    EXPECT_GT(dark, 10);  // the caption text
}

// ---------------------------------------------------------------------------------------------

namespace {
// A bar built as the main panels build theirs: own control, stretch, default and hide/show groups.
struct BarUnderTest {
    PanelBar_cls* bar;
    wxWindow* own;
    wxBoxSizer* sizer;
};

// Builds a horizontal bar: a 60x20 blue panel of its own, a stretch spacer, zoom items on request,
// then the default and hide/show groups. The sizer is returned so the test can inspect its
// spacers.
BarUnderTest MakeBar(wxWindow* parent, bool zoom)
{
    PanelBar_cls* bar = new PanelBar_cls(parent);
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    wxWindow* own = new wxPanel(bar, wxID_ANY, wxDefaultPosition, wxSize(60, 20));
    own->SetBackgroundColour(*wxBLUE);
    sizer->Add(own, 0, 0);
    sizer->AddStretchSpacer(1);
    if (zoom) bar->ConstructBarItemZoom(sizer);
    bar->ConstructBarItemDefault(sizer);
    bar->ConstructBarItemHideShow(sizer);
    bar->SetSizer(sizer);
    return {bar, own, sizer};
}

// Returns the visibility of the items with ids 5045 to 5051 in id order. Each of these ids must
// exist in the bar, since FindWindow's result is used directly.
std::vector<bool> Shown(PanelBar_cls* bar)
{
    std::vector<bool> v;
    for (int id = 5045; id <= 5051; ++id) v.push_back(bar->FindWindow(id)->IsShown());
    return v;
}
}  // namespace

TEST_F(BitmapPanelTest, PanelBarFoldsAndUnfolds)
{
    // The sink is removed so that the bar is the frame's only sized child.
    mpSink->Destroy();
    wxBoxSizer* top = new wxBoxSizer(wxVERTICAL);
    BarUnderTest t = MakeBar(mpFrame, true);
    top->Add(t.bar, 0, wxEXPAND);
    mpFrame->SetSizer(top);
    mpFrame->Layout();
    wtest::Pump();
    wtest::SaveShot(t.bar, "panelbar_unfolded");
    // Records the position of item 5047 and the bar's width before folding, to compare with them
    // after unfolding.
    const wxPoint destroyAt = t.bar->FindWindow(5047)->GetPosition();
    const int width = t.bar->GetClientSize().x;

    //                                5045  5046  5047  5048  5049  5050  5051
    const std::vector<bool> open = {true, true, true, true, true, true, false};
    // When folded, only 5051, the unfold button, shows; the bar's own blue panel must stay visible
    // regardless.
    const std::vector<bool> folded = {false, false, false, false, false, false, true};
    EXPECT_EQ(Shown(t.bar), open);

    // The bar starts unfolded, as the open check above shows, so the toggle folds it.
    t.bar->ToggleItem();  // a new bar folds
    wtest::Pump();
    EXPECT_FALSE(t.bar->mbItemShown);
    EXPECT_EQ(Shown(t.bar), folded);
    EXPECT_TRUE(t.own->IsShown());
    // The unfold button sits at the right edge; the gaps are 0 x 0.
    EXPECT_EQ(t.bar->FindWindow(5051)->GetRect().GetRight(), width - 1);
    // Counts the fixed spacers that are 8 pixels wide; any gap still holding its width after
    // folding would count here.
    int gaps8 = 0;
    for (wxSizerItem* item : t.sizer->GetChildren())
        if (item->IsSpacer() && item->GetProportion() == 0 && item->GetMinSize().x == 8) ++gaps8;
    EXPECT_EQ(gaps8, 0);
    wtest::SaveShot(t.bar, "panelbar_folded");

    // Hiding an already folded bar must leave the same set of items shown.
    t.bar->HideItem();  // twice changes nothing
    EXPECT_EQ(Shown(t.bar), folded);

    // ShowItem must restore both the open set and the exact layout: item 5047 back at its first
    // place and the own panel at (0,0).
    t.bar->ShowItem();
    wtest::Pump();
    EXPECT_TRUE(t.bar->mbItemShown);
    EXPECT_EQ(Shown(t.bar), open);
    EXPECT_EQ(t.bar->FindWindow(5047)->GetPosition(), destroyAt);
    EXPECT_EQ(t.own->GetPosition(), wxPoint(0, 0));
}
