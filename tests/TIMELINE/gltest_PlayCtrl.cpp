// The play strip and the default key selector, clicked and typed into in a real window; they
// drive the registry's time control and record undoable pairs.
#include <gtest/gtest.h>
#include <wx/bmpcbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include <memory>
#include <optional>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsPlayCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/PANEL/clsViewHooks.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "../WIDGETCTRL/WidgetTestUtil.h"
#include "clsMain.h"
#include "support/HookSwap.h"

namespace {

// Each (type, ease) pair handed to the apply-key-type hook, in call order; SetUp clears it after
// the hook is swapped in, so each test sees only its own calls.
std::vector<std::pair<int, double>> GApplied;
void RecordApplied(int type, double ease) { GApplied.push_back({type, ease}); }

// The strip alone inside a holder panel in a shown frame; the holder logs every key-down that
// reaches it, with the event's id, so a test can see keys the strip passes up.
class PlayCtrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        wtest::InstallArtProvider();
        mpMain = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        mpFrame = wtest::NewShownFrame("play", wxSize(900, 60));
        mpHolder = new wxPanel(mpFrame);
        mpHolder->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& e) {
            mKeysAtParent.push_back(e.GetKeyCode());
            mParentKeyId = e.GetId();
        });
        mpStrip = new PlayCtrl_cls(mpHolder);
        wxBoxSizer* s = new wxBoxSizer(wxVERTICAL);
        s->Add(mpStrip, 1, wxEXPAND);
        mpHolder->SetSizer(s);
        mpFrame->Layout();
        mpStrip->UpdatePanels();
        wtest::Pump(150);
        // The clock is set after the strip's first refresh: 100 frames with a working area of 10
        // to 20, so the step-to-ends buttons land on 20 and 10, not on 0 and 100.
        Time()->mCFrameMax.SetBodyFromData((long long)100);
        Time()->mCWAMin.SetBodyFromData((long long)10);
        Time()->mCWAMax.SetBodyFromData((long long)20);
        // Undo records and queued refresh tags are emptied here, so the counts and Queued checks
        // see only what the test itself causes.
        Undo()->Clear();
        mpMain->mastrPendingUpdate.clear();
        // The hook swap lives in an optional so TearDown can end it first, before the frame and
        // the registry go.
        mSwap.emplace();
        mSwap->mHooks.mpApplyKeyType = RecordApplied;
        GApplied.clear();
    }
    void TearDown() override
    {
        mSwap.reset();
        // A test may leave playback running (the backward press below does), so it is stopped
        // while the time control still exists.
        if (Time()->mnPlayDirection != 0) Time()->StopPlayCommand();
        // Teardown runs in reverse of SetUp: frame destroyed and the loop pumped, then the
        // registry, then Main.
        mpFrame->Destroy();
        wtest::Pump(20);
        ClassProvider_cls::DeleteSingleton();
        mpMain.reset();
    }
    TimeCtrl_cls* Time() { return ClassProvider_cls::GetPCTimeCtrl(); }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    void Press(wxWindow* w)
    {
        mMouse.Click(w, wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2));
        wtest::Pump(60);
    }
    // Compares whole entries, so "CONSOLE::TIMELINE" matches only that joined entry, not an entry
    // that merely contains it.
    bool Queued(const char* tags) { return mpMain->mastrPendingUpdate.Index(tags) != wxNOT_FOUND; }

    std::unique_ptr<Main_cls> mpMain;
    std::optional<hvtest::HookSwap<ViewHooks_cls>> mSwap;
    wxFrame* mpFrame = nullptr;
    wxPanel* mpHolder = nullptr;
    PlayCtrl_cls* mpStrip = nullptr;
    std::vector<int> mKeysAtParent;
    int mParentKeyId = 0;
    wtest::Mouse mMouse;
};

}  // namespace

