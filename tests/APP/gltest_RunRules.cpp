// Recordings in the program's window (its default layout and size), started with one click and
// then left to the program's own event loop: a repaint that only shows the last picture again
// (an expose) records nothing.
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <functional>

#include "APP/RenderWindowFixture.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"

namespace {

// The centre of the box's pixels (brighter than the dark blue background), and their count.
double BrightCentreX(const wxImage& img, int* count)
{
    double sx = 0;
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetRed(x, y) > 40 && img.GetGreen(x, y) > 40) sx += x, ++n;
    *count = n;
    return n ? sx / n : -1;
}

class RunRules : public RenderWindowFixture {
protected:
    void SetUp() override
    {
        RenderWindowFixture::SetUp();
        if (HasFatalFailure()) return;
        mpTime = ClassProvider_cls::GetPCTimeCtrl();
        mpScene = ClassProvider_cls::GetPCSceneObjCtrl();
    }
    // A click on the button whose release the program takes in its own loop, nothing after it.
    void ClickAndLeave(wxWindow* button)
    {
        for (wxWindow* p = button; p; p = p->GetParent())
            if (p == mpProperty) wtest::Reveal(mpProperty, button);
        wtest::Pump(450);
        mMouse.MoveTo(button, wxPoint(button->GetClientSize().x / 2, button->GetClientSize().y / 2), 150);
        mMouse.Down();
        mSim.MouseUp();
    }
    // The program's own event loop until done() holds at one of its idle events; false at the
    // hang guard, which is far above what a run takes on two busy cores.
    bool RunProgram(const std::function<bool()>& done)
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
        guard.StartOnce(800 * 1000);
        loop.Run();
        guard.Stop();
        wxTheApp->Unbind(wxEVT_IDLE, onIdle);
        return finished;
    }
    bool RunUntilTheRunEnds(bool exporting)
    {
        bool begun = false;
        return RunProgram([&] {
            const bool running = exporting ? mpTime->mbExporting : mpTime->mbRecording;
            begun = begun || running;
            return begun && !running;
        });
    }
    wxArrayString FilesIn(const wxString& dir, const wxString& pattern)
    {
        wxArrayString names;
        wxDir::GetAllFiles(dir, &names, pattern, wxDIR_FILES);
        names.Sort();
        return names;
    }

    TimeCtrl_cls* mpTime = nullptr;
    SceneObjCtrl_cls* mpScene = nullptr;
    wxUIActionSimulator mSim;
};

}  // namespace

// "Render Anim" over frames 0 - 10 while the view is repainted at every idle event, as under a
// window dragged across it. The view shows frame 10 when the button is pressed; the first
// repaints come before the view has drawn frame 0. Each step's file still holds its own
// rendering: the box moves on from every frame to the next, the first one included.
TEST_F(RunRules, RepaintsDuringARecordingRecordNothing)
{
    Click(mpView->mpCBtnDispGrid);  // the box alone on the background
    mpMain->SetParameterConfCommand("Box::Position::x", "TimeDepend=", true, false);
    Parameter_cls* x = mpScene->GetPCFromName("Box")->GetPCParamGroup("Position", "")->GetPCParameter("x");
    x->SetValueAtCommand(0.0, -3.0, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
    x->SetValueAtCommand(1.0, 3.0, "SceneObjCtrl::Obj::Box::Position::x", 1, 1.0);
    mpTime->mCWAMax.SetBodyFromData(10LL);
    mpTime->mCFrameCurrent.SetBodyFromData(10LL);
    Flush();
    Paint();

    GLCanvas_cls* canvas = mpView->mpCGLCanvas;
    int paints = 0, exposesBeforeTheStep = 0;
    canvas->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
        ++paints;
        e.Skip();
    });
    // Before the frame's own idle event: the toolkit's repaint of the view comes first.
    auto expose = [&](wxIdleEvent& e) {
        e.Skip();
        if (!mpTime->mbRecording || canvas->mbPainting || canvas->mbRequestRedraw) return;
        const bool stepWaits = !mpTime->mbRecordViewReady;
        const int before = paints;
        canvas->Refresh(false);
        canvas->Update();
        if (paints > before && stepWaits) ++exposesBeforeTheStep;
    };
    wxTheApp->Bind(wxEVT_IDLE, expose);
    ShowPage(PROPERTY_PAGE_RENDER);
    PropertyRender_cls* page = mpProperty->mpCRender;
    ClickAndLeave(page->mpCButtonPanel->mVCInputItem[(size_t)page->miRowAnim].mpCWindow);
    const bool ended = RunUntilTheRunEnds(false);
    wxTheApp->Unbind(wxEVT_IDLE, expose);
    ASSERT_TRUE(ended) << "the recording stalled at frame " << mpTime->GetFrameCurrent();
    ClassProvider_cls::GetPCImageIO()->WaitAll();
    EXPECT_GT(exposesBeforeTheStep, 0) << "no repaint came while a step waited for its drawing";

    const wxArrayString saved = FilesIn(OutputDir(), "*.png");
    ASSERT_EQ(saved.size(), 21u);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    double last = -1;
    for (int s = 0; s <= 20; ++s) {
        const wxString& name = saved[(size_t)s];
        EXPECT_EQ(name, ClassProvider_cls::GetPCImageOutput()->GetModifiedStr(s, 0));
        const wxImage img(name, wxBITMAP_TYPE_PNG);
        ASSERT_TRUE(img.IsOk()) << name;
        int n = 0;
        const double at = BrightCentreX(img, &n);
        EXPECT_GT(n, 100) << name;
        EXPECT_GT(at, last) << name << ": the box stands beyond where the step before left it";
        last = at;
    }
}
