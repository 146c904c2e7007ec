// The icon selector, text buttons, drawn list buttons, the scroll panel, the in-place renamer
// and the selector pop-ups, in real windows.
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <memory>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "PREFERENCE/clsShortcut.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "WIDGETCTRL/EX/clsIconSelector.h"
#include "WIDGETCTRL/EX/clsRenamer.h"
#include "WIDGETCTRL/EX/clsScrollPanel.h"
#include "WIDGETCTRL/EX/clsSelectorPopup.h"
#include "WIDGETCTRL/EX/clsStringButtonCtrl.h"
#include "WIDGETCTRL/EX/clsTextButton.h"
#include "WIDGETCTRL/EX/clswxPanelEX.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "WidgetTestUtil.h"
#include "clsMain.h"

namespace {

// Fixture that builds the main object, the class-provider singleton and a shown frame holding one
// plain panel, and records each combobox, button and right-press event that reaches that panel, so
// a test can count what a control sent and with which id.
class SmallControlsTest : public testing::Test {
protected:
    // The art provider goes in before any control is built, and the singleton exists before the
    // frame so controls made in the tests can reach it through ClassProvider_cls.
    void SetUp() override
    {
        wtest::InstallArtProvider();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        mpFrame = wtest::NewShownFrame("controls", wxSize(420, 240));
        mpPanel = new wxPanel(mpFrame);
        // Only the type and id are kept; the id tells which control sent the event, since a
        // control with no target of its own sends to this parent panel.
        mpPanel->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& e) { mEvents.push_back({e.GetEventType(), e.GetId()}); });
        mpPanel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { mEvents.push_back({e.GetEventType(), e.GetId()}); });
        mpPanel->Bind(wxEVT_RIGHT_DOWN, [this](wxMouseEvent& e) { mEvents.push_back({e.GetEventType(), e.GetId()}); });
        // Layout and a pump give the panel its size and show it before the first simulated click.
        mpFrame->Layout();
        wtest::Pump(80);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the frame goes first and pending deletions are pumped while the
        // singleton still exists; the singleton is deleted before Main_cls is released.
        mpFrame->Destroy();
        wtest::Pump(30);
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    // One recorded event: its type and the id it carries.
    struct Ev {
        wxEventType type;
        int id;
    };
    std::unique_ptr<Main_cls> mpMain;
    wxFrame* mpFrame = nullptr;
    wxPanel* mpPanel = nullptr;
    std::vector<Ev> mEvents;
    wtest::Mouse mMouse;
};

}  // namespace

TEST_F(SmallControlsTest, IconSelectorSelectsTheCellUnderAClickAndShowsItsCaption)
{
    std::vector<wxString> arts = {"wxART_TIMELINE", "wxART_OUTLINER", "wxART_GRAPH", "wxART_VIEW3D", "wxART_CONSOLE"};
    IconSelector_cls* sel = new IconSelector_cls(mpPanel, 7800, 0, arts, wxPoint(10, 10), wxSize(300, -1));
    EXPECT_EQ(sel->mItemWidth, 16);  // a free height gives 16 x 16 cells
    EXPECT_EQ(sel->GetIndexAt(5), -1);  // before the first paint no cell exists
    // Cells become 36 x 36 in a 40-high selector; the pumps and Refresh let it paint once, which
    // is what creates the cells and sets mItemNum.
    sel->SetItemSize(wxSize(36, 36));
    sel->SetSize(300, 40);
    wtest::Pump(80);
    sel->Refresh();
    wtest::Pump(80);
    ASSERT_EQ(sel->mItemNum, 5);

    mMouse.Click(sel, wxPoint(2 * 37 + 10, 20));  // x / (w + 1) = 2
    // A cell hit sets the value and sends exactly one wxEVT_COMBOBOX with the selector's id 7800
    // to the parent; the caption reads value/count.
    EXPECT_EQ(sel->GetValueInt(), 2);
    ASSERT_EQ(mEvents.size(), 1u);
    EXPECT_EQ(mEvents[0].type, wxEVT_COMBOBOX);
    EXPECT_EQ(mEvents[0].id, 7800);
    EXPECT_EQ(sel->GetStrCaption(), "2/5");
    wtest::SaveShot(sel, "icon_selector_2_of_5");
    // 5 * 37 + 20 = 205 lies past the five 37-wide cells, which end at 185, so neither the value
    // nor the event count changes.
    mMouse.Click(sel, wxPoint(5 * 37 + 20, 20));  // on the caption
    EXPECT_EQ(sel->GetValueInt(), 2);
    EXPECT_EQ(mEvents.size(), 1u);

    // A value beyond the cell count is kept as given and shown as "7/5".
    sel->SetValueInt(7);
    EXPECT_EQ(sel->GetStrCaption(), "7/5");
    // Once labels are set the caption is the label at the value's index instead of value/count:
    // index 7 has no label and gives an empty caption, index 1 gives "RGBA".
    sel->mVStrLabel = {"RGB", "RGBA"};
    EXPECT_EQ(sel->GetStrCaption(), "");  // no label of that index: nothing
    sel->SetValueInt(1);
    EXPECT_EQ(sel->GetStrCaption(), "RGBA");
}

