// The timeline panel as a person uses it, in a main frame whose layout is one timeline: the
// strips dragged with the real pointer and wheel, the fields typed into, the commands that
// arrive from menus and keys, and the settings written with the layout. Screenshots go to the
// temporary folder (hv_widget_shots/).
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

#include "CORE/clsQueue.h"
#include "MAINCANVAS/MainFrameFixture.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsPlayCtrl.h"
#include "TIMELINE/clsTimeline.h"
#include "TIMELINE/clsTimelineAA.h"
#include "TIMELINE/clsTimelineTics.h"
#include "TIMELINE/clsTimelineWA.h"
#include "WIDGETCTRL/EX/clsAtoSTextCtrl.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "support/TestUtil.h"

namespace {

class TimelineTest : public MainFrameFixture {
protected:
    void SetUp() override
    {
        StartServices();
        time = ClassProvider_cls::GetPCTimeCtrl();
        time->mCFrameMax.SetBodyFromData((long long)100);
        time->mCFrameCurrent.SetBodyFromData((long long)40);
        time->mCWAMin.SetBodyFromData((long long)20);
        time->mCWAMax.SetBodyFromData((long long)60);
        OpenFrame(L"SplittableWindow::Panel\nwxPanelEX::TIMELINE\nSplittableWindow::Close\n", 820, 400);
        tl = static_cast<Timeline_cls*>(mpFrame->mpCSplittableWindow->GetPCPanel());
        ASSERT_EQ(tl->GetName(), "TIMELINE");
        Flush();
    }
    // The frame's layout from panel text, as a project gives it.
    void Build(const std::wstring& panelText)
    {
        std::wistringstream layout(panelText + L"FrameMain::Close\n");
        mpFrame->ProceedParse(layout, "0::820::400");
        wtest::Pump(100);
        tl = static_cast<Timeline_cls*>(mpFrame->mpCSplittableWindow->GetPCPanel());
        ASSERT_EQ(tl->GetName(), "TIMELINE");
    }
    // The queued refreshes run as on the next idle event, the panel refreshes (settings may have
    // been set directly) and the strips paint.
    void Flush()
    {
        mpMain->UpdatePanelsFlush();
        tl->UpdatePanels("ALL", false);
        for (wxWindow* w : {(wxWindow*)tl->mpCTimelineAA, (wxWindow*)tl->mpCTimelineTics, (wxWindow*)tl->mpCTimelineWA})
            w->Update();
        wtest::Pump(40);
    }
    // Waits for what the event loop brings, without a verdict on how long it takes (the bound
    // only ends a wait for something that never comes).
    bool Until(const std::function<bool()>& done)
    {
        return hvtest::WaitUntil([&] {
            if (done()) return true;
            wtest::Pump(20);
            return done();
        });
    }
    UndoManager_cls* Undo() { return ClassProvider_cls::GetPCUndo(); }
    // One undo step, and the panel shows its result.
    void UndoStep()
    {
        Undo()->Undo();
        Flush();
    }
    long long Frame() { return time->mCFrameCurrent.GetBodyINT(); }
    // A point of a strip at a frame of what the strip shows, at height y.
    wxPoint At(TimelineBase_cls* strip, int frame, int y)
    {
        return wxPoint(strip->GetDevCoordFromN(frame / 100.0, 0), y);
    }
    wxPoint Centre(const wxRect& r) { return wxPoint(r.x + r.width / 2, r.y + r.height / 2); }
    void Drag(TimelineBase_cls* strip, wxPoint from, wxPoint to, const std::function<void()>& whileHeld = nullptr)
    {
        mMouse.MoveTo(strip, from);
        mMouse.Down();
        mMouse.MoveTo(strip, wxPoint((from.x + to.x) / 2, to.y));
        mMouse.MoveTo(strip, to);
        if (whileHeld) whileHeld();
        mMouse.Up();
        Until([&] { return !strip->HasCapture(); });
        Flush();
    }
    int LeftInPanel(wxWindow* w) { return tl->ScreenToClient(w->GetScreenPosition()).x; }

