// Event posting between windows: queued, in order, with payloads, also from worker threads.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/ribbon/toolbar.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "WIDGETCTRL/EX/clsWidgetCommon.h"

namespace {

struct Seen {
    wxEventType type;
    int id;
    int value;
    wxString text;
    bool hasObject;
};

// A frame that records every command and ribbon event it handles.
class RecordingFrame : public wxFrame {
public:
    RecordingFrame() : wxFrame(nullptr, wxID_ANY, "post")
    {
        // Menu events are bound only for ids 6001 to 6100, so the 6045 and 6043 used below fall
        // inside the range and 6000 falls outside it.
        Bind(wxEVT_MENU, &RecordingFrame::OnCmd, this, 6001, 6100);
        Bind(wxEVT_BUTTON, &RecordingFrame::OnCmd, this);
        Bind(wxEVT_COMBOBOX, &RecordingFrame::OnCmd, this);
        Bind(wxEVT_RIBBONTOOLBAR_CLICKED, &RecordingFrame::OnRibbon, this);
        Bind(wxEVT_RIBBONTOOLBAR_DROPDOWN_CLICKED, &RecordingFrame::OnRibbon, this);
    }
    void OnCmd(wxCommandEvent& e)
    {
        // The string is stored by value, and hasObject records whether the posted command carried
        // an event object.
        mSeen.push_back({e.GetEventType(), e.GetId(), e.GetInt(), e.GetString(),
                         e.GetEventObject() != nullptr});
    }
    void OnRibbon(wxRibbonToolBarEvent& e)
    {
        // For ribbon events, hasObject records whether a toolbar was attached instead of an event
        // object.
        mSeen.push_back({e.GetEventType(), e.GetId(), e.GetInt(), e.GetString(),
                         e.GetBar() != nullptr});
    }
    std::vector<Seen> mSeen;
};

class WidgetCommonTest : public testing::Test {
protected:
    void SetUp() override { mpFrame = new RecordingFrame; }
    void TearDown() override
    {
        // Drains any events a test left queued, while the frame they target still exists.
        wxTheApp->ProcessPendingEvents();
        mpFrame->Destroy();
        delete mpFrame;
    }
    RecordingFrame* mpFrame = nullptr;
};

}  // namespace

TEST_F(WidgetCommonTest, PostsAreQueuedAndHandledInOrderWithTheirPayloads)
{
    // The same calls are made through an instance here and through the class in the later tests.
    WidgetCommon_cls post;
    {
        // The text lives only in this block and is changed after posting, so a correct payload
        // proves each queued event holds its own copy.
        wxString text = "payload";
        post.SendMenuEvent(mpFrame, 6045);
        post.SendBtnEvent(mpFrame, 5297);
        post.SendBtnEventInt(mpFrame, 5118, 1);
        post.SendBtnEventIntStr(mpFrame, 5119, 2, text);
        // An empty payload string must come through as empty, not be dropped or merged with the
        // previous event.
        post.SendBtnEventIntStr(mpFrame, 5119, 3, "");
        post.SendEvent(mpFrame, wxEVT_COMBOBOX, 5001);
        text = "changed";  // the queued copy keeps its own text
    }
    // Nothing runs inside the posting calls.
    EXPECT_TRUE(mpFrame->mSeen.empty());
    // Handlers run only here, in posting order, on this thread.
    wxTheApp->ProcessPendingEvents();

    struct Want {
        wxEventType type;
        int id, value;
        const char* text;
    };
    // SendBtnEvent leaves value 0 and empty text, SendBtnEventInt sets only the value, and
    // SendEvent posts the given type with value 0.
    const Want want[] = {
        {wxEVT_MENU, 6045, 0, ""},      {wxEVT_BUTTON, 5297, 0, ""},
        {wxEVT_BUTTON, 5118, 1, ""},    {wxEVT_BUTTON, 5119, 2, "payload"},
        {wxEVT_BUTTON, 5119, 3, ""},    {wxEVT_COMBOBOX, 5001, 0, ""},
    };
    ASSERT_EQ(mpFrame->mSeen.size(), std::size(want));
    for (size_t i = 0; i < std::size(want); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(mpFrame->mSeen[i].type, want[i].type);
        EXPECT_EQ(mpFrame->mSeen[i].id, want[i].id);
        EXPECT_EQ(mpFrame->mSeen[i].value, want[i].value);
        EXPECT_EQ(mpFrame->mSeen[i].text, want[i].text);
        // None of the posted commands names a sending object.
        EXPECT_FALSE(mpFrame->mSeen[i].hasObject);
    }
}

TEST_F(WidgetCommonTest, RibbonEventsArriveWithoutABarAndUnhandledIdsAreDropped)
{
    // Id 6000 is one below the bound menu range, so the event is handled by nobody and never
    // recorded.
    WidgetCommon_cls::SendMenuEvent(mpFrame, 6000);  // no handler anywhere
    WidgetCommon_cls::SendRbnEvent(mpFrame, 5005);
    WidgetCommon_cls::SendRbnEventDropdown(mpFrame, 5016);
    // A null target posts nothing and must not fail.
    WidgetCommon_cls::SendMenuEvent(nullptr, 6001);  // no target: nothing happens
    wxTheApp->ProcessPendingEvents();
    // Only the clicked and dropdown ribbon events are recorded, in that order.
    ASSERT_EQ(mpFrame->mSeen.size(), 2u);
    EXPECT_EQ(mpFrame->mSeen[0].type, wxEVT_RIBBONTOOLBAR_CLICKED);
    EXPECT_EQ(mpFrame->mSeen[0].id, 5005);
    EXPECT_FALSE(mpFrame->mSeen[0].hasObject);
    EXPECT_EQ(mpFrame->mSeen[1].type, wxEVT_RIBBONTOOLBAR_DROPDOWN_CLICKED);
    EXPECT_EQ(mpFrame->mSeen[1].id, 5016);

    // GetMenuCommand only builds a wxEVT_MENU command with the id; it does not post it.
    wxCommandEvent made = GetMenuCommand(6043);
    EXPECT_EQ(made.GetEventType(), wxEVT_MENU);
    EXPECT_EQ(made.GetId(), 6043);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(mpFrame->mSeen.size(), 2u);  // building a command posts nothing
}

TEST_F(WidgetCommonTest, WorkerThreadPostsReturnAtOnceAndRunOnTheGuiThread)
{
    std::atomic<int> posted{0};
    // The worker posts 50 events without running any event loop of its own.
    std::thread worker([&] {
        for (int i = 0; i < 50; ++i) {
            WidgetCommon_cls::SendBtnEventIntStr(mpFrame, 6044, i, wxString::Format("frame %d", i));
            posted.fetch_add(1);
        }
    });
    // The GUI thread handles nothing until after the join, so if a post waited for the GUI thread
    // the join would never return.
    worker.join();  // the worker never waited for the GUI thread
    EXPECT_EQ(posted.load(), 50);
    EXPECT_TRUE(mpFrame->mSeen.empty());
    wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(mpFrame->mSeen.size(), 50u);
    // Cross-thread posts keep their order, so entry i holds value i and the text "frame i".
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(mpFrame->mSeen[i].value, i);
        EXPECT_EQ(mpFrame->mSeen[i].text, wxString::Format("frame %d", i));
    }
}