TEST_F(SmallControlsTest, TextButtonLightsSendsAndPassesRightPresses)
{
    TextButton_cls* b = new TextButton_cls(mpPanel, 7810, "View");
    b->SetPosition(wxPoint(20, 20));
    wtest::Pump(60);
    ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
    // Hovering paints the colour provider's "TextActive" colour, and a left press and release
    // sends one button event.
    mMouse.MoveTo(b, wxPoint(5, 5));
    EXPECT_EQ(b->GetBackgroundColour(), colors->GetColor("TextActive"));
    mMouse.Down();
    mMouse.Up();
    ASSERT_EQ(mEvents.size(), 1u);
    EXPECT_EQ(mEvents[0].id, 7810);  // no target: the parent
    // Push holds the "TextSelected" colour after the pointer has left; Pull releases it before the
    // right-button part.
    b->Push();
    mMouse.MoveTo(mpPanel, wxPoint(300, 200));
    EXPECT_EQ(b->GetBackgroundColour(), colors->GetColor("TextSelected"));  // pushed stays
    b->Pull();
    mMouse.MoveTo(b, wxPoint(5, 5));
    // A right press is not a click: the panel receives it as wxEVT_RIGHT_DOWN with the panel's own
    // id, not 7810.
    mMouse.Down(40, wxMOUSE_BTN_RIGHT);
    mMouse.Up(40, wxMOUSE_BTN_RIGHT);
    ASSERT_EQ(mEvents.size(), 2u);
    EXPECT_EQ(mEvents[1].type, wxEVT_RIGHT_DOWN);
    EXPECT_EQ(mEvents[1].id, mpPanel->GetId());
}

// No window needed: drawing goes into a memory DC, and every Draw or DrawEmpty appends one
// rectangle to the linked vector, so a button's index is the order it was drawn in.
TEST(DrawnButtons, RectanglesKeepTheirIndices)
{
    wxBitmap bmp(200, 50);
    wxMemoryDC dc(bmp);
    std::vector<wxRect> rects;
    StringButtonCtrl_cls text;
    text.SetLink(&dc, &rects);
    // The returned width is the label's own, under 30, while the stored hit rectangle is widened
    // to 30.
    int w = text.Draw(dc, "i", 40, 5, true);
    EXPECT_LT(w, 30);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].width, 30);  // at least 30 wide, from x on
    EXPECT_EQ(rects[0].x, 40);
    // DrawEmpty still adds a slot, an empty rectangle, so the long label lands at index 2; its
    // rectangle is exactly the width Draw returned.
    text.DrawEmpty();
    int wide = text.Draw(dc, "a much longer label", 80, 5, false);
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[1], wxRect(0, 0, 0, 0));
    EXPECT_EQ(rects[2].width, wide);
    // The icon variant links only the vector, with no DC, and its DrawEmpty likewise appends one
    // slot.
    IconButtonCtrl_cls icons;
    icons.SetLink(&rects);
    icons.DrawEmpty();
    EXPECT_EQ(rects.size(), 4u);
}

