// The program's window with a recording or an export started by one click and then left to the
// program's own event loop: no pointer, no key, no timer tick and no yield of the test's own. A
// one-shot timer far beyond a run's length ends a run that stalls; it fires once, so it cannot
// keep a stalled run going.
#pragma once
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <functional>

#include "APP/RenderWindowFixture.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"

class UnattendedRunFixture : public RenderWindowFixture {
protected:
    void SetUp() override
    {
        RenderWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        mpTime = ClassProvider_cls::GetPCTimeCtrl();
        mpScene = ClassProvider_cls::GetPCSceneObjCtrl();
    }
    // The last press of a click on the button, given to the X server without waiting for it:
    // the program takes it in the loop of RunUnattended, and nothing follows it.
    void PressAndLeave(wxWindow* button)
    {
        for (wxWindow* p = button; p; p = p->GetParent())
            if (p == mpProperty) wtest::Reveal(mpProperty, button);
        wtest::Pump(450);
        const wxPoint at(button->GetClientSize().x / 2, button->GetClientSize().y / 2);
        mMouse.MoveTo(button, at, 150);
        mMouse.Down();
        mSim.MouseUp();
    }
    // The program's own event loop until done() holds at one of its idle events, or the hang
    // guard; false at the guard. The guard is far above what a run takes on two busy cores: it
    // only ends a run that stalled (the test program's time limit is set to match).
    bool RunUnattended(const std::function<bool()>& done, int guardSeconds = 800)
    {
        wxGUIEventLoop loop;
        bool finished = false;
        auto onIdle = [&](wxIdleEvent& event) {
            event.Skip();
            if (!finished && done()) {
                finished = true;
                loop.ScheduleExit();
            }
        };
        wxTheApp->Bind(wxEVT_IDLE, onIdle);
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { loop.ScheduleExit(); });
        guard.StartOnce(guardSeconds * 1000);
        loop.Run();
        guard.Stop();
        wxTheApp->Unbind(wxEVT_IDLE, onIdle);
        return finished;
    }
    // Until the running recording or export has begun and ended.
    bool RunUntilTheRunEnds(bool exporting)
    {
        bool begun = false;
        return RunUnattended([&] {
            const bool running = exporting ? mpTime->mbExporting : mpTime->mbRecording;
            begun = begun || running;
            return begun && !running;
        });
    }
    static wxArrayString Files(const wxString& dir, const wxString& pattern)
    {
        wxArrayString names;
        wxDir::GetAllFiles(dir, &names, pattern, wxDIR_FILES);
        names.Sort();
        return names;
    }
    // The centre of the box's pixels (brighter than the dark blue background), and their count.
    static double BoxCentreX(const wxImage& img, int* count)
    {
        double sx = 0;
        int n = 0;
        for (int y = 0; y < img.GetHeight(); ++y)
            for (int x = 0; x < img.GetWidth(); ++x)
                if (img.GetRed(x, y) > 40 && img.GetGreen(x, y) > 40) sx += x, ++n;
        *count = n;
        return n ? sx / n : -1;
    }
    // The box moves from x -3 to 3 over the scene, one linear key at each end.
    void KeyTheBoxAcross()
    {
        mpMain->SetParameterConfCommand("Box::Position::x", "TimeDepend=", true, false);
        Parameter_cls* x = mpScene->GetPCFromName("Box")->GetPCParamGroup("Position", "")->GetPCParameter("x");
        x->SetValueAtCommand(0.0, -3.0, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
        x->SetValueAtCommand(1.0, 3.0, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
        Flush();
    }
    // Every step from the first to the last has its frame under the output's name for it, and
    // the box moves on from each to the next: written in order, each at its own step.
    void ExpectEveryFrameInOrder(const wxArrayString& saved, int firstStep, int lastStep)
    {
        ASSERT_EQ((int)saved.size(), lastStep - firstStep + 1);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        double last = -1;
        for (int s = firstStep; s <= lastStep; ++s) {
            const wxString name = saved[(size_t)(s - firstStep)];
            EXPECT_EQ(name, ClassProvider_cls::GetPCImageOutput()->GetModifiedStr(s, 0));
            const wxImage img(name, wxBITMAP_TYPE_PNG);
            ASSERT_TRUE(img.IsOk()) << name;
            int n = 0;
            const double x = BoxCentreX(img, &n);
            EXPECT_GT(n, 100) << name;
            EXPECT_GT(x, last) << name << ": the box stands beyond where the step before left it";
            last = x;
        }
    }

    TimeCtrl_cls* mpTime = nullptr;
    SceneObjCtrl_cls* mpScene = nullptr;
    wxUIActionSimulator mSim;
};
