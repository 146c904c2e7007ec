// Number fields and the choice box: typed, dragged with Ctrl or Alt, and their text-enter events.
#include <gtest/gtest.h>
#include <wx/panel.h>

#include <cmath>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/EX/clsAtoSTextCtrl.h"
#include "WIDGETCTRL/EX/clsAtoiComboCtrl.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"
#include "WidgetTestUtil.h"

namespace {

// Records the id of every wxEVT_TEXT_ENTER that reaches this panel, in arrival order; the fields
// under test are its children, so their command events propagate up to it.
class EnterSink : public wxPanel {
public:
    explicit EnterSink(wxWindow* parent) : wxPanel(parent)
    {
        Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& e) { mIds.push_back(e.GetId()); });
    }
    // The tests clear this before an action and then compare it whole, so its length counts the
    // commits and its entries show which field sent them.
    std::vector<int> mIds;
};

class NumberCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        mpFrame = wtest::NewShownFrame("numbers", wxSize(400, 200));
        mpSink = new EnterSink(mpFrame);
        mpFrame->Layout();
        // Id 7100 is the id the tests expect in mIds; the 100 px width matters because drag
        // distances are measured against it.
        mpField = new AtoSTextCtrl_cls(mpSink, 7100, "0", wxPoint(20, 20), wxSize(100, 30));
        wtest::Pump(100);
    }
    void TearDown() override
    {
        // Destroying the frame also destroys the sink and the fields, since wx children go with
        // their parent; top-level destruction is deferred, so pumping lets it finish before the
        // next test.
        mpFrame->Destroy();
        wtest::Pump(20);
    }
    // Presses the left button at x0 inside the field, moves to x1 in steps, releases.
    void Drag(wxWindow* field, int x0, int x1, int button = wxMOUSE_BTN_LEFT)
    {
        // The vertical middle of the client area keeps the pointer inside the field for the whole
        // drag.
        const int y = field->GetClientSize().y / 2;
        mMouse.MoveTo(field, wxPoint(x0, y));
        mMouse.Down(40, button);
        // Five intermediate moves with integer division; for x0 = 10 and x1 = 60 the pointer
        // visits 20, 30, 40, 50 and 60.
        for (int i = 1; i <= 5; ++i) mMouse.MoveTo(field, wxPoint(x0 + (x1 - x0) * i / 5, y), 25);
        mMouse.Up(60, button);
    }
    wxFrame* mpFrame = nullptr;
    EnterSink* mpSink = nullptr;
    AtoSTextCtrl_cls* mpField = nullptr;
    wtest::Mouse mMouse;
};

}  // namespace