TEST(ScrollPanel, OffsetThumbWheelAndRows)
{
    ScrollPanel_cls s;
    s.mWidth = 200;
    s.mVisibleHeight = 100;
    s.mContentHeight = 400;
    s.mOffset = -300;
    // View 100 of content 400 gives a thumb 100 * 100 / 400 = 25 high; offset -300 is the full
    // scroll 400 - 100, so the thumb sits at 300 / 400 * 100 = 75, a 4-wide strip near the right
    // edge of the 200-wide panel.
    EXPECT_EQ(s.GetThumbRect(), wxRect(190, 75, 4, 25));
    // Builds a wheel event of the given rotation and axis (0 vertical), 120 per notch, and returns
    // whether WheelBase handled it.
    auto wheel = [&](int rotation, int axis) {
        wxMouseEvent e(wxEVT_MOUSEWHEEL);
        e.m_wheelRotation = rotation;
        e.m_wheelDelta = 120;
        e.m_wheelAxis = axis == 0 ? wxMOUSE_WHEEL_VERTICAL : wxMOUSE_WHEEL_HORIZONTAL;
        return s.WheelBase(e);
    };
    EXPECT_TRUE(wheel(-120, 0));
    EXPECT_FLOAT_EQ(s.mOffset, -300);  // already at the bottom
    // One notch up moves the offset from -300 to -252.
    EXPECT_TRUE(wheel(120, 0));
    EXPECT_FLOAT_EQ(s.mOffset, -252);
    // A horizontal wheel is not handled and leaves the offset alone.
    EXPECT_FALSE(wheel(120, 1));
    EXPECT_FLOAT_EQ(s.mOffset, -252);
    EXPECT_TRUE(wheel(240, 0));  // two notches at once: no step
    EXPECT_FLOAT_EQ(s.mOffset, -252);

    s.mContentHeight = 80;  // shorter than the view: back to the top, no thumb
    s.CheckOffsetBase();
    EXPECT_FLOAT_EQ(s.mOffset, 0);
    EXPECT_TRUE(s.GetThumbRect().IsEmpty());
    // Content exactly as tall as the view gives a full-height thumb from y 0.
    s.mContentHeight = 100;
    EXPECT_EQ(s.GetThumbRect(), wxRect(190, 0, 4, 100));

    // With row height 20, y 10 at offset -30 lies 40 into the content, row 40 / 20 = 2; y -50 is
    // above the content and yields row 0.
    s.mOffset = -30;
    s.mPointCurrent = wxPoint(0, 10);
    EXPECT_EQ(s.GetIndex(20), 2);
    s.mPointCurrent = wxPoint(0, -50);
    EXPECT_EQ(s.GetIndex(20), 0);
    s.mPointDown = wxPoint(0, 0);
    s.mPointCurrent = wxPoint(3, 4);
    // The drag distance is the straight-line length: from (0, 0) to (3, 4) it is 5.
    EXPECT_EQ(s.GetDragDistance(), 5);
    // The region spans both points inclusively, x 5 to 10 is 6 wide and y 10 to 20 is 11 high; a
    // non-empty rectangle clips it, here to x below 8, giving width 3.
    EXPECT_EQ(ClickInfoCtrl_cls::GetRegion(wxPoint(10, 10), wxPoint(5, 20), wxRect()), wxRect(5, 10, 6, 11));
    EXPECT_EQ(ClickInfoCtrl_cls::GetRegion(wxPoint(10, 10), wxPoint(5, 20), wxRect(0, 0, 8, 100)), wxRect(5, 10, 3, 11));
}