TEST_F(PlayCtrlTest, TransportButtonsDriveTheTimeControl)
{
    wtest::SaveShot(mpFrame, "play_strip");
    Press(mpStrip->mpCStepFWD2);
    EXPECT_EQ(Time()->mCFrameCurrent.GetBodyINT(), 20);  // the working area's end
    Press(mpStrip->mpCStepBCK2);
    EXPECT_EQ(Time()->mCFrameCurrent.GetBodyINT(), 10);  // and its start, not frame 0
    const long long step = Time()->mCSubFrameStepping.GetBodyINT();
    const long long subMax = Time()->mCSubFrameMax.GetBodyINT();
    // The position counted in sub-frames, frame * subMax + sub: frame 10 at sub 0 with subMax 4 is
    // 40, and one step forward must add exactly the stepping.
    const long long before = Time()->mCFrameCurrent.GetBodyINT() * subMax + Time()->mCSubFrameCurrent.GetBodyINT();
    Press(mpStrip->mpCStepFWD1);
    const long long after = Time()->mCFrameCurrent.GetBodyINT() * subMax + Time()->mCSubFrameCurrent.GetBodyINT();
    EXPECT_EQ(after - before, step);
    Press(mpStrip->mpCStepBCK1);
    EXPECT_EQ(Time()->mCFrameCurrent.GetBodyINT() * subMax + Time()->mCSubFrameCurrent.GetBodyINT(), before);

    Press(mpStrip->mpCPlayFWD1);
    EXPECT_EQ(Time()->mnPlayDirection, 1);
    EXPECT_TRUE(Queued("TIMELINE"));
    // The strip's colours change only on its refresh, so it is refreshed before each colour check.
    mpStrip->UpdatePanels();
    const wxColour active = ClassProvider_cls::GetPCColorProvider()->GetColor("Active");
    EXPECT_EQ(mpStrip->mpCPlayFWD1->GetBackgroundColour(), active);
    wtest::SaveShot(mpFrame, "play_strip_playing");
    Press(mpStrip->mpCPlayFWD1);  // pressed again while playing forward: stops
    EXPECT_EQ(Time()->mnPlayDirection, 0);
    mpStrip->UpdatePanels();
    EXPECT_NE(mpStrip->mpCPlayFWD1->GetBackgroundColour(), active);
    Press(mpStrip->mpCPlayBCK1);
    EXPECT_EQ(Time()->mnPlayDirection, -1);

    const bool repeat = Time()->mCRepeat.GetBodyBOOL();
    const size_t pairs = Undo()->mVstrDo.size();
    Press(mpStrip->mpCRepeat);
    EXPECT_NE(Time()->mCRepeat.GetBodyBOOL(), repeat);
    EXPECT_GT(Undo()->mVstrDo.size(), pairs);
    // Unlike play, the repeat button's colour changes without a refresh.
    EXPECT_EQ(mpStrip->mpCRepeat->GetBackgroundColour() == active, !repeat);  // at once
}

TEST_F(PlayCtrlTest, IntervalFieldRecordsOnePairOnlyForAChange)
{
    // Two sub-frames per frame, so typing "2" below re-enters the current value.
    Time()->mCSubFrameMax.SetBodyFromData((long long)2);
    mpStrip->UpdatePanels();
    wxSpinCtrl* interval = mpStrip->mpCAnimInterp;
    EXPECT_EQ(interval->GetMin(), 1);
    EXPECT_EQ(interval->GetMax(), 99);
    // Clicks the field, selects all with Ctrl+A, types the text and commits it with Return.
    auto type = [&](const char* text) {
        mMouse.Click(interval, wxPoint(20, interval->GetClientSize().y / 2));
        interval->SetFocus();
        wtest::Pump(40);
        mMouse.KeyDown('A', wxMOD_CONTROL);
        mMouse.KeyUp('A', wxMOD_CONTROL);
        mMouse.Text(text);
        mMouse.Char(WXK_RETURN);
        wtest::Pump(80);
    };
    type("2");
    // An unchanged value records no pair and queues no refresh.
    EXPECT_TRUE(Undo()->mVstrDo.empty());
    EXPECT_FALSE(Queued("CONSOLE::TIMELINE"));
    type("4");
    EXPECT_EQ(Time()->mCSubFrameMax.GetBodyINT(), 4);
    ASSERT_EQ(Undo()->mVstrDo.size(), 1u);
    EXPECT_TRUE(Undo()->mVstrUndo[0].Contains("SubFrameMax=2\n"));
    EXPECT_TRUE(Undo()->mVstrDo[0].Contains("SubFrameMax=4\n"));
    // One pair recorded, and the undo position sits after it.
    EXPECT_EQ(Undo()->mCurrent, 1);
    EXPECT_TRUE(Queued("CONSOLE::TIMELINE"));
}

