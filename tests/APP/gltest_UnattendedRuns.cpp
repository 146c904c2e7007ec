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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "APP/UnattendedRunFixture.h"
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "TIMELINE/clsPlayCtrl.h"
#include "TIMELINE/clsTimeline.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "WIDGETCTRL/DATAPANEL/clsIsosurfacePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsParticlePanel.h"
#include "WIDGETCTRL/DATAPANEL/clsVolumeBoxPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/PANEL/clsPanelFactory.h"
#include "WIDGETCTRL/WX/clsSplittableWindow.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "support/FailingRead.h"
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

using simtest::DF3;

class UnattendedRuns : public UnattendedRunFixture {
protected:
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
    // The recordings below start at frame 90 of the working area 0 - 100 ("Render From Start
    // Frame" off): 21 frames, each half a per cent of the area, as in a long recording.
    void RecordFromFrame90()
    {
        ClassProvider_cls::GetPCImageOutput()->mCRenderFromIn.SetBodyFromData(0LL);
        mpTime->mCFrameCurrent.SetBodyFromData(90LL);
        mpTime->mCSubFrameCurrent.SetBodyFromData(0LL);
        Flush();
    }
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


// ---------------------------------------------------------------------------------------------
// Exports whose every step must hold that step's data: multi-frame volumes and particles whose
// frames all differ, over a working area that runs past the last file (the last frame then
// stands for several steps), two steps a frame.

namespace {

const int kVoxels = 16;    // voxels along each axis of the export table's volume
const int kFiles = 6;      // frames of data; the working area's frames 6 to 9 show the last
const int kWAMax = 10;     // steps 0 to 19
const int kParticles = 50;

// n^3 8-bit voxels of a ball: 255 at the centre falling to 0 at the radius (of the half edge).
std::string BallVoxels(int n, double radius)
{
    std::string out;
    out.reserve((size_t)n * n * n);
    for (int z = 0; z < n; z++)
        for (int y = 0; y < n; y++)
            for (int x = 0; x < n; x++) {
                const double p[3] = {(x + 0.5) / n * 2 - 1, (y + 0.5) / n * 2 - 1, (z + 0.5) / n * 2 - 1};
                const double d = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                out += (char)(unsigned char)std::lround(std::max(0.0, 1 - d / radius) * 255);
            }
    return out;
}

// The six bytes of sizes that open a DF3 file of n^3 voxels.
std::string DF3Header(int n) { return DF3(n, n, n, 0).substr(0, 6); }

// Each frame's ball is larger than the one before. Its values are odd in odd frames and even in
// even ones, so that a blend half way between two frames lies half way between two whole values
// and comes out the same whether the factor is a hair above or below one half.
std::string FrameVoxels(int n, int frame)
{
    std::string out = BallVoxels(n, 0.45 + 0.07 * frame);
    for (char& v : out) v = (char)(((unsigned char)v & 0xFE) | (frame & 1));
    return out;
}

// Particle i of frame f stands at (i + 10 f, f, 2): every frame's positions differ.
float ParticleX(int i, double frame) { return (float)(i + 10.0 * frame); }
std::string ParticleFrame(int frame)
{
    std::string out;
    auto put = [&out](const void* p, size_t size) { out.append((const char*)p, size); };
    const int count = kParticles;
    const float time = (float)frame;
    put(&count, 4);
    put(&time, 4);
    for (int i = 0; i < kParticles; i++) {
        const float xyz[3] = {ParticleX(i, frame), (float)frame, 2.0f};
        const int type = i % 5;
        const float size = 0.5f;
        put(xyz, 12);
        put(&type, 4);
        put(&size, 4);
    }
    return out;
}

// The OBJ text of the surface at the level of these voxels, built directly from them.
std::string SurfaceOf(const std::string& voxels, int n, float level)
{
    VolumeFoRender_cls volume;
    volume.mNumX = volume.mNumY = volume.mNumZ = n;
    volume.mpData_uchar = new unsigned char[voxels.size()];
    std::memcpy(volume.mpData_uchar, voxels.data(), voxels.size());
    MarchingCube_cls mc;
    mc.ConstructVertices(&volume, level, false);
    std::string text;
    mc.WriteObj([&text](const char* data, size_t size) {
        text.append(data, size);
        return true;
    });
    return text;
}

// The xyz block (first in the export's column layout) of a particle file, sorted by x.
std::vector<std::array<float, 3>> SortedPositions(const std::string& bytes, int n)
{
    std::vector<std::array<float, 3>> out((size_t)n);
    if (bytes.size() < (size_t)n * 12) return {};
    std::memcpy(out.data(), bytes.data(), (size_t)n * 12);
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

class ExportedSteps : public UnattendedRuns {
protected:
    void SetUp() override
    {
        UnattendedRuns::SetUp();
        if (HasFatalFailure()) return;
        mpTime->mCWAMax.SetBodyFromData((long long)kWAMax);
    }
    // A volume box of numbered DF3 files (frames as FrameVoxels) and an isosurface linked to it.
    void AddVolumeAndIsosurface(int n, int files = kFiles)
    {
        for (int f = 0; f < files; ++f)
            mData.Write(wxString::Format("v_%04d.df3", f).ToStdString(), DF3Header(n) + FrameVoxels(n, f));
        mpScene->AppendSceneObjCommand("VolumeBox", "Vol");
        mpScene->AppendSceneObjCommand("Isosurface", "Iso");
        mpBox = static_cast<VolumeBox_cls*>(mpScene->GetPCFromName("Vol"));
        mpIso = static_cast<Isosurface_cls*>(mpScene->GetPCFromName("Iso"));
        ASSERT_TRUE(mpBox && mpIso);
        mpBox->mCPath.SetBodyFromData(wxString::FromUTF8(mData.File("v_0000.df3").c_str()));
        mpIso->mCVolumeLink.SetBodyFromData("Vol");
        mnVoxels = n;
        Flush();
    }
    void AddParticles()
    {
        for (int f = 0; f < kFiles; ++f) mData.Write(wxString::Format("p_%04d.bin", f).ToStdString(), ParticleFrame(f));
        mpScene->AppendSceneObjCommand("Particle", "Dust");
        mpParticle = static_cast<Particle_cls*>(mpScene->GetPCFromName("Dust"));
        ASSERT_NE(mpParticle, nullptr);
        mpParticle->mCPath.SetBodyFromData(wxString::FromUTF8(mData.File("p_0000.bin").c_str()));
        Flush();
    }
    // The frame, the frame after it and the blend factor the data viewers use at a step.
    struct StepTime {
        int frame = 0;
        int next = 0;
        double factor = 0.0;
    };
    StepTime TimeOfStep(int step)
    {
        mpTime->mCFrameCurrent.SetBodyFromData((long long)(step / 2));
        mpTime->mCSubFrameCurrent.SetBodyFromData((long long)(step % 2));
        StepTime t;
        int sub = 0;
        t.factor = mpTime->GetFrameFromNT(mpTime->GetCurrentNT(true), t.frame, sub);
        if (!(t.factor >= 1e-8)) t.factor = 0.0;
        t.next = std::min(t.frame + 1, kFiles - 1);
        t.frame = std::min(t.frame, kFiles - 1);
        return t;
    }
    // The voxels a volume box shows at a step: its frame, blended with the next one.
    std::string StepVoxels(int step)
    {
        const auto [frame, next, factor] = TimeOfStep(step);
        std::string a = FrameVoxels(mnVoxels, frame);
        if (factor == 0.0) return a;
        const std::string b = FrameVoxels(mnVoxels, next);
        for (size_t i = 0; i < a.size(); ++i)
            a[i] = (char)(unsigned char)((unsigned char)a[i] * (1.0 - factor) + (unsigned char)b[i] * factor);
        return a;
    }
    // The isosurface's threshold at a step.
    float StepLevel(int step)
    {
        TimeOfStep(step);
        return mpIso->GetLevel();
    }
    // Picks the object, presses the export button of its page and leaves the run alone to its
    // end; the files written, by name.
    wxArrayString ExportUnattended(const wxString& object, int button, const hvtest::TempDir& out)
    {
        Pick(object);
        ShowPage(PROPERTY_PAGE_OBJECT);
        wxWindow* exportButton = FindEnabledControl(mpProperty->mpCObject, button);
        EXPECT_NE(exportButton, nullptr) << object;
        if (!exportButton) return {};
        PressAndLeave(exportButton);
        EXPECT_TRUE(RunUntilTheRunEnds(true)) << object << ": the export stalled at frame "
                                              << mpTime->GetFrameCurrent();
        ClassProvider_cls::GetPCImageIO()->WaitAll();
        return Files(wxString::FromUTF8(out.Path().c_str()), "*");
    }
    // The names of a pattern's files for steps 0 to 2 * kWAMax - 1, in order.
    static wxArrayString StepNames(const hvtest::TempDir& out, const char* pattern)
    {
        wxArrayString names;
        for (int s = 0; s < 2 * kWAMax; ++s)
            names.Add(wxString::FromUTF8(out.File(wxString::Format(pattern, s).ToStdString()).c_str()));
        return names;
    }

    hvtest::TempDir mData;
    VolumeBox_cls* mpBox = nullptr;
    Isosurface_cls* mpIso = nullptr;
    Particle_cls* mpParticle = nullptr;
    int mnVoxels = 0;
};

// The isosurface's export alone, its box hidden (the isosurface is all that prepares it) and
// read ahead in the background by the program's idle loop, the threshold typed into its row just
// before "Export" is pressed: every step's file holds the triangles of that step's voxels at that
// level, as built directly from them.
TEST_F(ExportedSteps, IsosurfaceExportWritesEachStepsSurfaceAfterAThresholdJustTyped)
{
    AddVolumeAndIsosurface(32);
    hvtest::TempDir out;
    mpIso->mCPathExporter.SetBodyFromData(wxString::FromUTF8(out.File("s_0000.obj").c_str()));
    mpBox->mCVisible.SetBodyFromData(0LL);
    mpTime->mCFrameCurrent.SetBodyFromData(3LL);
    Flush();
    Pick("Iso");
    ShowPage(PROPERTY_PAGE_OBJECT);
    Paint();  // the surface at the old level, at frame 3
    MultiInputPanel_cls* panel = mpProperty->mpCObject->mpCMNumPain->GetPCMNum("Iso");
    ASSERT_NE(panel, nullptr);
    auto* field = dynamic_cast<wxTextCtrl*>(panel->mVCInputItem[(size_t)mpIso->mRowThreshold].mpCWindow);
    ASSERT_NE(field, nullptr);
    wtest::Reveal(mpProperty, field);
    mMouse.TypeInto(field, "0.35");
    hvtest::LogCapture log;
    const wxArrayString written = ExportUnattended("Iso", ID_BTN_ISOSURFACE_EXPORT, out);
    EXPECT_TRUE(mpTime->mstrRunStopped.empty()) << mpTime->mstrRunStopped;
    ASSERT_EQ(written, StepNames(out, "s_%04d.obj"));
    for (int s = 0; s < 2 * kWAMax; ++s) {
        ASSERT_FLOAT_EQ(StepLevel(s), 0.35f) << "step " << s;
        const std::string expected = SurfaceOf(StepVoxels(s), 32, 0.35f);
        const std::string text = hvtest::ReadFileBytes(written[(size_t)s].ToStdString());
        EXPECT_NE(expected.find("\nf "), std::string::npos) << "step " << s;
        EXPECT_TRUE(text == expected) << written[(size_t)s] << ": " << text.size() << " bytes, the step's surface "
                                      << expected.size();
    }
    EXPECT_FALSE(log.All().Contains("is empty")) << log.All();
}

// Every exporter that writes during an export run, each pressed and left alone over the same
// steps, the volume box shown beside its isosurface: each step has its file (or its slices),
// none empty, each holding the data of its own step.
TEST_F(ExportedSteps, EveryExporterWritesEveryStepsOwnData)
{
    AddVolumeAndIsosurface(kVoxels);
    AddParticles();
    const int n = kVoxels;
    struct Row {
        const char* name;
        const char* object;
        int button;
        const char* path;     // the export path set
        const char* pattern;  // of each step's file (of the first of its slices)
        std::function<void(const wxString& path)> set;
        // Compares the step's file (its first slice) with the step's data.
        std::function<void(int step, const wxString& file)> check;
    };
    auto slice = [](int step, int z) { return wxString::Format("img_%04d_%04d.png", step, z); };
    const std::vector<Row> rows = {
        {"particles, snap data", "Dust", ID_BTN_PARTICLE_EXPORT, "ps_0000.bin", "ps_%04d.bin",
         [&](const wxString& path) {
             mpParticle->mCExportType.SetBodyFromData(0LL);
             mpParticle->mCPathExporter.SetBodyFromData(path);
         },
         [&](int step, const wxString& file) {
             const int frame = TimeOfStep(step).frame;
             const std::string bytes = hvtest::ReadFileBytes(file.ToStdString());
             EXPECT_EQ(bytes.size(), (size_t)kParticles * 20) << file;
             const auto at = SortedPositions(bytes, kParticles);
             ASSERT_EQ(at.size(), (size_t)kParticles) << file;
             for (int i = 0; i < kParticles; ++i)
                 EXPECT_EQ(at[(size_t)i], (std::array<float, 3>{ParticleX(i, frame), (float)frame, 2.0f}))
                     << file << " #" << i;
         }},
        {"particles, interpolated data", "Dust", ID_BTN_PARTICLE_EXPORT, "pi_0000.bin", "pi_%04d.bin",
         [&](const wxString& path) {
             mpParticle->mCExportType.SetBodyFromData(1LL);
             mpParticle->mCPathExporter.SetBodyFromData(path);
         },
         [&](int step, const wxString& file) {
             const auto [frame, next, factor] = TimeOfStep(step);
             const double at = frame + factor * (next - frame);
             const std::string bytes = hvtest::ReadFileBytes(file.ToStdString());
             const auto xyz = SortedPositions(bytes, kParticles);
             ASSERT_EQ(xyz.size(), (size_t)kParticles) << file;
             for (int i = 0; i < kParticles; ++i) {
                 EXPECT_NEAR(xyz[(size_t)i][0], ParticleX(i, at), 1e-3) << file << " #" << i;
                 EXPECT_NEAR(xyz[(size_t)i][1], at, 1e-3) << file << " #" << i;
             }
         }},
        {"volume, DF3 of the snapshot", "Vol", ID_BTN_VOLUME_EXPORT, "vs_0000.df3", "vs_%04d.df3",
         [&](const wxString& path) {
             mpBox->mCExportType.SetBodyFromData(0LL);
             mpBox->mCExportFileType.SetBodyFromData(0LL);
             mpBox->mCPathExporter.SetBodyFromData(path);
         },
         [&](int step, const wxString& file) {
             const int frame = TimeOfStep(step).frame;
             EXPECT_TRUE(hvtest::ReadFileBytes(file.ToStdString()) == DF3Header(n) + FrameVoxels(n, frame)) << file;
         }},
        {"volume, DF3 of the render buffer", "Vol", ID_BTN_VOLUME_EXPORT, "vi_0000.df3", "vi_%04d.df3",
         [&](const wxString& path) {
             mpBox->mCExportType.SetBodyFromData(1LL);
             mpBox->mCExportFileType.SetBodyFromData(0LL);
             mpBox->mCPathExporter.SetBodyFromData(path);
         },
         [&](int step, const wxString& file) {
             EXPECT_TRUE(hvtest::ReadFileBytes(file.ToStdString()) == DF3Header(n) + StepVoxels(step)) << file;
         }},
        {"volume, image sequence", "Vol", ID_BTN_VOLUME_EXPORT, "img_0000.png", "img_%04d_0000.png",
         [&](const wxString& path) {
             mpBox->mCExportType.SetBodyFromData(0LL);
             mpBox->mCExportFileType.SetBodyFromData(1LL);
             mpBox->mCPathExporter.SetBodyFromData(path);
         },
         [&](int step, const wxString& file) {
             const int frame = TimeOfStep(step).frame;
             const std::string voxels = FrameVoxels(n, frame);
             const wxString folder = wxFileName(file).GetPath();
             int wrong = 0;
             for (int z = 0; z < n; ++z) {
                 const wxImage img(folder + "/" + slice(step, z), wxBITMAP_TYPE_PNG);
                 ASSERT_TRUE(img.IsOk()) << slice(step, z);
                 ASSERT_EQ(img.GetWidth(), n);
                 for (int y = 0; y < n; ++y)
                     for (int x = 0; x < n; ++x)
                         wrong += img.GetRed(x, n - 1 - y) != (unsigned char)voxels[(size_t)((z * n + y) * n + x)];
             }
             EXPECT_EQ(wrong, 0) << "step " << step;
         }},
        {"isosurface, OBJ", "Iso", ID_BTN_ISOSURFACE_EXPORT, "iso_0000.obj", "iso_%04d.obj",
         [&](const wxString& path) { mpIso->mCPathExporter.SetBodyFromData(path); },
         [&](int step, const wxString& file) {
             EXPECT_TRUE(hvtest::ReadFileBytes(file.ToStdString()) == SurfaceOf(StepVoxels(step), n, 0.5f)) << file;
         }},
    };
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
    ModalCount modal;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        hvtest::TempDir out;
        row.set(wxString::FromUTF8(out.File(row.path).c_str()));
        Flush();
        const wxArrayString written = ExportUnattended(row.object, row.button, out);
        EXPECT_TRUE(mpTime->mstrRunStopped.empty()) << mpTime->mstrRunStopped;
        const bool slices = wxString(row.pattern).Contains("img_");
        EXPECT_EQ(written.size(), (size_t)(2 * kWAMax * (slices ? n : 1)));
        const wxArrayString steps = StepNames(out, row.pattern);
        for (int s = 0; s < 2 * kWAMax; ++s) {
            const wxString& file = steps[(size_t)s];
            ASSERT_TRUE(wxFileExists(file)) << file;
            EXPECT_GT(wxFileName::GetSize(file).GetValue(), 0u) << file;
            row.check(s, file);
        }
    }
    EXPECT_EQ(modal.mnOpened, 0);
}

// A step between two files needs both. The second missing when the box counts its files (the
// count steps over the gap) or failing half way through its read: the exports of the volume's
// render buffer and of the isosurface, each pressed and left alone, stop at the first step that
// blends with it, with the step, the file and the reason. Every step before it is written whole,
// none from half its data; no message box. The information page names the file at that step
// while the view goes on showing the frame it has.
TEST_F(ExportedSteps, ExportsStopAtAStepWhoseSecondFileCannotBeRead)
{
    const int n = kVoxels;
    AddVolumeAndIsosurface(n, 11);  // frames 0 to 10: the count reaches past a gap at 3
    const std::string third = mData.File("v_0003.df3");
    const std::string thirdBytes = hvtest::ReadFileBytes(third);
    ASSERT_TRUE(wxRemoveFile(wxString::FromUTF8(third.c_str())));
    mpBox->Reload();
    Flush();
    const wxString missing = wxString::FromUTF8(third.c_str());
    struct Export {
        const char* object;
        int button;
        const char* pattern;
        std::function<void(const wxString& path)> set;
        std::function<std::string(int step)> expected;
        const char* says;
    };
    const std::vector<Export> exports = {
        {"Vol", ID_BTN_VOLUME_EXPORT, "vi_%04d.df3",
         [&](const wxString& path) {
             mpBox->mCExportType.SetBodyFromData(1LL);
             mpBox->mCPathExporter.SetBodyFromData(path);
         },
         [&](int step) { return DF3Header(n) + StepVoxels(step); }, "The frame has no data to export: "},
        {"Iso", ID_BTN_ISOSURFACE_EXPORT, "iso_%04d.obj",
         [&](const wxString& path) { mpIso->mCPathExporter.SetBodyFromData(path); },
         [&](int step) { return SurfaceOf(StepVoxels(step), n, 0.5f); },
         "The volume box \"Vol\" holds no data for this step: "},
    };
    ModalCount modal;
    std::unique_ptr<hvtest::FailingRead> failing;
    for (const char* how : {"missing from the start", "its read failing"}) {
        SCOPED_TRACE(how);
        const bool fails = std::string(how) == "its read failing";
        if (fails) {
            // Back, whole on disk, but every read of it fails half way through the voxels.
            mData.Write("v_0003.df3", thirdBytes);
            failing = std::make_unique<hvtest::FailingRead>(third, 6 + (long long)n * n * n / 2);
            mpBox->Reload();
            Flush();
        }
        const wxString reason = fails ? "the file cannot be read: Input/output error" : "No such file or directory";
        for (const Export& e : exports) {
            SCOPED_TRACE(e.object);
            hvtest::TempDir out;
            e.set(wxString::FromUTF8(out.File(wxString::Format(e.pattern, 0).ToStdString()).c_str()));
            Flush();
            const wxArrayString written = ExportUnattended(e.object, e.button, out);
            // Step 5 is frame 2 blended half way with frame 3.
            EXPECT_TRUE(mpTime->mstrRunStopped.StartsWith("The export stopped at step 5 (frame 2, sub-frame 1)"))
                << mpTime->mstrRunStopped;
            EXPECT_TRUE(mpTime->mstrRunStopped.EndsWith(e.says + missing + ": " + reason)) << mpTime->mstrRunStopped;
            ASSERT_EQ(written.size(), 5u);
            for (int s = 0; s < 5; ++s) {
                EXPECT_EQ(written[(size_t)s], wxString::FromUTF8(out.File(wxString::Format(e.pattern, s).ToStdString()).c_str()));
                EXPECT_TRUE(hvtest::ReadFileBytes(written[(size_t)s].ToStdString()) == e.expected(s)) << written[(size_t)s];
            }
        }
        if (fails) {
            EXPECT_GT(failing->GetFailures(), 0);
        }
    }
    // At the step where the runs stopped the page names the file; the view shows frame 2 alone.
    Pick("Vol");
    ShowPage(PROPERTY_PAGE_INFO);
    TimeOfStep(5);  // the checks above moved the clock
    mpMain->UpdatePanels("VIEW3D::TIMELINE::PROPERTY_INFO");
    PropertyInfo_cls* info = mpProperty->mpCInfo;
    EXPECT_TRUE(RunUnattended([&] { return info->mStrInfo.Contains(missing + ": the file cannot be read"); }, 60))
        << info->mStrInfo;
    ASSERT_NE(mpBox->mpCCurrent->mpData_uchar, nullptr);
    EXPECT_EQ(std::string((const char*)mpBox->mpCCurrent->mpData_uchar, (size_t)n * n * n), FrameVoxels(n, 2));
    apptest::SaveAppShot(mpProperty, "export_blend_missing_info");
    EXPECT_EQ(modal.mnOpened, 0);
}