TEST_F(SmallControlsTest, ScrollBarDragFollowsThePointer)
{
    wxPanel* list = new wxPanel(mpPanel, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
    ScrollPanel_cls s;
    // The target panel is the window that takes the mouse capture during a drag.
    s.SetTgtPanel(list);
    s.mWidth = 200;
    s.mVisibleHeight = 100;
    s.mContentHeight = 300;
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.m_x = 195;
    press.m_y = 10;
    // The press at x 195 falls on the thumb strip at the right edge, which starts a bar drag.
    s.LeftDownBase(press);
    wxMouseEvent move(wxEVT_MOTION);
    move.m_x = 195;
    move.m_y = 10;
    move.m_leftDown = true;
    s.MotionBase(move, false, true);  // the first step captures
    EXPECT_TRUE(list->HasCapture());
    move.m_y = 20;
    // Ten pixels down the bar scroll the content by 10 * 300 / 100 = 30, so the offset becomes
    // -30.
    s.MotionBase(move, false, true);
    EXPECT_FLOAT_EQ(s.mOffset, -30);
    wxMouseEvent up(wxEVT_LEFT_UP);
    // Releasing ends the drag and frees the capture.
    s.LeftUpBase(up);
    EXPECT_FALSE(list->HasCapture());
}

TEST_F(SmallControlsTest, RenameBoxKeysAndItsTeardownAtIdle)
{
    wxPanelEX* panel = new wxPanelEX(mpPanel, wxID_ANY, wxPoint(0, 0), wxSize(300, 150));
    Renamer_cls r;
    Shortcut_cls* keys = ClassProvider_cls::GetPCShortcut();
    auto open = [&](const char* name) {
        // Opens a box as an object list does: builds the text control, binds its key handler and
        // sets the three flags that ProcRenamerIdle later clears.
        r.ConstructRenamer(panel, name, wxPoint(10, 10), wxSize(180, 24));
        r.mpCTextCtrl->Bind(wxEVT_KEY_DOWN, [&](wxKeyEvent& e) { r.ProcRenamerKey(e); });
        panel->mbTextInput = true;
        keys->mbRenaming = true;
        r.mbRenameOpen = true;
        wtest::Pump(60);
    };
    open("Box");
    wxTextCtrl* first = r.mpCTextCtrl;
    EXPECT_EQ(first->GetStringSelection(), "Box");
    open("Camera");  // a second box closes the first
    wtest::Pump(40);
    EXPECT_NE(r.mpCTextCtrl, first);
    // Counting the panel's text controls proves the first box was removed, not only replaced in
    // mpCTextCtrl.
    int boxes = 0;
    for (wxWindow* w : panel->GetChildren())
        if (wxDynamicCast(w, wxTextCtrl)) ++boxes;
    EXPECT_EQ(boxes, 1);
    wtest::SaveShot(panel, "rename_box");

    r.mpCTextCtrl->SetInsertionPointEnd();
    EXPECT_TRUE(r.ProcRenamerCommand(ID_TEXT_KILL_LINE));  // at the end: nothing cut
    EXPECT_EQ(r.mpCTextCtrl->GetValue(), "Camera");
    // With the caret at 3, KILL_LINE cuts from the caret to the end: "Camera" becomes "Cam".
    r.mpCTextCtrl->SetInsertionPoint(3);
    r.ProcRenamerCommand(ID_TEXT_KILL_LINE);
    EXPECT_EQ(r.mpCTextCtrl->GetValue(), "Cam");
    r.ProcRenamerCommand(ID_TEXT_BEGINNING_OF_LINE);
    EXPECT_EQ(r.mpCTextCtrl->GetInsertionPoint(), 0);

    r.ProcRenamerIdle(panel, panel);  // no finish request: nothing
    EXPECT_TRUE(r.mpCTextCtrl);
    mMouse.MoveTo(r.mpCTextCtrl, wxPoint(20, 10));
    // Pointer and focus go to the box so the simulated Escape reaches its key handler.
    r.mpCTextCtrl->SetFocus();
    wtest::Pump(40);
    // Escape only sets mbFinishRequest; the control and the flags are cleared on the next
    // ProcRenamerIdle.
    mMouse.Char(WXK_ESCAPE);
    EXPECT_TRUE(r.mbFinishRequest);
    EXPECT_TRUE(r.mpCTextCtrl);  // still there until the idle step
    r.ProcRenamerIdle(panel, panel);
    EXPECT_EQ(r.mpCTextCtrl, nullptr);
    EXPECT_FALSE(panel->mbTextInput);
    EXPECT_FALSE(keys->mbRenaming);
    EXPECT_FALSE(r.mbRenameOpen);
}

namespace {
// Closes every pop-up menu a selector opens, so the tests can look at what it offered.
struct MenuCloser {
    // The selector's pop-up blocks the call that opens it; a repeating 150 ms timer sends Escape
    // through the simulated keyboard so that call returns, and the destructor stops the timer so
    // no Escape outlives the block.
    MenuCloser(wtest::Mouse& m) : mouse(m)
    {
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { mouse.mSim.Char(WXK_ESCAPE); });
        timer.Start(150);
    }
    ~MenuCloser() { timer.Stop(); }
    wtest::Mouse& mouse;
    wxTimer timer;
};
}  // namespace

