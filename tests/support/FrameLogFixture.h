// A main controller with one main frame whose error log (event 6184) is collected, for tests
// of code that reports through the frame. Needs the display of the gltest programs.
#pragma once
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include <vector>

#include "clsFrameMain.h"
#include "clsMain.h"

class FrameLogFixture : public testing::Test {
protected:
    class CollectingLog : public wxLog {
    public:
        std::vector<wxString> mVMessages;

    protected:
        void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { mVMessages.push_back(msg); }
    };

    void SetUp() override
    {
        mpMain = new Main_cls;
        mpFrame = new FrameMain_cls("t", mpMain, 0, 0, 200, 100);
        mpFrame->mbInitIdle = false;  // no start-up layout for this frame
        mpLog = new CollectingLog;
        mpOldLog = wxLog::SetActiveTarget(mpLog);
        wxLog::SetTimestamp("");
    }
    void TearDown() override
    {
        Drain();
        wxLog::SetActiveTarget(mpOldLog);
        delete mpLog;
        mpFrame->Destroy();
        delete mpFrame;
        delete mpMain;
    }
    // Handles the posted events and returns the texts logged since the last call.
    std::vector<wxString> Drain()
    {
        wxTheApp->ProcessPendingEvents();
        wxLog::FlushActive();
        std::vector<wxString> out;
        out.swap(mpLog->mVMessages);
        for (wxString& m : out) m.Replace("Error: ", "", false);
        return out;
    }

    Main_cls* mpMain = nullptr;
    FrameMain_cls* mpFrame = nullptr;
    CollectingLog* mpLog = nullptr;
    wxLog* mpOldLog = nullptr;
};