TEST(NumberDragText, IntegerFieldsRoundAndLargeNumbersUseExponents)
{
    struct Case {
        double v;
        bool integer;
        const char* text;
    };
    // Integer mode rounds 0.4 to 0 and 0.6 to 1, and -2.5 to -2, so halves are not rounded away
    // from zero; large or tiny values come out as printf's %g would print them, even in integer
    // mode.
    const Case cases[] = {
        {0.4, true, "0"},          {0.6, true, "1"},          {-2.5, true, "-2"},
        {1250000, true, "1.25e+06"}, {0.1234567, false, "0.123457"}, {0.00005, false, "5e-05"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberDragText(c.v, c.integer), c.text) << c.v;
}

TEST(NumberDragStep, AFieldOfNoWidthNeverMovesTheValue)
{
    // A 50 px move, from x 10 to x 60.
    MouseCtrl_cls mouse;
    mouse.mPreviousX = 10;
    mouse.mCurrentX = 60;
    double v = 3;
    EXPECT_FALSE(NumberDragStep(v, &mouse, 0, 1.0));
    EXPECT_FALSE(NumberDragStep(v, &mouse, -5, 1.0));
    EXPECT_EQ(v, 3);
    // The value must stay finite as well as unchanged when the width is zero or negative.
    EXPECT_TRUE(std::isfinite(v));
    // With a width of 100, the 50 px move is half the width and adds exactly one step: 3 + 1.0 =
    // 4.
    EXPECT_TRUE(NumberDragStep(v, &mouse, 100, 1.0));
    EXPECT_NEAR(v, 4.0, 1e-6);
}

TEST_F(NumberCtrlTest, CtrlDragOverHalfTheWidthAddsTheStepScaledByModifiers)
{
    // The expected results below depend on this width: the 50 px drag from 10 to 60 is half of it.
    ASSERT_EQ(mpField->mSize.x, 100);
    mpField->mdStep = 1;
    struct Case {
        std::vector<int> keys;
        double added;
    };
    // Ctrl alone adds one step, adding Shift cuts it to a tenth, and Alt multiplies it by ten.
    const Case cases[] = {
        {{WXK_CONTROL}, 1.0},
        {{WXK_CONTROL, WXK_SHIFT}, 0.1},
        {{WXK_ALT}, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        // ChangeValue sets the text without sending a text event, so every case starts from 5
        // without adding noise to mIds.
        mpField->ChangeValue("5");
        mpSink->mIds.clear();
        for (int k : c.keys) mMouse.KeyDown(k);
        Drag(mpField, 10, 60);
        for (int k : c.keys) mMouse.KeyUp(k);
        double v = 0;
        // ToCDouble parses with the C locale, so a decimal point is read the same whatever the
        // system locale.
        ASSERT_TRUE(mpField->GetValue().ToCDouble(&v)) << mpField->GetValue();
        EXPECT_NEAR(v, 5 + c.added, 1e-5);
        EXPECT_EQ(mpSink->mIds, std::vector<int>{7100});  // one commit at the release
    }
    wtest::SaveShot(mpFrame, "number_field_after_drag");
}

TEST_F(NumberCtrlTest, LimitsClampDraggingAndPlainOrZeroStepDragsChangeNothing)
{
    // From 0, a 90 px Ctrl drag is 1.8 half-widths, 1.8 * 10 = 18, which the limit clamps to mdMax
    // = 1, both in the text and in mdValue.
    mpField->mdStep = 10;
    mpField->mbLimit = true;
    mpField->mdMin = 0;
    mpField->mdMax = 1;
    mMouse.KeyDown(WXK_CONTROL);
    Drag(mpField, 5, 95);
    EXPECT_EQ(mpField->GetValue(), "1");
    EXPECT_EQ(mpField->mdValue, 1.0);
    // Cleared so the final check sees only what the three drags below send.
    mpSink->mIds.clear();

    // The right button with Ctrl does not drag.
    Drag(mpField, 5, 95, wxMOUSE_BTN_RIGHT);
    // Ctrl was still held during the right-button drag and is released only now.
    mMouse.KeyUp(WXK_CONTROL);
    EXPECT_EQ(mpField->GetValue(), "1");
    // Without Ctrl or Alt the field is only clicked.
    Drag(mpField, 5, 95);
    EXPECT_EQ(mpField->GetValue(), "1");
    // A step of 0 switches dragging off.
    mpField->mdStep = 0;
    mMouse.KeyDown(WXK_CONTROL);
    Drag(mpField, 5, 50);
    mMouse.KeyUp(WXK_CONTROL);
    EXPECT_EQ(mpField->GetValue(), "1");
    // None of the right-button, plain or zero-step drags sent a text enter.
    EXPECT_TRUE(mpSink->mIds.empty());
}

TEST_F(NumberCtrlTest, TabAndReturnCommitTypedTextUnclamped)
{
    // With a maximum of 1, the typed 25 must still be kept: typed text is committed without
    // clamping.
    mpField->mbLimit = true;
    mpField->mdMax = 1;
    // Clicking, focusing and selecting all make the typed text replace the initial "0".
    mMouse.Click(mpField, wxPoint(50, 15));
    mpField->SetFocus();
    mpField->SelectAll();
    wtest::Pump();
    mMouse.Text("25");
    mMouse.Char(WXK_RETURN);
    ASSERT_FALSE(mpSink->mIds.empty());
    EXPECT_EQ(mpSink->mIds.front(), 7100);
    EXPECT_TRUE(mpField->GetValue().Contains("25")) << mpField->GetValue();
    mpSink->mIds.clear();
    // Tab commits as well as Return.
    mMouse.Char(WXK_TAB);
    EXPECT_FALSE(mpSink->mIds.empty());
    mpSink->mIds.clear();
    mMouse.Char(WXK_NUMPAD_ENTER);  // the keypad's Enter is not Return
    EXPECT_TRUE(mpSink->mIds.empty());
}

TEST_F(NumberCtrlTest, InPlaceEditorCommitsAfterEveryPressAndDragsWhileArmed)
{
    TextCtrlWithDrag_cls* edit =
        new TextCtrlWithDrag_cls(mpSink, 7200, "2", wxPoint(20, 80), wxSize(100, 30), wxTE_PROCESS_ENTER);
    wtest::Pump();
    // mdValue is taken from the initial text.
    EXPECT_EQ(edit->mdValue, 2.0);
    Drag(edit, 10, 60);  // step 0: no change, still a commit
    EXPECT_EQ(edit->GetValue(), "2");
    EXPECT_EQ(mpSink->mIds, std::vector<int>{7200});
    EXPECT_FALSE(edit->mbDragging);

    // Integer mode makes the one-step result show as "3".
    edit->mdStep = 1;
    edit->mbInteger = true;
    mMouse.KeyDown(WXK_CONTROL);
    Drag(edit, 10, 60);
    mMouse.KeyUp(WXK_CONTROL);
    EXPECT_EQ(edit->GetValue(), "3");
    // Two commits in all, one for each release, because mIds was not cleared between the drags.
    EXPECT_EQ(mpSink->mIds.size(), 2u);
}

TEST_F(NumberCtrlTest, ChoiceBoxExchangesIndices)
{
    wxString choices[] = {"Linear", "Step", "Hermite"};
    // The initial text "Step" selects index 1 of the three choices.
    AtoiComboCtrl_cls* box = new AtoiComboCtrl_cls(mpSink, 7300, "Step", 3, choices, 0, wxDefaultSize);
    wtest::Pump();
    EXPECT_EQ(box->GetValueInt(), 1);
    // The box is at least 120 px wide even though it was given wxDefaultSize.
    EXPECT_GE(box->GetMinSize().x, 120);
    box->SetValueInt(2);
    EXPECT_EQ(box->GetValue(), "Hermite");
    // Indices -1 and 3 are out of range and leave the selection at 2.
    box->SetValueInt(-1);
    box->SetValueInt(3);
    EXPECT_EQ(box->GetValueInt(), 2);
    // With no choices and a null array, nothing is selected and GetValueInt returns -1.
    AtoiComboCtrl_cls* odd = new AtoiComboCtrl_cls(mpSink, 7301, "", 0, nullptr, 0, wxDefaultSize);
    EXPECT_EQ(odd->GetValueInt(), -1);
    wtest::SaveShot(mpFrame, "number_choice");
}

// ---------------------------------------------------------------------------------------------

namespace {
// Only the position is set; buttons, modifiers and wheel fields keep their defaults, and each test
// sets the flags it needs.
wxMouseEvent Event(wxEventType type, int x, int y)
{
    wxMouseEvent e(type);
    e.m_x = x;
    e.m_y = y;
    return e;
}
}  // namespace

TEST(MouseCtrl, RecordsButtonsDraggingAndWheel)
{
    MouseCtrl_cls m;
    wxMouseEvent dclick = Event(wxEVT_LEFT_DCLICK, 5, 6);
    // A double click counts as a press of button 0 and records the press position in mPressX.
    m.SetMouseInformation(dclick, false);
    EXPECT_TRUE(m.IsButton(0));
    EXPECT_TRUE(m.IsButtonDown());
    EXPECT_EQ(m.mPressX, 5);
    // Stores the current position as the previous one, so the next motion is compared with (5, 6).
    m.SetPreviousPosition();

    wxMouseEvent still = Event(wxEVT_MOTION, 5, 6);
    still.m_leftDown = true;
    m.SetMouseInformation(still, false);
    // No move from the previous position, so holding the button is not yet a drag.
    EXPECT_FALSE(m.IsMouseDragging());
    wxMouseEvent moved = Event(wxEVT_MOTION, 6, 6);
    moved.m_leftDown = true;
    m.SetMouseInformation(moved, false);
    // A single pixel of movement is a drag; it is no longer a button press, and mPressX keeps the
    // press position.
    EXPECT_TRUE(m.IsMouseDragging());
    EXPECT_FALSE(m.IsButtonDown());
    EXPECT_EQ(m.mPressX, 5);

    wxMouseEvent aux = Event(wxEVT_MOTION, 9, 6);
    aux.m_aux2Down = true;
    m.SetMouseInformation(aux, false);
    EXPECT_TRUE(m.IsMouseDragging());
    // Holding the aux2 button counts as dragging, but it is not reported as button 0, 1 or 2.
    EXPECT_FALSE(m.IsButton(0) || m.IsButton(1) || m.IsButton(2));

    wxMouseEvent wheel = Event(wxEVT_MOUSEWHEEL, 0, 0);
    wheel.m_wheelRotation = -120;
    wheel.m_wheelDelta = 120;
    m.SetMouseInformation(wheel, false);
    EXPECT_TRUE(m.IsWheel());
    // A rotation of -120 with a delta of 120 gives direction -1.
    EXPECT_EQ(m.mWheelDirection, -1);
    wxMouseEvent side = Event(wxEVT_MOUSEWHEEL, 0, 0);
    side.m_wheelAxis = wxMOUSE_WHEEL_HORIZONTAL;
    side.m_wheelRotation = 120;
    side.m_wheelDelta = 120;
    m.SetMouseInformation(side, false);
    // A horizontal wheel does not count as a wheel, and mWheelDirection keeps the -1 from before.
    EXPECT_FALSE(m.IsWheel());
    EXPECT_EQ(m.mWheelDirection, -1);
}

TEST(MouseNormalized, MapsTheWindowToMinusOneToOneWithYUp)
{
    struct Case {
        long long px;
        int extent;
        float x, y;
    };
    // X runs from -1 at the left edge to 1 at the right; Y is flipped, so pixel 0 is 1 and the
    // full extent is -1.
    const Case cases[] = {{0, 200, -1, 1}, {100, 200, 0, 0}, {200, 200, 1, -1}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(MouseNormalized_cls::NormalizeX(c.px, c.extent), c.x);
        EXPECT_FLOAT_EQ(MouseNormalized_cls::NormalizeY(c.px, c.extent), c.y);
    }
    // An extent of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(MouseNormalized_cls::NormalizeX(50, 0), 0.0f);  // a window not sized yet

    MouseCtrl_cls m;
    m.mPreviousX = 250;  // x' = -0.5 in 1000
    m.mCurrentX = 550;   // x' = 0.1
    m.mPreviousY = m.mCurrentY = 500;
    MouseNormalized_cls n(&m, wxSize(1000, 1000));
    // dx = 0.1 - (-0.5) = 0.6.
    EXPECT_NEAR(n.GetDX(), 0.6, 1e-6);
    // Here the 0.6 move is shortened to 0.2 by pulling the previous x forward to -0.1.
    n.LimitMove();
    EXPECT_NEAR(n.mPreviousX, -0.1, 1e-6);
    EXPECT_NEAR(n.GetDX(), 0.2, 1e-6);
    // Invert negates the move, so dx goes from 0.2 to -0.2.
    n.Invert();
    EXPECT_NEAR(n.GetDX(), -0.2, 1e-6);

    struct Band {
        long long x;
        int mode;
    };
    // In a 1000 px window, x 70 and 930 near the side edges give mode 1, while 920 and the centre
    // 500 give mode 0.
    for (Band b : {Band{930, 1}, Band{920, 0}, Band{70, 1}, Band{500, 0}}) {
        m.mCurrentX = b.x;
        m.mCurrentY = 500;
        m.SetGyrationMode(wxSize(1000, 1000));
        EXPECT_EQ(m.mGyrationMode, b.mode) << b.x;
    }
}

TEST(MouseCtrl, GesturesFollowTheMouseAssignments)
{
    // The singleton supplies the mouse assignments applied when SetMouseInformation gets true.
    ClassProvider_cls::CreateSingleton();
    MouseCtrl_cls m;
    wxMouseEvent altLeft = Event(wxEVT_LEFT_DOWN, 10, 10);
    altLeft.m_leftDown = true;
    altLeft.m_altDown = true;
    m.SetMouseInformation(altLeft, true);  // default emulation: Alt turns left into middle
    EXPECT_FALSE(m.IsButton(0));
    EXPECT_TRUE(m.IsButton(1));
    // With the emulation applied, mAbModifier[2] is false, so the Alt that turned left into middle
    // is not reported again as a modifier; without it, index 2 is true.
    EXPECT_FALSE(m.mAbModifier[2]);
    m.SetMouseInformation(altLeft, false);  // the in-place editor keeps what it got
    EXPECT_TRUE(m.IsButton(0));
    EXPECT_FALSE(m.IsButton(1));
    EXPECT_TRUE(m.mAbModifier[2]);

    wxMouseEvent rightPress = Event(wxEVT_RIGHT_DOWN, 10, 10);
    rightPress.m_rightDown = true;
    m.SetMouseInformation(rightPress, true);
    // A right press with the assignments applied asks for the menu.
    EXPECT_TRUE(m.IsShowMenu());
    wxMouseEvent rightHeld = Event(wxEVT_MOTION, 12, 10);
    rightHeld.m_rightDown = true;
    m.SetMouseInformation(rightHeld, true);
    EXPECT_TRUE(m.IsButton(2));
    EXPECT_FALSE(m.IsShowMenu());  // the menu needs a press
    ClassProvider_cls::DeleteSingleton();
    EXPECT_FALSE(m.IsGyration());  // no assignments: nothing matches
}
