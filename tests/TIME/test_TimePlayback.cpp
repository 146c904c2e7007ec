#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "CORE/clsQueue.h"
#include "FILEIO/clsProjectReader.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "CORE/clsModelHooks.h"
#include "support/HookSwap.h"
#include "support/ModelRegistryFixture.h"

namespace {

class TimeCommandTest : public ModelRegistryFixture {
protected:
    void SetUp() override
    {
        ModelRegistryFixture::SetUp();
        t = ClassProvider_cls::GetPCTimeCtrl();
        undo = ClassProvider_cls::GetPCUndo();
        queue = ClassProvider_cls::GetPCQueue();
    }
    void TearDown() override
    {
        ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = false;
        ModelRegistryFixture::TearDown();
    }
    void SetTime(int f, int s)
    {
        t->mCFrameCurrent.SetBodyFromData(f);
        t->mCSubFrameCurrent.SetBodyFromData(s);
    }
    std::pair<int, int> Time() const
    {
        return {(int)t->mCFrameCurrent.GetBodyINT(), (int)t->mCSubFrameCurrent.GetBodyINT()};
    }
    // Offers one command line to the dispatcher, as the project reader and undo do.
    void Dispatch(const wxString& line)
    {
        std::wistringstream in;
        wxString rest = line;
        wxString tag = rest.BeforeFirst(':');
        rest = rest.AfterFirst(':').AfterFirst(':');
        ClassProvider_cls::GetPCProjectReader()->ReadStrCommand(in, tag, rest);
    }
    bool Pending(const wxString& tags) const
    {
        return mpMain->mastrPendingUpdate.Index(tags) != wxNOT_FOUND;
    }
    // Steps playback until it stops (or n steps) and returns the positions visited.
    std::vector<std::pair<int, int>> Play(int maxSteps)
    {
        std::vector<std::pair<int, int>> seen;
        for (int i = 0; i < maxSteps && t->mnPlayDirection != 0; i++) {
            EXPECT_TRUE(t->ProcPlay());
            seen.push_back(Time());
        }
        return seen;
    }
    TimeCtrl_cls* t = nullptr;
    UndoManager_cls* undo = nullptr;
    Queue_cls* queue = nullptr;
};

const wxString GstrUpdate =
    "TIMELINE::GRAPH::COLOR_CURVE::VIEW3D::PROPERTY_OBJECT::PROPERTY_MATERIAL::"
    "PROPERTY_MODIFIER::PROPERTY_DATAPROC::PROPERTY_SCENE::PROPERTY_INFO";

TEST_F(TimeCommandTest, ReaderTakesTheSixWordsAndIgnoresOthers)
{
    Dispatch("TimeCtrl::SetFrameCurrent::12");
    EXPECT_EQ(t->mCFrameCurrent.GetBodyINT(), 12);
    EXPECT_TRUE(queue->mbFrameChanged);
    EXPECT_TRUE(Pending(GstrUpdate));

    queue->ClearQueue();
    Dispatch("TimeCtrl::SetFrameMax::50");
    EXPECT_EQ(t->GetFrameMax(), 50);
    EXPECT_EQ(queue->miPrevFrameMax, 100);
    EXPECT_TRUE(queue->mbFrameMaxChanged);
    Dispatch("TimeCtrl::SetFrameMax::70");  // again before the panels saw it: they still knew 100
    EXPECT_EQ(queue->miPrevFrameMax, 100);
    Dispatch("TimeCtrl::SetFrameMax::50");

    struct Case {
        const char* line;
        ConfItemBase_cls* item;
        const char* value;
    } cases[] = {
        {"TimeCtrl::SetWAMin::7", &t->mCWAMin, "7"},
        {"TimeCtrl::SetWAMax::-3", &t->mCWAMax, "-3"},  // stored unchecked
        {"TimeCtrl::SetSubFrameCurrent::1", &t->mCSubFrameCurrent, "1"},
        {"TimeCtrl::SetRepeat::1", &t->mCRepeat, "1"},
    };
    for (const Case& c : cases) {
        Dispatch(c.line);
        EXPECT_EQ(c.item->mstrBody, c.value) << c.line;
    }

    // Other words are taken and change nothing, refresh nothing.
    wxString before;
    t->Serialize(before);
    mpMain->mastrPendingUpdate.clear();
    queue->ClearQueue();
    std::wistringstream in;
    for (const char* word : {"Skip", "StartPlay(dummy)", "StopPlay(dummy)", "Nonsense::5"})
        EXPECT_TRUE(t->ReadStrLine(in, "TimeCtrl", word));
    EXPECT_FALSE(t->ReadStrLine(in, "Other", "SetFrameCurrent::3"));
    wxString after;
    t->Serialize(after);
    EXPECT_EQ(before, after);
    EXPECT_TRUE(mpMain->mastrPendingUpdate.empty());
    EXPECT_FALSE(queue->mbFrameChanged);
}

TEST_F(TimeCommandTest, SingleValueCommandsRecordUndoPairs)
{
    SetTime(3, 0);
    t->SetCurrentFrameCommand(7);
    ASSERT_EQ(undo->mVstrDo.size(), 1u);
    EXPECT_EQ(undo->mVstrUndo[0], "TimeCtrl::SetFrameCurrent::3\n");
    EXPECT_EQ(undo->mVstrDo[0], "TimeCtrl::SetFrameCurrent::7\n");
    EXPECT_EQ(Time().first, 7);
    undo->Undo();
    EXPECT_EQ(Time().first, 3);
    undo->Clear();
    t->SetCurrentFrameCommand(3);
    EXPECT_TRUE(undo->mVstrDo.empty());

    t->SetRepeatCommand(true);
    ASSERT_EQ(undo->mVstrDo.size(), 1u);
    EXPECT_EQ(undo->mVstrUndo[0], "TimeCtrl::SetRepeat::0\n");
    EXPECT_EQ(undo->mVstrDo[0], "TimeCtrl::SetRepeat::1\n");
    EXPECT_TRUE(t->mCRepeat.GetBodyBOOL());

    undo->Clear();
    t->SetFrameMaxCommand(200);
    t->SetCurrentSubFrameCommand(1);
    EXPECT_EQ(t->GetFrameMax(), 200);
    EXPECT_EQ(Time().second, 1);
    EXPECT_EQ(undo->mVstrDo[0], "TimeCtrl::SetFrameMax::200\n");
    EXPECT_EQ(undo->mVstrDo[1], "TimeCtrl::SetSubFrameCurrent::1\n");
}

TEST_F(TimeCommandTest, CompositeCommands)
{
    struct Case {
        int f, s, sm, st, fm;
        int n;
        bool whole;
        int ef, es;
    } cases[] = {
        {5, 1, 2, 1, 100, 1, false, 6, 0},
        {0, 0, 2, 1, 100, -1, false, 0, 0},   // clamped at the start
        {95, 0, 2, 1, 100, 10, true, 100, 0}, // clamped at the end
        {95, 1, 2, 1, 100, 10, true, 100, 0},
        {10, 1, 4, 3, 100, -1, false, 9, 2},
        {10, 0, 2, 1, 100, -10, true, 0, 0},
    };
    for (const Case& c : cases) {
        undo->Clear();
        t->mCFrameMax.SetBodyFromData(c.fm);
        t->mCSubFrameMax.SetBodyFromData(c.sm);
        t->mCSubFrameStepping.SetBodyFromData(c.st);
        SetTime(c.f, c.s);
        t->SetCurrentFrameToNextCommand(c.n, c.whole);
        EXPECT_EQ(Time(), std::make_pair(c.ef, c.es)) << c.f << "/" << c.s << " by " << c.n;
        if (Time() == std::make_pair(c.f, c.s)) {
            EXPECT_TRUE(undo->mVstrDo.empty());  // nothing changed, no undo step
        } else {
            EXPECT_EQ(undo->mVstrDo.front(), "OpenBlock::ToNext\n");
            undo->Undo();
            EXPECT_EQ(Time(), std::make_pair(c.f, c.s));
        }
    }

    undo->Clear();
    t->mCSubFrameMax.SetBodyFromData(2);
    SetTime(3, 0);
    t->mCWAMax.SetBodyFromData(80);
    t->mCWASubMax.SetBodyFromData(1);
    t->SetCurrentFrameToEndCommand(1);
    EXPECT_EQ(Time(), std::make_pair(80, 1));
    EXPECT_EQ(undo->mVstrDo.front(), "OpenBlock::ToEnd\n");
    undo->Undo();
    EXPECT_EQ(Time(), std::make_pair(3, 0));

    undo->Clear();
    t->SetWARegionCommand(50, 10, 20);
    EXPECT_EQ(t->mCWAMin.GetBodyINT(), 40);
    EXPECT_EQ(t->mCWAMax.GetBodyINT(), 70);
    undo->Undo();
    EXPECT_EQ(t->mCWAMin.GetBodyINT(), 0);
    EXPECT_EQ(t->mCWAMax.GetBodyINT(), 80);
}

TEST_F(TimeCommandTest, SetCurrentNTSplitsIntoFrameAndSubFrame)
{
    SetTime(30, 0);
    t->SetCurrentNTCommand(0.305);  // only the sub-frame differs: no block
    EXPECT_EQ(Time(), std::make_pair(30, 1));
    ASSERT_EQ(undo->mVstrDo.size(), 1u);
    EXPECT_EQ(undo->mVstrDo[0], "TimeCtrl::SetSubFrameCurrent::1\n");

    undo->Clear();
    t->SetCurrentNTCommand(0.305);
    EXPECT_TRUE(undo->mVstrDo.empty());

    t->SetCurrentNTCommand(0.42);
    EXPECT_EQ(Time(), std::make_pair(42, 0));
    ASSERT_EQ(undo->mVstrDo.size(), 4u);
    EXPECT_EQ(undo->mVstrDo[0], "OpenBlock::NT\n");
    EXPECT_EQ(undo->mVstrDo[1], "TimeCtrl::SetFrameCurrent::42\n");
    undo->Undo();
    EXPECT_EQ(Time(), std::make_pair(30, 1));
}

TEST_F(TimeCommandTest, StartTwiceStopsAndUndoReturnsToTheStart)
{
    SetTime(10, 1);
    t->StartPlayCommand(1);
    EXPECT_EQ(t->mnPlayDirection, 1);
    Play(5);
    EXPECT_EQ(Time(), std::make_pair(13, 0));
    t->StartPlayCommand(1);
    EXPECT_EQ(t->mnPlayDirection, 0);
    EXPECT_EQ(Time(), std::make_pair(13, 0));
    undo->Undo();  // the stop block: the time stays
    EXPECT_EQ(Time(), std::make_pair(13, 0));
    undo->Undo();  // the start block: back to where playback started
    EXPECT_EQ(Time(), std::make_pair(10, 1));
    undo->Redo();
    undo->Redo();
    EXPECT_EQ(Time(), std::make_pair(13, 0));
}

using Steps = std::vector<std::pair<int, int>>;

TEST_F(TimeCommandTest, PlaybackFrameByFrame)
{
    struct Case {
        const char* name;
        int f, s, sm, st, wmin, wmax;
        bool repeat;
        int dir;
        int steps;
        Steps expect;
        bool stillPlaying;
    } cases[] = {
        {"forward to the end", 98, 0, 2, 1, 0, 100, false, 1, 10,
         {{98, 1}, {99, 0}, {99, 1}, {100, 0}}, false},
        {"forward wraps", 98, 0, 2, 1, 0, 100, true, 1, 5,
         {{98, 1}, {99, 0}, {99, 1}, {0, 0}, {0, 1}}, true},
        // 10/1 lands on 10/0, at the area start: it jumps to the end.
        {"backward wraps at the start", 11, 0, 2, 1, 10, 20, true, -1, 4,
         {{10, 1}, {20, 0}, {19, 1}, {19, 0}}, true},
        {"backward stops at frame 0 first", 1, 0, 2, 1, 0, 20, true, -1, 4,
         {{0, 1}, {0, 0}}, false},
        {"backward big steps", 3, 1, 2, 2, 0, 100, false, -1, 10,
         {{2, 1}, {1, 1}, {0, 1}, {0, 0}}, false},
        {"below the area, repeat", 2, 0, 2, 1, 5, 20, true, 1, 3, {{2, 1}, {20, 0}, {5, 0}}, true},
        {"below the area, no repeat", 2, 0, 2, 1, 5, 20, false, 1, 3, {{2, 1}, {5, 0}}, false},
    };
    for (Case& c : cases) {
        undo->Clear();
        t->mnPlayDirection = 0;
        t->mCSubFrameMax.SetBodyFromData(c.sm);
        t->mCSubFrameStepping.SetBodyFromData(c.st);
        t->mCWAMin.SetBodyFromData(c.wmin);
        t->mCWAMax.SetBodyFromData(c.wmax);
        t->mCRepeat.SetBodyFromDataBOOL(c.repeat);
        SetTime(c.f, c.s);
        t->StartPlayCommand(c.dir);
        Steps seen = Play(c.steps);
        EXPECT_EQ(seen, c.expect) << c.name;
        EXPECT_EQ(t->mnPlayDirection != 0, c.stillPlaying) << c.name;
        if (!c.stillPlaying) {
            EXPECT_EQ(undo->mVstrDo.back(), "CloseBlock::StopPlay\n") << c.name;
        }
        // Only the start and the stop are recorded, never the steps.
        EXPECT_LE(undo->mVstrDo.size(), 8u) << c.name;
    }
    EXPECT_FALSE(t->ProcPlay());  // idle
}

TEST_F(TimeCommandTest, RecordingWaitsForItsViewAndNeverWraps)
{
    t->mCRepeat.SetBodyFromDataBOOL(true);
    t->mCWAMin.SetBodyFromData(10);
    t->mCWAMax.SetBodyFromData(12);
    SetTime(50, 1);
    t->AnimCommand(false);
    EXPECT_TRUE(t->mbRecording);
    EXPECT_EQ(Time(), std::make_pair(10, 0));  // starts at the working-area start
    EXPECT_TRUE(Pending("PROPERTY_RENDER::VIEW3D"));
    EXPECT_FALSE(t->ProcPlay());               // the recording view is not ready
    EXPECT_EQ(Time(), std::make_pair(10, 0));
    // The view records each step before the next one comes; the last frame is recorded too.
    Steps seen;
    for (int i = 0; i < 20 && t->mbRecording; i++) {
        t->mbRecordViewReady = true;
        EXPECT_TRUE(t->ProcPlay());
        seen.push_back(Time());
        if (t->mbRecording) {
            EXPECT_FALSE(t->ProcPlay()) << "a step waits for its record";
        }
    }
    EXPECT_EQ(seen, (Steps{{10, 1}, {11, 0}, {11, 1}, {12, 0}, {12, 0}}));
    EXPECT_FALSE(t->mbRecording);
    EXPECT_FALSE(t->mbRecordViewReady);

    // With "RenderFromIn=" of the output settings off an animation records from the present
    // time. The output settings live above the model: a list of the same tag stands in.
    static ConfListContainer_cls output;
    static ConfItemBOOL_cls fromIn;
    output.mCConfList.Clear();
    output.mCConfList.SetTag("ImageOutput");
    output.mCConfList.Add(&fromIn, "RenderFromIn=", "0", "");
    hvtest::HookSwap<ModelHooks_cls> swap;
    swap.mHooks.mpImageOutputReceiver = []() -> ConfListContainer_cls* { return &output; };
    SetTime(11, 0);
    t->AnimCommand(false);
    EXPECT_EQ(Time(), std::make_pair(11, 0));
    t->AnimCommand(false);
    EXPECT_FALSE(t->mbRecording);

    // A snapshot records at the present time.
    SetTime(11, 1);
    t->AnimCommand(true);
    EXPECT_TRUE(t->mbSnapshotOnly);
    EXPECT_EQ(Time(), std::make_pair(11, 1));
    t->AnimCommand(true);  // the same button stops it
    EXPECT_FALSE(t->mbRecording);
    EXPECT_FALSE(t->mbSnapshotOnly);
    EXPECT_EQ(t->mnPlayDirection, 0);

    // Started while playing forward: the toggle stops playback, the flag stays until the
    // next call.
    t->StartPlayCommand(1);
    t->AnimCommand(false);
    EXPECT_EQ(t->mnPlayDirection, 0);
    EXPECT_TRUE(t->mbRecording);
    t->AnimCommand(false);
    EXPECT_FALSE(t->mbRecording);
}

// An export run moves on only after each step has been written, however many idle passes come
// between; it ends at the working area's end, Repeat or not, and an abort ends it also while
// it waits for a step.
TEST_F(TimeCommandTest, ExportStepsOnlyAfterEachStepIsWrittenAndEndsAtTheWorkingAreaEnd)
{
    t->mCRepeat.SetBodyFromDataBOOL(true);
    t->mCWAMin.SetBodyFromData(0);
    t->mCWAMax.SetBodyFromData(2);
    SetTime(1, 1);
    const unsigned runs = t->mnExportCount;
    t->ExportCommand();
    EXPECT_EQ(t->mnExportCount, runs + 1);
    EXPECT_EQ(Time(), std::make_pair(0, 0));
    EXPECT_TRUE(t->mbExporting);
    Steps seen;
    for (int i = 0; i < 20 && t->mbExporting; i++) {
        for (int idle = 0; idle < 3; idle++) EXPECT_FALSE(t->ProcPlay()) << "waits for the exporter";
        EXPECT_FALSE(t->IsStepDoneForIdle());
        t->mbExportStepDone = true;  // the step's exporters wrote it
        EXPECT_TRUE(t->IsStepDoneForIdle());
        EXPECT_TRUE(t->ProcPlay());
        seen.push_back(Time());
        EXPECT_FALSE(t->mbExportStepDone) << "each step is waited for";
    }
    EXPECT_EQ(seen, (Steps{{0, 1}, {1, 0}, {1, 1}, {2, 0}}));
    EXPECT_FALSE(t->mbExporting);
    EXPECT_EQ(t->mnPlayDirection, 0);

    // Started while playing forward, the playback stops and the export starts.
    t->StartPlayCommand(1);
    t->ExportCommand();
    EXPECT_EQ(t->mnPlayDirection, 1);
    EXPECT_TRUE(t->mbExporting);
    // An abort ends the run while it waits for its step.
    t->mbForceAbort = true;
    const size_t before = undo->mVstrDo.size();
    EXPECT_TRUE(t->ProcPlay());
    EXPECT_FALSE(t->mbForceAbort);
    EXPECT_EQ(t->mnPlayDirection, 0);
    EXPECT_FALSE(t->mbExporting);
    EXPECT_EQ(undo->mVstrDo.size(), before + 4);
    EXPECT_EQ(undo->mVstrDo.back(), "CloseBlock::StopPlay\n");
    EXPECT_EQ(Time(), std::make_pair(0, 0));
}

// A run that cannot make its step stops with the first reason, which is told once; the next run
// starts without it.
TEST_F(TimeCommandTest, ARunStoppedShortKeepsItsFirstReasonForTheFrame)
{
    t->mCWAMax.SetBodyFromData(5);
    t->ExportCommand();
    t->StopRunCommand("first");
    t->StopRunCommand("second");  // a later exporter of the same draw
    EXPECT_FALSE(t->mbExporting);
    EXPECT_EQ(t->mnPlayDirection, 0);
    EXPECT_TRUE(t->IsStepDoneForIdle()) << "the stop has to be told";
    wxString why;
    EXPECT_TRUE(t->TakeRunStopNote(&why));
    EXPECT_EQ(why, "first");
    EXPECT_FALSE(t->TakeRunStopNote(&why));
    EXPECT_FALSE(t->IsStepDoneForIdle());
    EXPECT_EQ(t->mstrRunStopped, "first") << "kept in sight until the next run";
    t->AnimCommand(false);
    EXPECT_TRUE(t->mstrRunStopped.empty());
    t->mbRecordViewReady = true;
    EXPECT_TRUE(t->IsStepDoneForIdle());
    t->StopPlayCommand();
}

// Degenerate settings from a project: the playback still moves and ends.
TEST_F(TimeCommandTest, PlaybackWithSettingsBelowOne)
{
    t->mCSubFrameMax.SetBodyFromData(0);
    t->mCSubFrameStepping.SetBodyFromData(0);
    t->mCWAMax.SetBodyFromData(3);
    SetTime(0, 0);
    t->StartPlayCommand(1);
    Steps seen = Play(10);
    EXPECT_EQ(seen, (Steps{{1, 0}, {2, 0}, {3, 0}}));
    EXPECT_EQ(t->mnPlayDirection, 0);

    t->mCFrameMax.SetBodyFromData(-5);
    SetTime(0, 0);
    t->SetCurrentFrameToNextCommand(3, true);
    EXPECT_EQ(Time(), std::make_pair(0, 0));
}

}  // namespace
