// Recordings, exports and playback left alone, as a person leaves a long render: started with
// one click in the program's window (its default layout and size, the render page at its
// defaults), then given nothing at all: no pointer, no key, no timer tick and no yield of the
// test's own, only the program's event loop. Each must run to its end, every step written once
// and in order. A one-shot timer far beyond the run's length ends a run that stalls; it fires
// once, so it cannot keep a stalled run going.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <functional>
#include <string>
#include <vector>

#include "APP/RenderWindowFixture.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "TIMELINE/clsPlayCtrl.h"
#include "TIMELINE/clsTimeline.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"
#include "WIDGETCTRL/PANEL/clsPanelFactory.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "support/LogCapture.h"

namespace {

// Counts the modal dialogs that run: none may open during a run.
class ModalCount : public wxModalDialogHook {
public:
    ModalCount() { Register(); }
    ~ModalCount() override { Unregister(); }
    int mnOpened = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++mnOpened;
        // Not shown, answered at once: a fault fails the test instead of hanging it.
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// The centre of the box's pixels (brighter than the dark blue background), and their count.
double BoxCentreX(const wxImage& img, int* count)
{
    double sx = 0;
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (img.GetRed(x, y) > 40 && img.GetGreen(x, y) > 40) sx += x, ++n;
    *count = n;
    return n ? sx / n : -1;
}

using simtest::DF3;

class UnattendedRuns : public RenderWindowFixture {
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
    wxArrayString Files(const wxString& dir, const wxString& pattern)
    {
        wxArrayString names;
        wxDir::GetAllFiles(dir, &names, pattern, wxDIR_FILES);
        names.Sort();
        return names;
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
    // "Render Anim" pressed and left alone; the frames saved, by name.
    wxArrayString RecordUnattended()
    {
        ShowPage(PROPERTY_PAGE_RENDER);
        PropertyRender_cls* page = mpProperty->mpCRender;
        for (const wxString& f : Files(OutputDir(), "*.png")) wxRemoveFile(f);
        PressAndLeave(page->mpCButtonPanel->mVCInputItem[(size_t)page->miRowAnim].mpCWindow);
        EXPECT_TRUE(RunUntilTheRunEnds(false)) << "the recording stalled at frame " << mpTime->GetFrameCurrent();
        ClassProvider_cls::GetPCImageIO()->WaitAll();
        return Files(OutputDir(), "*.png");
    }
    // Every step from the first to the working area's end (two a frame, the last frame once)
    // has its frame under the output's name for it, and the box moves on from each to the
    // next: written in order, each at its own step.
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
    // The recordings below start at frame 90 of the working area 0 - 100 ("Render From Start
    // Frame" off): 21 frames, each half a per cent of the area, as in a long recording.
    void RecordFromFrame90()
    {
        ClassProvider_cls::GetPCImageOutput()->mCRenderFromIn.SetBodyFromData(0LL);
        mpTime->mCFrameCurrent.SetBodyFromData(90LL);
        mpTime->mCSubFrameCurrent.SetBodyFromData(0LL);
        Flush();
    }

    TimeCtrl_cls* mpTime = nullptr;
    SceneObjCtrl_cls* mpScene = nullptr;
    wxUIActionSimulator mSim;
};

}  // namespace

// The render page's defaults: the working area 0 - 100 in two steps a frame, 201 frames.
TEST_F(UnattendedRuns, RenderAnimRecordsEveryFrameOfTheWorkingAreaWithNoInput)
{
    Click(mpView->mpCBtnDispGrid);  // the box alone on the background
    KeyTheBoxAcross();
    ASSERT_EQ(mpTime->mCWAMax.GetBodyINT(), 100);
    ModalCount modal;
    const wxArrayString saved = RecordUnattended();
    ExpectEveryFrameInOrder(saved, 0, 200);
    if (!saved.empty()) Keep(wxImage(saved.Last(), wxBITMAP_TYPE_PNG), "unattended_last_frame");
    EXPECT_EQ(modal.mnOpened, 0);
    EXPECT_EQ(mpTime->GetFrameCurrent(), 100);
}

// Motion blur, ensemble samples and the two eyes written separately: each frame is several
// renderings, or several files, and the run still goes on by itself.
TEST_F(UnattendedRuns, BlurEnsembleAndStereoRecordingsRunToTheirEndWithNoInput)
{
    Click(mpView->mpCBtnDispGrid);
    KeyTheBoxAcross();
    MotionBlurCtrl_cls* blur = ClassProvider_cls::GetPCBlurCtrl();
    EnsembleCtrl_cls* ensemble = ClassProvider_cls::GetPCEnsembleCtrl();
    blur->mCUseMotionBlur.SetBodyFromData(1LL);
    RecordFromFrame90();
    ExpectEveryFrameInOrder(RecordUnattended(), 180, 200);
    blur->mCUseMotionBlur.SetBodyFromData(0LL);

    ensemble->mCUseEnsemble.SetBodyFromData(1LL);
    RecordFromFrame90();
    ExpectEveryFrameInOrder(RecordUnattended(), 180, 200);
    ensemble->mCUseEnsemble.SetBodyFromData(0LL);

    Camera_cls* camera = dynamic_cast<Camera_cls*>(mpScene->GetPCFromName("Camera"));
    ASSERT_NE(camera, nullptr);
    camera->mpCStereoProp->mCStereoType.SetBodyFromData(1LL);  // off axis
    camera->mpCStereoProp->mCEyeType.SetBodyFromData(6LL);     // side by side
    mpView->mCFollow.SetBodyFromData(1LL);
    ClassProvider_cls::GetPCImageOutput()->mCStereoOutput.SetBodyFromData(1LL);  // separately
    RecordFromFrame90();
    const wxArrayString saved = RecordUnattended();
    wxArrayString expected;
    for (int s = 180; s <= 200; ++s)
        for (int eye : {1, 2}) expected.Add(ClassProvider_cls::GetPCImageOutput()->GetModifiedStr(s, eye));
    expected.Sort();
    EXPECT_EQ(saved, expected);
}

// Plain playback started with the play strip's button and left alone plays to the working
// area's end.
TEST_F(UnattendedRuns, PlaybackPlaysToTheEndWithNoInput)
{
    mpTime->mCWAMax.SetBodyFromData(50LL);
    Timeline_cls* timeline = PanelOfType<Timeline_cls>(_PANEL_TIMELINE);
    ASSERT_NE(timeline, nullptr);
    PressAndLeave(timeline->mpCPlayCtrl->mpCPlayFWD1);
    bool begun = false;
    EXPECT_TRUE(RunUnattended([&] {
        begun = begun || mpTime->mnPlayDirection != 0;
        return begun && mpTime->mnPlayDirection == 0;
    }));
    EXPECT_EQ(mpTime->GetFrameCurrent(), 50);
}

// A volume box exported as DF3 files from the object page's "Export", with a second 3D view in
// the timeline's place, so that every step is drawn twice: each step is written once, holding
// its own frame's data, with nothing sent after the click. A second run into a folder holding
// the file of its step 30 stops there and says so in the log and the status bar, without a box;
// the files before it are whole and the window goes on answering. An image sequence named
// ".df3" is refused before it starts.
TEST_F(UnattendedRuns, ExportWritesEveryStepOnceWithNoInputAndStopsAtAFileItFinds)
{
    hvtest::TempDir data, out, out2;
    for (int f = 0; f <= 20; ++f) data.Write(wxString::Format("v_%04d.df3", f).ToStdString(), DF3(4, 4, 4, (char)(f + 1)));
    mpScene->AppendSceneObjCommand("VolumeBox", "Vol");
    auto* box = static_cast<VolumeBox_cls*>(mpScene->GetPCFromName("Vol"));
    ASSERT_NE(box, nullptr);
    box->mCPath.SetBodyFromData(wxString::FromUTF8(data.File("v_0000.df3").c_str()));
    box->mCPathExporter.SetBodyFromData(wxString::FromUTF8(out.File("vol_0000.df3").c_str()));
    mpTime->mCWAMax.SetBodyFromData(20LL);
    SplittableWindow_cls* timeline = apptest::LeafOfType(mpFrame->mpCSplittableWindow, _PANEL_TIMELINE);
    ASSERT_NE(timeline, nullptr);
    timeline->ChangePanelType(_PANEL_VIEW3D);
    Flush();
    ASSERT_EQ(apptest::LeafOfType(mpFrame->mpCSplittableWindow, _PANEL_TIMELINE), nullptr);
    ASSERT_EQ(timeline->GetPCPanel()->mPanelType, _PANEL_VIEW3D) << "two 3D views";
    Pick("Vol");
    ShowPage(PROPERTY_PAGE_OBJECT);
    wxWindow* exportButton = FindEnabledControl(mpProperty->mpCObject, ID_BTN_VOLUME_EXPORT);
    ASSERT_NE(exportButton, nullptr);

    hvtest::LogCapture log;
    ModalCount modal;
    PressAndLeave(exportButton);
    ASSERT_TRUE(RunUntilTheRunEnds(true)) << "the export stalled at frame " << mpTime->GetFrameCurrent();
    const wxArrayString written = Files(wxString::FromUTF8(out.Path().c_str()), "*");
    ASSERT_EQ(written.size(), 40u) << "steps 0 to 39 of frames 0 to 20";
    for (int s = 0; s < 40; ++s) {
        const std::string name = wxString::Format("vol_%04d.df3", s).ToStdString();
        EXPECT_EQ(hvtest::ReadFileBytes(out.File(name)), DF3(4, 4, 4, (char)(s / 2 + 1))) << name;
    }
    EXPECT_TRUE(mpTime->mstrRunStopped.empty()) << mpTime->mstrRunStopped;
    EXPECT_FALSE(box->mbExporting);

    // Into a folder that holds the file of step 30.
    out2.Write("vol_0030.df3", "keep");
    box->mCPathExporter.SetBodyFromData(wxString::FromUTF8(out2.File("vol_0000.df3").c_str()));
    Flush();
    PressAndLeave(exportButton);
    ASSERT_TRUE(RunUntilTheRunEnds(true)) << "the export stalled at frame " << mpTime->GetFrameCurrent();
    EXPECT_EQ(mpTime->GetFrameCurrent(), 15);
    EXPECT_EQ(mpTime->GetSubFrameCurrent(), 0);
    EXPECT_EQ(hvtest::ReadFileBytes(out2.File("vol_0030.df3")), "keep");
    EXPECT_EQ(Files(wxString::FromUTF8(out2.Path().c_str()), "*").size(), 31u);
    for (int s = 0; s < 30; ++s) {
        const std::string name = wxString::Format("vol_%04d.df3", s).ToStdString();
        EXPECT_EQ(hvtest::ReadFileBytes(out2.File(name)), DF3(4, 4, 4, (char)(s / 2 + 1))) << name;
    }
    // Told once the drawing is over, at the idle event that ended the run: in the log and in
    // the status bar, no box.
    EXPECT_TRUE(log.All().Contains("The export stopped at step 30 (frame 15, sub-frame 0)")) << log.All();
    EXPECT_TRUE(log.All().Contains("A file with same name exists.")) << log.All();
    EXPECT_EQ(modal.mnOpened, 0);
    EXPECT_TRUE(mpFrame->GetStatusBar()->GetStatusText(4).Contains("step 30")) << mpFrame->GetStatusBar()->GetStatusText(4);
    apptest::SaveAppShot(mpFrame->GetStatusBar(), "export_stopped_status");
    // The window answers: a queued call runs, a click on the page is taken.
    bool answered = false;
    mpFrame->CallAfter([&] { answered = true; });
    EXPECT_TRUE(RunUnattended([&] { return answered; }));
    ShowPage(PROPERTY_PAGE_RENDER);
    EXPECT_EQ(mpProperty->GetPageIndex(), PROPERTY_PAGE_RENDER);

    // An image sequence cannot be named ".df3": refused at the button, nothing starts.
    ShowPage(PROPERTY_PAGE_OBJECT);
    box->mCExportFileType.SetBodyFromData(1LL);
    box->mCPathExporter.SetBodyFromData(wxString::FromUTF8(out.File("slices_0000.df3").c_str()));
    Flush();
    log.mMessages.clear();
    Click(FindEnabledControl(mpProperty->mpCObject, ID_BTN_VOLUME_EXPORT));
    EXPECT_FALSE(mpTime->mbExporting);
    EXPECT_FALSE(box->mbExporting);
    EXPECT_TRUE(log.All().Contains("The export is refused")) << log.All();
    EXPECT_EQ(Files(wxString::FromUTF8(out.Path().c_str()), "slices*").size(), 0u);
    EXPECT_EQ(modal.mnOpened, 0);
}