    Timeline_cls* tl = nullptr;
    TimeCtrl_cls* time = nullptr;
};

TEST_F(TimelineTest, StripsStartAtTheSashAndSettingsGoWithTheLayout)
{
    wtest::SaveShot(tl, "timeline_panel");
    for (wxWindow* strip : {(wxWindow*)tl->mpCTimelineAA, (wxWindow*)tl->mpCTimelineTics, (wxWindow*)tl->mpCTimelineWA})
        EXPECT_EQ(LeftInPanel(strip), 180);
    EXPECT_EQ(tl->mpSpacerAA->GetSize().x, 44);
    // The play strip sits at the bottom, the strips above the rows' place.
    EXPECT_GT(tl->mpCPlayCtrl->GetPosition().y, tl->mpCTimelineWA->GetPosition().y + 23);

    tl->mCSashX.SetBodyFromData((long long)300);
    tl->UpdatePanels("OUTLINER", false);  // not for this panel
    wtest::Pump(40);
    EXPECT_EQ(LeftInPanel(tl->mpCTimelineAA), 180);
    tl->UpdatePanels("TIMELINE", false);
    wtest::Pump(40);
    for (wxWindow* strip : {(wxWindow*)tl->mpCTimelineAA, (wxWindow*)tl->mpCTimelineTics, (wxWindow*)tl->mpCTimelineWA})
        EXPECT_EQ(LeftInPanel(strip), 300);
    EXPECT_EQ(tl->mpSpacerWA->GetSize().x, 164);

    tl->mCSashX.SetBodyFromData((long long)180);
    wxString text;
    static_cast<wxPanelEX*>(tl)->Serialize(text);
    EXPECT_EQ(text,
              "wxPanelEX::TIMELINE\nConfItemList::Begin::TimeLine\nAAMin=0\nAAMax=100\nTicMode=0\nSashX=180\n"
              "FontSize=1\nKilroy=0\nTimeDepend=0\nSelectOnly=0\nConfItemList::End\n");

    // Every setting comes back in a panel built from the text; the sash at its first refresh.
    text.Replace("AAMin=0", "AAMin=10");
    text.Replace("AAMax=100", "AAMax=50");
    text.Replace("TicMode=0", "TicMode=2");
    text.Replace("SashX=180", "SashX=240");
    text.Replace("FontSize=1", "FontSize=3");
    text.Replace("Kilroy=0", "Kilroy=1");
    text.Replace("SelectOnly=0", "SelectOnly=1");
    Build(L"SplittableWindow::Panel\n" + text.ToStdWstring() + L"SplittableWindow::Close\n");
    Flush();
    wxString again;
    static_cast<wxPanelEX*>(tl)->Serialize(again);
    EXPECT_EQ(again, text);
    EXPECT_EQ(LeftInPanel(tl->mpCTimelineWA), 240);
    EXPECT_EQ(tl->mpCButtonKilroy->mStatus, 1u);
    EXPECT_EQ(tl->mpCButtonSelectOnly->mStatus, 1u);
    EXPECT_EQ(tl->mpCButtonTimeDepend->mStatus, 0u);
    EXPECT_EQ(tl->mpTextTicsMode->GetLabel(), "Normalized Time");
    EXPECT_EQ(tl->GetLineHeight(), FontProvider_cls::GetHeight(3));
    wtest::SaveShot(tl, "timeline_read_back");
}

TEST_F(TimelineTest, DisplayedRangeFollowsTheSceneLength)
{
    Queue_cls* queue = ClassProvider_cls::GetPCQueue();
    struct Case {
        long long aaMin, aaMax, length, wantMin, wantMax;
    } cases[] = {
        {0, 100, 200, 0, 200},  // ended at the scene's end: follows
        {0, 50, 200, 0, 50},    // a part of the scene: stays
        {0, 50, 40, 0, 40},     // reaching past the new end: cut
        {60, 80, 40, 39, 40},   // a start beyond the new end does not turn the range over
    };
    for (const Case& c : cases) {
        time->mCFrameMax.SetBodyFromData((long long)100);
        queue->ClearQueue();
        tl->mCAAMin.SetBodyFromData(c.aaMin);
        tl->mCAAMax.SetBodyFromData(c.aaMax);
        time->SetFrameMaxCommand((int)c.length);
        Flush();
        EXPECT_EQ(tl->mCAAMin.GetBodyINT(), c.wantMin) << c.aaMax << " -> " << c.length;
        EXPECT_EQ(tl->mCAAMax.GetBodyINT(), c.wantMax) << c.aaMax << " -> " << c.length;
    }
    // A scene of no frames draws its strips without trouble.
    time->SetFrameMaxCommand(0);
    Flush();
    EXPECT_EQ(tl->mCAAMax.GetBodyINT(), 0);
    wtest::SaveShot(tl, "timeline_no_frames");
}

TEST_F(TimelineTest, FieldsCommandsAndToggles)
{
    // The texts are put in whole: typed letters would reach the frame's shortcuts.
    auto enter = [&](wxTextCtrl* field, const char* text) {
        mMouse.Click(field, wxPoint(field->GetClientSize().x / 2, field->GetClientSize().y / 2));
        field->SetFocus();
        field->ChangeValue(text);
        mMouse.Char(WXK_RETURN);
        wtest::Pump(40);
    };
    enter(tl->mpTextSubFrame, "1");
    enter(tl->mpTextFrame, "12abc");
    ASSERT_TRUE(Until([&] { return Frame() == 12; }));
    EXPECT_EQ(time->mCSubFrameCurrent.GetBodyINT(), 1);
    EXPECT_DOUBLE_EQ(time->GetCurrentNT(false), 0.125);
    Flush();
    EXPECT_EQ(tl->mpTextFrame->GetValue(), "12");
    enter(tl->mpTextFrame, "abc");  // no number: not taken
    EXPECT_EQ(Frame(), 12);
    EXPECT_EQ(tl->mpTextFrame->GetValue(), "12");

    // Menu commands, as the menus and the shortcuts send them.
    auto command = [&](int id) {
        WidgetCommon_cls::SendMenuEvent(tl, id);
        wtest::Pump(30);
        Flush();
    };
    auto at = [&](long long frame, long long sub) {
        time->mCFrameCurrent.SetBodyFromData(frame);
        time->mCSubFrameCurrent.SetBodyFromData(sub);
    };
    struct Step {
        long long frame, sub;
        int id;
        long long wantFrame, wantSub;
    } steps[] = {
        {95, 1, ID_MENU_TL_OFFSET_PLUS10, 100, 0},
        {0, 1, ID_MENU_TL_OFFSET_MINUS1, 0, 0},
        {10, 1, ID_MENU_TL_OFFSET_PLUS1, 11, 1},
        {30, 0, ID_MENU_TL_OFFSET_MINUS10, 20, 0},
    };
    for (const Step& s : steps) {
        at(s.frame, s.sub);
        command(s.id);
        EXPECT_EQ(Frame(), s.wantFrame) << s.id;
        EXPECT_EQ(time->mCSubFrameCurrent.GetBodyINT(), s.wantSub) << s.id;
    }
    at(30, 0);
    Undo()->Clear();
    command(ID_MENU_TL_WA_IN);
    EXPECT_EQ(time->mCWAMin.GetBodyINT(), 30);
    at(45, 0);
    command(ID_MENU_TL_WA_OUT);
    EXPECT_EQ(time->mCWAMax.GetBodyINT(), 45);
    Undo()->Undo();
    Undo()->Undo();
    EXPECT_EQ(time->mCWAMin.GetBodyINT(), 20);
    EXPECT_EQ(time->mCWAMax.GetBodyINT(), 60);

    at(40, 0);
    command(ID_MENU_TL_ZOOM_PLUS);
    EXPECT_EQ(tl->GetAAMin(), 20);
    EXPECT_EQ(tl->GetAAMax(), 70);
    command(ID_MENU_TL_ZOOM_MINUS);
    EXPECT_EQ(tl->GetAAMax(), 100);

    command(ID_MENU_TL_SHY);
    EXPECT_TRUE(tl->mCKilroy.GetBodyBOOL());
    EXPECT_EQ(tl->mpCButtonKilroy->mStatus, 1u);
    command(ID_MENU_TL_TIME_DEPEND);
    EXPECT_TRUE(tl->mCTimeDepend.GetBodyBOOL());
    // Its key, U, pressed over the panel.
    tl->mpCTimelineAA->SetFocus();
    mMouse.Char('u');
    ASSERT_TRUE(Until([&] { return !tl->mCTimeDepend.GetBodyBOOL(); }));
    EXPECT_EQ(tl->mpCButtonTimeDepend->mStatus, 0u);

    mpScene->AppendPrimitiveCommand(1, "Box");
    mpScene->Select("Box", false, true, false);
    ASSERT_TRUE(mpScene->GetPCActive());
    command(ID_MENU_TL_DESELECT);
    EXPECT_FALSE(mpScene->GetPCActive());

    // Toggles and the label-mode button, clicked.
    mMouse.Click(tl->mpCButtonSelectOnly, wxPoint(9, 9));
    ASSERT_TRUE(Until([&] { return tl->mCSelectOnly.GetBodyBOOL(); }));
    mMouse.Click(tl->mpCButtonKilroy, wxPoint(9, 9));
    ASSERT_TRUE(Until([&] { return !tl->mCKilroy.GetBodyBOOL(); }));
    for (const char* name : {"Scene Frame", "Normalized Time", "Sequence Index"}) {
        mMouse.Click(tl->mpCButtonTicsMode, wxPoint(8, 8));
        ASSERT_TRUE(Until([&] { return tl->mpTextTicsMode->GetLabel() == name; })) << name;
    }
    EXPECT_EQ(tl->GetTicMode(), 0);

    // The font zoom of the header stays within its seven sizes.
    tl->mCFontSize.SetBodyFromData((long long)6);
    WidgetCommon_cls::SendBtnEvent(tl, ID_BTN_ZOOM_P);
    wtest::Pump(40);
    EXPECT_EQ(tl->mCFontSize.GetBodyINT(), 6);
    tl->mCFontSize.SetBodyFromData((long long)0);
    WidgetCommon_cls::SendBtnEvent(tl, ID_BTN_ZOOM_M);
    wtest::Pump(40);
    EXPECT_EQ(tl->mCFontSize.GetBodyINT(), 0);
}

TEST_F(TimelineTest, WorkingAreaStripScrubsAndMovesTheWorkingArea)
{
    TimelineWA_cls* wa = tl->mpCTimelineWA;
    TimelineAA_cls* aa = tl->mpCTimelineAA;
    wtest::SaveShot(wa, "timeline_wa_strip");
    // The slider held and moved: the whole panel shows frame 60, the clock stays at 40.
    Drag(wa, Centre(wa->mRectSlider), At(wa, 60, 12), [&] {
        ASSERT_TRUE(Until([&] { return tl->miDragMode == AA_DRAG_SLIDER && tl->mdDraggingNT == 0.6; }));
        EXPECT_EQ(Frame(), 40);
        aa->Update();
        wa->Update();
        EXPECT_EQ(aa->mdTimeNT, 0.6);  // the other strip draws the dragged time
        wtest::SaveShot(tl, "timeline_slider_held");
        const wxImage shot = wtest::Grab(wa);
        const int x = wa->GetDevCoordFromN(0.6, 0);
        EXPECT_EQ(wtest::PixelAt(shot, x, 0), wxColour(255, 0, 0));  // the time line moved along
    });
    EXPECT_EQ(Frame(), 60);
    EXPECT_EQ(tl->miDragMode, AA_DRAG_NONE);
    UndoStep();
    EXPECT_EQ(Frame(), 40);

    // From sub-frame 1 the release also sets sub-frame 0, as one undo step.
    time->mCSubFrameCurrent.SetBodyFromData((long long)1);
    Flush();
    Undo()->Clear();
    Drag(wa, Centre(wa->mRectSlider), At(wa, 50, 12));
    EXPECT_EQ(Frame(), 50);
    EXPECT_EQ(time->mCSubFrameCurrent.GetBodyINT(), 0);
    ASSERT_FALSE(Undo()->mVstrDo.empty());
    EXPECT_EQ(Undo()->mVstrDo.front(), "OpenBlock::MoveTimeSlider\n");  // one step
    UndoStep();
    EXPECT_EQ(Frame(), 40);
    EXPECT_EQ(time->mCSubFrameCurrent.GetBodyINT(), 1);
    time->mCSubFrameCurrent.SetBodyFromData((long long)0);
    Flush();

    // The start handle dragged past the end stops there: a working area of one frame.
    Drag(wa, Centre(wa->mRectMin), At(wa, 80, 10));
    EXPECT_EQ(time->mCWAMin.GetBodyINT(), 60);
    EXPECT_EQ(time->mCWAMax.GetBodyINT(), 60);
    UndoStep();
    EXPECT_EQ(time->mCWAMin.GetBodyINT(), 20);

    // The region moves the whole area, its extent kept. The slider goes out of its way first.
    time->mCFrameCurrent.SetBodyFromData((long long)90);
    Flush();
    Drag(wa, Centre(wa->mRectRegion), At(wa, 50, 19));
    EXPECT_EQ(time->mCWAMin.GetBodyINT(), 30);
    EXPECT_EQ(time->mCWAMax.GetBodyINT(), 70);
    UndoStep();  // one step for both ends
    EXPECT_EQ(time->mCWAMin.GetBodyINT(), 20);
    EXPECT_EQ(time->mCWAMax.GetBodyINT(), 60);
}

TEST_F(TimelineTest, HandlesSitAtTheirTimesAndTheTimeTextFollowsTheLabelMode)
{
    // A range strip 106 pixels wide over a scene of 94 frames, showing frames 0 to 47.
    TimelineAA_cls* aa = tl->mpCTimelineAA;
    time->mCFrameMax.SetBodyFromData((long long)94);
    tl->mCAAMin.SetBodyFromData((long long)0);
    tl->mCAAMax.SetBodyFromData((long long)47);
    aa->miWidth = 106;
    aa->miHeight = 16;
    wxBitmap canvas(106, 16);
    {
        wxMemoryDC dc(canvas);
        aa->UpdateDisplay(dc);
    }
    EXPECT_EQ(aa->mRectMin.x, 1);
    EXPECT_EQ(aa->mRectMax.x, 53);
    EXPECT_EQ(aa->mRectRegion.x, 18);  // centre frame 23 at x 29

    TimelineWA_cls* wa = tl->mpCTimelineWA;
    time->mCFrameMax.SetBodyFromData((long long)100);
    time->mCSubFrameMax.SetBodyFromData((long long)4);
    struct Case {
        int mode, frame;
        const char* text;
    } cases[] = {{0, 10, "10"}, {1, 10, "40"}, {2, 25, "0.25"}, {7, 10, ""}};
    for (const Case& c : cases) {
        tl->mCTicMode.SetBodyFromData((long long)c.mode);
        EXPECT_EQ(wa->GetStrTime(c.frame, 0), c.text) << c.mode;
    }
}

TEST_F(TimelineTest, RangeStripSetsTheDisplayedRangeLiveAndTheWheelZooms)
{
    TimelineAA_cls* aa = tl->mpCTimelineAA;
    TimelineTics_cls* ruler = tl->mpCTimelineTics;
    tl->mCAAMin.SetBodyFromData((long long)20);
    tl->mCAAMax.SetBodyFromData((long long)70);
    Flush();
    wtest::SaveShot(tl, "timeline_range_20_70");

    // The end handle follows the pointer while it moves, and stops one frame after the start.
    Drag(aa, Centre(aa->mRectMax), At(aa, 5, 8), [&] {
        ASSERT_TRUE(Until([&] { return tl->GetAAMax() == 21; }));
    });
    EXPECT_EQ(tl->GetAAMax(), 21);
    Drag(aa, Centre(aa->mRectMin), At(aa, 90, 8));
    EXPECT_EQ(tl->GetAAMin(), 20);  // one frame before the end
    EXPECT_TRUE(Undo()->mVstrDo.empty());  // a view setting: no undo entries

    // The region keeps half the width on either side of the dragged centre.
    tl->mCAAMin.SetBodyFromData((long long)10);
    tl->mCAAMax.SetBodyFromData((long long)21);
    Flush();
    Drag(aa, Centre(aa->mRectRegion), At(aa, 50, 12));
    EXPECT_EQ(tl->GetAAMax() - tl->GetAAMin(), 10);
    EXPECT_EQ((tl->GetAAMin() + tl->GetAAMax()) / 2, 50);
    // The ruler shows the new range.
    EXPECT_EQ(ruler->mdValueMin, tl->GetAAMin());
    EXPECT_EQ(ruler->mdValueMax, tl->GetAAMax());

    // The small slider scrubs the time as the large one does.
    Drag(aa, Centre(aa->mRectSlider), At(aa, 75, 8));
    EXPECT_EQ(Frame(), 75);

    // The wheel zooms around the current frame: in halves, out doubles.
    tl->mCAAMin.SetBodyFromData((long long)0);
    tl->mCAAMax.SetBodyFromData((long long)100);
    Flush();
    mMouse.MoveTo(aa, wxPoint(aa->GetClientSize().x / 2, 8));
    mMouse.Wheel(1);
    ASSERT_TRUE(Until([&] { return tl->GetAAMin() == 38; }));
    EXPECT_EQ(tl->GetAAMax(), 87);
    Flush();
    wtest::SaveShot(tl, "timeline_wheel_zoomed");
    mMouse.Wheel(-1);
    ASSERT_TRUE(Until([&] { return tl->GetAAMin() == 1; }));
    EXPECT_EQ(tl->GetAAMax(), 99);
}

}  // namespace