TEST_F(PlayCtrlTest, DefaultKeyComboRecordsOnePairAndUndoShowsTheOldType)
{
    ASSERT_EQ(Time()->mCDefaultKey.GetBodyINT(), 4);  // "Auto" in a fresh program
    EXPECT_EQ(mpStrip->mpCDefaultKeyButton->mAstrBitmap[0], "wxART_TLICON_AUTO");
    wxBitmapComboBox* combo = mpStrip->mpCDefaultKeyCombo;
    EXPECT_EQ(combo->GetValue(), "Auto");

    // Pick "Step", one entry above "Auto", from the drop-down list with the keys.
    mMouse.Click(combo, wxPoint(combo->GetClientSize().x / 2, combo->GetClientSize().y / 2));
    // The pump gives the drop-down list time to open before the keys arrive.
    wtest::Pump(200);
    mMouse.Char(WXK_UP);
    mMouse.Char(WXK_RETURN);
    wtest::Pump(150);
    EXPECT_EQ(Time()->mCDefaultKey.GetBodyINT(), 3);
    ASSERT_EQ(Undo()->mVstrDo.size(), 1u);
    EXPECT_TRUE(Undo()->mVstrUndo[0].Contains("DefaultKey=4\n"));
    EXPECT_TRUE(Undo()->mVstrDo[0].Contains("DefaultKey=3\n"));
    // The key type change queues refreshes for the console, timeline, graph and colour curve
    // panels together.
    EXPECT_TRUE(Queued("CONSOLE::TIMELINE::GRAPH::COLOR_CURVE"));
    mpStrip->UpdatePanels();
    EXPECT_EQ(mpStrip->mpCDefaultKeyButton->mAstrBitmap[0], "wxART_TLICON_STEP_N");
    wtest::SaveShot(mpFrame, "play_strip_step_key");

    // The same entry again records nothing.
    wxCommandEvent same(wxEVT_COMBOBOX, ID_CMB_DEFAULT_KEY);
    same.SetString(combo->GetString(3));
    mpStrip->ProcDefaultKey(same);
    EXPECT_EQ(Undo()->mVstrDo.size(), 1u);

    Undo()->Undo();
    EXPECT_EQ(Time()->mCDefaultKey.GetBodyINT(), 4);
    // Undo changes only the stored value; the combo text and the button icon follow at the next
    // refresh.
    mpStrip->UpdatePanels();
    EXPECT_EQ(combo->GetValue(), "Auto");
    EXPECT_EQ(mpStrip->mpCDefaultKeyButton->mAstrBitmap[0], "wxART_TLICON_AUTO");
}

TEST_F(PlayCtrlTest, IndicatorAppliesTheStoredTypeExceptAuto)
{
    Press(mpStrip->mpCDefaultKeyButton);
    EXPECT_TRUE(GApplied.empty());  // "Auto" imposes nothing
    Time()->mCDefaultKey.SetBodyFromData((long long)2);  // Ease 0
    Press(mpStrip->mpCDefaultKeyButton);
    ASSERT_EQ(GApplied.size(), 1u);
    EXPECT_EQ(GApplied[0], std::make_pair(2, 0.0));
    Time()->mCDefaultKey.SetBodyFromData((long long)9);  // read from a project: no type
    // The refresh makes the strip read the out-of-range value before the press, which must still
    // apply nothing.
    mpStrip->UpdatePanels();
    Press(mpStrip->mpCDefaultKeyButton);
    EXPECT_EQ(GApplied.size(), 1u);
}