TEST_F(SmallControlsTest, SelectorPopupsPageNineEntriesAndStripParentheses)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    // Nine primitives named "Box (0)" to "Box (8)" are inserted directly into the scene.
    for (int i = 0; i < 9; ++i)
        scene->InsertSceneObjNative(new Primitive_cls(scene, "Box", wxString::Format("Box (%d)", i)), -1);
    SelectorPopup_cls sel;
    mMouse.MoveTo(mpPanel, wxPoint(50, 50));
    {
        MenuCloser closer(mMouse);
        // Each pop-up opens inside its own block so a closer exists only while a menu may be
        // showing.
        sel.PopupObjectSelector(mpPanel, "Target", "Primitive_cls", "");
    }
    ASSERT_EQ(sel.mAstrLabel.size(), 9u);
    wxMenu page;
    // ConstructMenu fills a fresh menu from the current page, so its items can be checked without
    // showing it.
    sel.ConstructMenu(&page);
    EXPECT_EQ(page.GetMenuItemCount(), 9u);  // no "Next"
    // Labels drop the parentheses while the values keep the full name, which both GetStr and
    // GetStrShort return.
    EXPECT_EQ(page.FindItemByPosition(0)->GetItemLabelText(), "Box 0");
    EXPECT_EQ(sel.GetStr(6072), "Box (0)");
    EXPECT_EQ(sel.GetStrShort(6072), "Box (0)");
    EXPECT_EQ(sel.mstrKey, "Target");

    // A tenth entry exceeds the nine per page, so the page gains a separator and a "Next" item.
    scene->InsertSceneObjNative(new Primitive_cls(scene, "Box", "Box (9)"), -1);
    {
        MenuCloser closer(mMouse);
        sel.PopupObjectSelector(mpPanel, "Target", "ALL", "");
    }
    ASSERT_EQ(sel.mAstrLabel.size(), 10u);
    wxMenu ten;
    sel.ConstructMenu(&ten);
    ASSERT_EQ(ten.GetMenuItemCount(), 11u);  // nine, a separator and "Next"
    EXPECT_TRUE(ten.FindItemByPosition(9)->IsSeparator());
    EXPECT_EQ(ten.FindItemByPosition(10)->GetId(), ID_MENU_SELECTOR_NEXT);
    {
        MenuCloser closer(mMouse);
        // "Next" returns empty, moves mOffset to 9 and reopens the menu, hence the closer.
        EXPECT_EQ(sel.GetStr(ID_MENU_SELECTOR_NEXT), "");  // shows entry 9 alone
    }
    EXPECT_EQ(sel.mOffset, 9);
    EXPECT_EQ(sel.GetStr(6072), sel.mAstrValue[9]);
    // After paging, the same id maps to entry 9, and the following id is past the ten entries.
    EXPECT_EQ(sel.GetStr(6073), "");  // beyond the entries
    {
        MenuCloser closer(mMouse);
        sel.GetStr(ID_MENU_SELECTOR_NEXT);
    }
    EXPECT_EQ(sel.mOffset, 0);  // the pages wrap around

    // The only object excluded by name: "No Item" with an empty result.
    SelectorPopup_cls one;
    {
        MenuCloser closer(mMouse);
        // With nothing to offer, the list holds one placeholder whose value is empty.
        one.PopupObjectSelectorFiltered(mpPanel, {"Camera_cls"}, "k", "");
    }
    ASSERT_EQ(one.mAstrLabel.size(), 1u);
    EXPECT_EQ(one.mAstrLabel[0], "No Item");
    EXPECT_EQ(one.GetStr(6072), "");
    {
        MenuCloser closer(mMouse);
        // The text selector offers "New Text" as its short form with an empty value.
        one.PopupTextSelector(mpPanel);
    }
    ASSERT_EQ(one.mAstrLabel.size(), 1u);
    EXPECT_EQ(one.GetStrShort(6072), "New Text");
    EXPECT_EQ(one.GetStr(6072), "");
    // True only for a string ending in "::"; a lone ":" is not a delimiter tail.
    EXPECT_FALSE(SelectorPopup_cls::IsDelimiterTail(":"));
    EXPECT_TRUE(SelectorPopup_cls::IsDelimiterTail("Box::"));

    // Parameter groups: object entries lead into the object's groups.
    {
        MenuCloser closer(mMouse);
        // Each of the ten boxes gets an entry whose label ends in "  >", marking that it leads
        // deeper.
        one.PopupParamGroupSelector(mpPanel);
    }
    ASSERT_EQ(one.mAstrValue.size(), 10u);
    EXPECT_TRUE(one.mAstrLabel[0].EndsWith("  >"));
    {
        MenuCloser closer(mMouse);
        EXPECT_EQ(one.GetStr(6072), "");  // opens the child menu
    }
    // Choosing an object entry steps one level down; the new values are that object's groups
    // prefixed with its name and "::".
    EXPECT_EQ(one.mDepth, 1);
    ASSERT_FALSE(one.mAstrValue.empty());
    EXPECT_TRUE(one.mAstrValue[0].StartsWith("Box (0)::"));
}