TEST_F(PlayCtrlTest, KeysPressedOnTheStripGoToItsParent)
{
    // The strip's own key handler: the focus lies on the strip panel itself.
    mpHolder->SetId(7700);
    // A hand-built key event carrying the strip's own id, processed by the strip's own handler.
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = 'K';
    key.SetId(mpStrip->GetId());
    key.SetEventObject(mpStrip);
    mpStrip->GetEventHandler()->ProcessEvent(key);
    // The strip queues the key instead of passing it on at once, so the holder sees nothing until
    // the loop runs.
    EXPECT_TRUE(mKeysAtParent.empty());  // queued, not handled inside the strip's handler
    wtest::Pump(40);
    ASSERT_EQ(mKeysAtParent.size(), 1u);
    EXPECT_EQ(mKeysAtParent[0], 'K');
    // The holder gets the key with its own id, 7700, so the strip re-issued it for the parent.
    EXPECT_EQ(mParentKeyId, 7700);
}

// The toolkit's fields are never squeezed below the size they are drawn in: the spin controls
// take their full width, and a strip too narrow for all its controls keeps every one of them,
// showing a scroll bar that reaches the last; widened again it shows no bar.
TEST_F(PlayCtrlTest, ANarrowStripScrollsToItsLastControlsInsteadOfHidingThem)
{
    // True only when every child is shown and each spin or combo field is at least its best width.
    auto fieldsWhole = [this] {
        for (wxWindow* w : mpStrip->GetChildren()) {
            if (!w->IsShown()) return false;
            const bool field = dynamic_cast<wxSpinCtrl*>(w) || dynamic_cast<wxComboBox*>(w);
            if (field && w->GetSize().x < w->GetBestSize().x) return false;
        }
        return true;
    };
    // The difference between full and client height is the horizontal scroll bar; zero means no
    // bar.
    auto barHeight = [this] { return mpStrip->GetSize().y - mpStrip->GetClientSize().y; };
    for (wxSpinCtrl* spin : {mpStrip->mpCAnimStep, mpStrip->mpCAnimInterp}) EXPECT_GE(spin->GetSize().x, 100);
    EXPECT_TRUE(fieldsWhole());
    EXPECT_EQ(barHeight(), 0);
    // The width the strip's sizer needs to lay out all its controls unsqueezed.
    const int full = mpStrip->GetSizer()->CalcMin().x;

    // Three widths below that need: if full were 800, these are 760, 400 and 200.
    for (int width : {full - 40, full / 2, 200}) {
        mpFrame->SetClientSize(width, 60);
        mpFrame->Layout();
        wtest::Pump(100);
        EXPECT_TRUE(fieldsWhole()) << width;
        EXPECT_GT(barHeight(), 0) << width;
        // Even with the bar taking room, the client area stays tall enough for the interpolation
        // field.
        EXPECT_GE(mpStrip->GetClientSize().y, mpStrip->mpCAnimInterp->GetSize().y) << width;
        // Unscrolled, the last control reaches past the visible client edge.
        EXPECT_GT(mpStrip->mpCInterpType->GetRect().GetRight(), mpStrip->GetClientSize().x) << width;
        // Scrolled to its end, the strip shows its last control whole.
        mpStrip->Scroll(full, 0);
        wtest::Pump(60);
        const wxRect last = mpStrip->mpCInterpType->GetRect();
        EXPECT_GE(last.x, 0) << width;
        EXPECT_LT(last.GetRight(), mpStrip->GetClientSize().x) << width;
        // Back to the start, so the next width begins unscrolled.
        mpStrip->Scroll(0, 0);
    }
    wtest::SaveShot(mpFrame, "play_strip_narrow");
    // Forty pixels wider than the need: the bar must go and the last control fit inside.
    mpFrame->SetClientSize(full + 40, 60);
    mpFrame->Layout();
    wtest::Pump(100);
    EXPECT_EQ(barHeight(), 0);
    EXPECT_LT(mpStrip->mpCInterpType->GetRect().GetRight(), mpStrip->GetClientSize().x);
    EXPECT_TRUE(fieldsWhole());
}
