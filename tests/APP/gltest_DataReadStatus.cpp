// Data read in the program's window after a path is typed or a frame stepped, and then no more
// input: the toolkit's own events alone must bring the status bar, the path rows' colour and the
// 3D view up to the data that were read. After the last key the tests handle the toolkit's
// events as the program's main loop does and send no idle event of their own (wxYield, and with
// it wtest::Pump, would send one each time). Screenshots go under the temporary folder
// (hv_app_shots/).
#include <gtest/gtest.h>
#include <dlfcn.h>
#include <png.h>
#include <wx/checkbox.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/ribbon/toolbar.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/thread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "APP/RenderWindowFixture.h"
#include "CORE/clsThreadCommon.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "MAINCANVAS/PROPERTY/clsProperty.h"
#include "MAINCANVAS/PROPERTY/clsPropertyInfo.h"
#include "MAINCANVAS/PROPERTY/clsPropertyObject.h"
#include "PREFERENCE/clsPreference.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/ParticleTestFiles.h"
#include "SIMDATA/SimDataTestUtil.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "SIMDATA/clsVolumeContainer.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "SIMDATA/clsVolumeSnap.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "clsRibbonUI.h"
#include "support/HookSwap.h"
#include "support/PngFixture.h"
#include "support/TestUtil.h"

namespace {

using Clock = std::chrono::steady_clock;

// Whether the toolkit's main loop has anything ready to handle: an event, an idle event asked
// for, a due timer. (The event loop's own Pending() drops the idle request it looks at.)
bool ToolkitHasWork()
{
    using PendingFn = int (*)(void*);
    static auto pending = (PendingFn)dlsym(RTLD_DEFAULT, "g_main_context_pending");
    return (pending && pending(nullptr)) || wxTheApp->HasPendingEvents();
}

// Handles the toolkit's events until `done` holds, until nothing at all has been ready for
// quietMs while no worker thread runs (then nothing more will: no event is pending, no idle event
// was asked for and no reader is left to post one), or for limitMs at most. However slow the
// machine, a read still going on never counts as quiet, and quiet is only concluded once the X
// server has answered a round trip with nothing more for the program: on a busy machine a
// dispatch can take longer than its own timeout, and a server slow to send what it made of the
// last input is not the program resting.
bool RunMainLoopUntil(const std::function<bool()>& done, int quietMs, int limitMs = hvtest::kHangGuardMs)
{
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const Clock::time_point start = Clock::now();
    Clock::time_point lastBusy = start;
    auto busy = [] { return !ThreadInstanceBase_cls::WaitUntilAllEnded(0) || ToolkitHasWork(); };
    while (!done()) {
        const Clock::time_point now = Clock::now();
        if (busy()) lastBusy = now;
        if (now - lastBusy > std::chrono::milliseconds(quietMs)) {
            wtest::SyncWithServer();
            if (!busy()) return false;
            lastBusy = now;
        }
        if (now - start > std::chrono::milliseconds(limitMs)) return false;
        if (loop.DispatchTimeout(20) > 0) lastBusy = Clock::now();
    }
    return true;
}

// Slices of a ball of full brightness in the middle of an empty box, 16-bit grey.
void WriteBallStack(const std::string& dir, int w, int h, int z)
{
    std::vector<unsigned short> px((size_t)w * h);
    for (int k = 0; k < z; ++k) {
        for (int i = 0; i < w * h; ++i) {
            const int x = i % w - w / 2, y = i / w - h / 2, d = (k - z / 2) * w / z;
            px[(size_t)i] = x * x + y * y + d * d < w * w / 9 ? 65535 : 0;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/ct_%04d.png", k);
        ASSERT_TRUE(pngfix::Write(dir + name, w, h, 16, PNG_COLOR_TYPE_GRAY, px));
    }
}

// How much more red than blue the picture is a little below left of its middle (the middle
// itself holds the selected object's axes), where the ball shows.
int RednessInside(const wxImage& img)
{
    int sum = 0;
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            const int x = img.GetWidth() / 2 - 25 + dx, y = img.GetHeight() / 2 + 25 + dy;
            sum += img.GetRed(x, y) - img.GetBlue(x, y);
        }
    return sum / 81;
}

int PixelsOf(const wxImage& img, const wxColour& c)
{
    int n = 0;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            n += wtest::PixelAt(img, x, y) == c;
    return n;
}

// The slices of frame 1 ("vol_001_….png") are held back in a background reader while the gate
// is shut, a minute at most; the reader says when it waits there. (The header is read on the
// GUI thread, from a slice too.)
std::atomic<bool> gsFrame1Gate{true};
std::atomic<bool> gsFrame1Held{false};
std::atomic<bool> gsFrame1HeldTooLong{false};
bool (*gsReadSliceAsBefore)(const wxString& path, SliceImage_cls& out) = nullptr;

bool ReadSliceHeldAtFrame1(const wxString& path, SliceImage_cls& out)
{
    if (path.Contains("vol_001_") && !wxThread::IsMain()) {
        const Clock::time_point start = Clock::now();
        while (!gsFrame1Gate.load()) {
            gsFrame1Held = true;
            if (Clock::now() - start > std::chrono::minutes(1)) {
                gsFrame1HeldTooLong = true;
                break;
            }
            wxMilliSleep(1);
        }
    }
    return gsReadSliceAsBefore && gsReadSliceAsBefore(path, out);
}

class DataReadStatus : public RenderWindowFixture {};

TEST_F(DataReadStatus, AStackTypedIntoThePathRowEndsWithTheTruthShownAndTheDataDrawn)
{
    GLCanvas_cls* canvas = mpView->mpCGLCanvas;
    // Paints of the view and idle events of the frame, counted as long as the windows live.
    auto paints = std::make_shared<int>(0), idles = std::make_shared<int>(0);
    canvas->Bind(wxEVT_PAINT, [paints](wxPaintEvent& e) {
        ++*paints;
        e.Skip();
    });
    mpFrame->Bind(wxEVT_IDLE, [idles](wxIdleEvent& e) {
        ++*idles;
        e.Skip();
    });
    // The default scene's box stands where the volume box comes and would hide it.
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    scene->GetPCFromName("Box")->mCVisible.SetBodyFromData(0LL);
    hvtest::TempDir dir;
    const int W = 256, H = 256, Z = 64;
    WriteBallStack(dir.Path(), W, H, Z);
    if (HasFatalFailure()) return;

    // A volume box from the ribbon: the property window shows it; its object page, "ZStack"
    // ticked. Until the path is typed the box shows its test volume.
    wxRibbonToolBar* tools = nullptr;
    for (RibbonPage_cls* page : mpFrame->mpCRibbonUI->mVpCPage)
        for (wxRibbonToolBar* bar : page->mVpCToolBar)
            if (bar->FindById(ID_RBN_VOLUMEBOX)) tools = bar;
    ASSERT_NE(tools, nullptr);
    const wxRect tool = tools->GetToolRect(ID_RBN_VOLUMEBOX);
    mMouse.Click(tools, wxPoint(tool.x + tool.width / 2, tool.y + tool.height / 2));
    VolumeBox_cls* box = nullptr;
    ASSERT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(30);
        box = static_cast<VolumeBox_cls*>(scene->GetPCFromName("VolumeBox"));
        return box != nullptr;
    }));
    wxTextCtrl* path = PathField(*box);
    ASSERT_NE(path, nullptr);
    MultiInputPanel_cls* panel = mpProperty->mpCObject->mpCMNumPain->GetPCMNum(box->GetStrName());
    auto* zStack = dynamic_cast<wxCheckBox*>(panel->GetPCInputItem(&box->mCZStack)->mpCWindow);
    ASSERT_NE(zStack, nullptr);
    wtest::Reveal(mpProperty, zStack);
    mMouse.Click(zStack, wxPoint(8, zStack->GetSize().y / 2));
    ASSERT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(30);
        return box->mCZStack.GetBodyBOOL() && box->mbZStackChecked;
    }));
    wtest::Pump(200);
    const wxImage before = wtest::ScreenNow(canvas);

    // The first slice typed into "File Path" and Return, the last input of the test.
    const std::string first = dir.File("ct_0000.png");
    TypeAndReturn(path, first);

    wxStatusBar* bar = mpFrame->GetStatusBar();
    auto readDone = [&] {
        VolumeSnap_cls* snap = box->mpCVolumeSequence->GetPCSnap(0);
        return snap && snap->mStrFileData == wxString(first) && snap->mbReadDone.load();
    };
    auto truthShown = [&] {
        return readDone() && !bar->GetStatusText(0).Contains("Reading") &&
               path->GetBackgroundColour() == *wxWHITE && mpMain->mastrPendingUpdate.empty();
    };
    // Nothing is waited for beyond what the program itself has still pending.
    const bool settled = RunMainLoopUntil(truthShown, 3000);
    const wxImage after = wtest::ScreenNow(canvas);

    EXPECT_TRUE(settled);
    EXPECT_TRUE(readDone());
    EXPECT_EQ(bar->GetStatusText(0), "");
    EXPECT_EQ(path->GetBackgroundColour(), *wxWHITE) << path->GetBackgroundColour().GetAsString();
    EXPECT_TRUE(mpMain->mastrPendingUpdate.empty()) << wxJoin(mpMain->mastrPendingUpdate, ',');
    // The view drew the stack: its render copy holds it, and the ball shows red where the test
    // volume was dark.
    EXPECT_EQ(box->mpCCurrent->mNumX, W);
    EXPECT_EQ(box->mpCCurrent->mNumZ, Z);
    EXPECT_GT(RednessInside(after), RednessInside(before) + 60) << RednessInside(after) << " " << RednessInside(before);

    // On the screen too the row loses the colour of missing files.
    const wxColour error = ClassProvider_cls::GetPCColorProvider()->GetColor("Error");
    EXPECT_TRUE(RunMainLoopUntil([&] { return PixelsOf(wtest::ScreenNow(path), error) == 0; }, 3000));

    // And then the program rests: no redraw or idle event brings on another.
    const int settledPaints = *paints, settledIdles = *idles;
    RunMainLoopUntil([] { return false; }, 1000, 1000);
    EXPECT_LE(*paints, settledPaints + 1);
    EXPECT_LE(*idles, settledIdles + 2);
    apptest::SaveAppShot(mpFrame, "data_read_status");
}

// Every data viewer's path row shows whether the files of the path typed in were found once the
// path has been counted, which the viewer's next draw does: found white, missing in the colour
// of missing files, each without any input after the Return.
TEST_F(DataReadStatus, EveryViewersPathRowFollowsThePathTypedIn)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    const wxColour error = ClassProvider_cls::GetPCColorProvider()->GetColor("Error");
    hvtest::TempDir dir;
    std::string df3 = {0, 2, 0, 2, 0, 2};
    df3 += std::string(8, 'x');
    const std::string height = dir.File("height.png");
    ASSERT_TRUE(pngfix::Write(height, 4, 4, 8, PNG_COLOR_TYPE_GRAY, std::vector<unsigned short>(16, 200)));
    const struct {
        const char* kind;
        std::string file;
    } cases[] = {{"Particle", dir.Write("dots.bin", hvtest::DefaultBinary(4))},
                 {"Streamline", dir.Write("lines.txt", "0 0 0 0.5 0\n1 0 0 0.5 0\n")},
                 {"HeightField", height},
                 {"VolumeBox", dir.Write("volume.df3", df3)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        scene->AppendSceneObjCommand(c.kind, c.kind);
        auto* viewer = dynamic_cast<DataViewerBase_cls*>(scene->GetPCFromName(c.kind));
        ASSERT_NE(viewer, nullptr);
        mpProperty->SelectObject(c.kind);
        wtest::Pump(200);
        wxTextCtrl* path = PathField(*viewer);
        ASSERT_NE(path, nullptr);
        TypeAndReturn(path, c.file);
        EXPECT_TRUE(RunMainLoopUntil([&] { return path->GetBackgroundColour() == *wxWHITE; }, 3000))
            << path->GetBackgroundColour().GetAsString();
        // A numbered name: no file of its pattern is found at all.
        TypeAndReturn(path, dir.File(std::string("missing_") + c.kind + "_0001.dat"));
        EXPECT_TRUE(RunMainLoopUntil([&] { return path->GetBackgroundColour() == error; }, 3000))
            << path->GetBackgroundColour().GetAsString();
    }
}

// A step of the timeline whose draw reads a neighbouring frame in place: the status note of that
// read goes once the draw is over, although the draw asks for no refresh of its own.
TEST_F(DataReadStatus, AFrameReadInADrawLeavesNoReadingNoteBehind)
{
    // Every frame is read by the draws themselves.
    ClassProvider_cls::GetPCPreference()->mCPrefetchLength.SetBodyFromData(0LL);
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    scene->AppendSceneObjCommand("Particle", "Dots");
    auto* dots = static_cast<Particle_cls*>(scene->GetPCFromName("Dots"));
    ASSERT_NE(dots, nullptr);
    hvtest::TempDir dir;
    dots->mCPath.SetBodyFromData(wxString(simtest::WriteNumbered(dir, "dots", ".bin", 3, hvtest::DefaultBinary(4))));
    auto loaded = [dots](int i) {
        ParticleSnap_cls* snap = dots->mpCParticleSequence->GetPCSnap(i);
        return snap && snap->mbReadDone.load();
    };
    mpMain->UpdatePanels("VIEW3D");
    // Frame 0 drawn, with its next frame.
    ASSERT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(30);
        return loaded(0) && loaded(1);
    }));
    ASSERT_FALSE(loaded(2));

    // The step to frame 1 as its key sends it; its draw reads frame 2.
    wxStatusBar* bar = mpFrame->GetStatusBar();
    WidgetCommon_cls::SendMenuEvent(mpFrame, ID_MENU_TL_PLUS1);
    const bool settled = RunMainLoopUntil([&] { return loaded(2) && bar->GetStatusText(0).empty(); }, 3000);
    EXPECT_TRUE(settled);
    EXPECT_TRUE(loaded(2));
    EXPECT_EQ(bar->GetStatusText(0), "");
}

// The information page of a volume box shows the values of the frame shown. A step of the
// timeline to a frame whose read-ahead is still running: the page is refreshed with the step,
// before the read is over, and the view's draw waits for the read. Once the read is done the
// page shows that frame's values, with no input after the step.
TEST_F(DataReadStatus, TheInformationPageShowsAFramesValuesOnceItsReadAheadEnds)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    scene->GetPCFromName("Box")->mCVisible.SetBodyFromData(0LL);
    ClassProvider_cls::GetPCPreference()->mCPrefetchLength.SetBodyFromData(2LL);
    hvtest::TempDir dir;
    // Two frames of four slices, 8-bit grey: 60 in frame 0, 190 in frame 1.
    for (int f = 0; f < 2; ++f)
        for (int z = 0; z < 4; ++z) {
            char name[32];
            std::snprintf(name, sizeof name, "/vol_%03d_%04d.png", f, z);
            ASSERT_TRUE(pngfix::Write(dir.Path() + name, 8, 8, 8, PNG_COLOR_TYPE_GRAY,
                                      std::vector<unsigned short>(64, f == 0 ? 60 : 190)));
        }
    hvtest::HookSwap<ModelHooks_cls> hooks;
    gsReadSliceAsBefore = hooks.mHooks.mpReadSliceImage;
    ASSERT_NE(gsReadSliceAsBefore, nullptr);
    hooks.mHooks.mpReadSliceImage = ReadSliceHeldAtFrame1;
    gsFrame1Gate = false;
    gsFrame1Held = false;
    gsFrame1HeldTooLong = false;
    // Whatever happens below, the held reader goes on and ends before the hooks go back.
    struct OpenAtEnd {
        ~OpenAtEnd()
        {
            gsFrame1Gate = true;
            ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs);
        }
    } openAtEnd;

    scene->AppendSceneObjCommand("VolumeBox", "Vol");
    auto* box = static_cast<VolumeBox_cls*>(scene->GetPCFromName("Vol"));
    ASSERT_NE(box, nullptr);
    box->mCZStack.SetBodyFromData(1LL);
    box->mCPath.SetBodyFromData(wxString::FromUTF8((dir.Path() + "/vol_%03d_0000.png").c_str()));
    Pick("Vol");
    ShowPage(PROPERTY_PAGE_INFO);
    auto* info = dynamic_cast<PropertyInfo_cls*>(wxWindow::FindWindowByName("PROPERTY_INFO", mpProperty));
    ASSERT_NE(info, nullptr);
    auto shows = [info](const char* value) { return info->mpCStaticInfo->GetLabelText().Contains(value); };

    // Frame 0 drawn and shown on the page; frame 1's read ahead waits in its reader.
    mpMain->UpdatePanels("VIEW3D");
    ASSERT_TRUE(hvtest::WaitUntil([&] {
        wtest::Pump(30);
        return shows("raw value: 60") && gsFrame1Held.load();
    })) << info->mpCStaticInfo->GetLabelText();

    // The read goes on when the view starts to draw frame 1, after the step's refreshes.
    GLCanvas_cls* canvas = mpView->mpCGLCanvas;
    canvas->Bind(wxEVT_PAINT, [canvas](wxPaintEvent& e) {
        if (canvas->mbRequestRedraw) gsFrame1Gate = true;
        e.Skip();
    });
    WidgetCommon_cls::SendMenuEvent(mpFrame, ID_MENU_TL_PLUS1);
    const bool shown = RunMainLoopUntil([&] { return shows("raw value: 190"); }, 3000);
    EXPECT_TRUE(gsFrame1Gate.load()) << "frame 1 was not drawn";
    EXPECT_FALSE(gsFrame1HeldTooLong.load());
    EXPECT_TRUE(shown) << info->mpCStaticInfo->GetLabelText();
    apptest::SaveAppShot(mpProperty, "info_page_after_read");
}

// A stack refused for the memory limit, in the program's window at its default layout and size:
// the information page gives the reason whole, wrapped to the page, which stays as wide as the
// property window (nothing to scroll sideways to).
TEST_F(DataReadStatus, TheInformationPageShowsARefusedStacksWholeReason)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    hvtest::TempDir dir;
    // 80 slices of 128 x 128: 1.3 MB, more than a limit of 1 MB.
    const std::string first = dir.File("slice_0000.png");
    ASSERT_TRUE(pngfix::Write(first, 128, 128, 8, PNG_COLOR_TYPE_GRAY, std::vector<unsigned short>(128 * 128, 90)));
    for (int z = 1; z < 80; ++z) {
        char name[32];
        std::snprintf(name, sizeof name, "slice_%04d.png", z);
        ASSERT_TRUE(wxCopyFile(first, dir.File(name)));
    }
    ClassProvider_cls::GetPCPreference()->mCMemoryLimitMB.SetBodyFromData(1LL);
    scene->AppendSceneObjCommand("VolumeBox", "Vol");
    auto* box = static_cast<VolumeBox_cls*>(scene->GetPCFromName("Vol"));
    ASSERT_NE(box, nullptr);
    box->mCZStack.SetBodyFromData(1LL);
    box->mCPath.SetBodyFromData(wxString::FromUTF8(first.c_str()));
    Pick("Vol");
    ShowPage(PROPERTY_PAGE_INFO);
    PropertyInfo_cls* info = mpProperty->mpCInfo;
    mpMain->UpdatePanels("VIEW3D");
    wxString reason;
    ASSERT_TRUE(RunMainLoopUntil(
        [&] {
            VolumeSnap_cls* snap = box->GetPCCurrentSnap();
            reason = snap && snap->IsReadFailed() ? snap->mStrReadError : wxString();
            return !reason.empty() && info->mStrInfo.Contains(reason) && mpMain->mastrPendingUpdate.empty();
        },
        3000))
        << info->mStrInfo;
    RunMainLoopUntil([] { return false; }, 300, 1000);  // the page laid out
    EXPECT_TRUE(reason.Contains("pixels needs ") && reason.EndsWith("MB, more than the memory limit (MemoryLimitMB=1)"))
        << reason;

    // What the page shows is the text with line feeds added, each line within the property
    // window (and the page); the text is given the height of all its lines.
    auto expectWrapped = [&] {
        const wxString shown = info->mpCStaticInfo->GetLabelText();
        wxString joined = shown, whole = info->mStrInfo;
        joined.Replace("\n", "");
        whole.Replace("\n", "");
        EXPECT_EQ(joined, whole);
        const int width = std::min(info->GetClientSize().x, mpProperty->GetClientSize().x);
        for (wxString line : wxSplit(shown, '\n', '\0'))
            EXPECT_LE(info->mpCStaticInfo->GetTextExtent(line.Trim(true)).x, width) << line;
        EXPECT_GE(info->mpCStaticInfo->GetSize().y, info->mpCStaticInfo->GetBestSize().y);
        return (int)shown.Freq('\n');
    };
    const int lines = expectWrapped();
    EXPECT_GT(lines, (int)info->mStrInfo.Freq('\n')) << "the reason is longer than the page is wide";
    // In the default layout nothing of the page lies beyond the property window.
    EXPECT_LE(mpProperty->GetVirtualSize().x, mpProperty->GetClientSize().x);
    apptest::SaveAppShot(mpFrame, "info_page_refused_stack");

    // The window made narrower, the property window narrower than the page's other rows: the
    // text wraps anew, to what shows of it.
    const wxSize frame = mpFrame->GetSize();
    const int shownWidth = mpProperty->GetClientSize().x;
    mpFrame->SetSize(wxSize(frame.x - 120, frame.y));
    RunMainLoopUntil([&] { return mpProperty->GetClientSize().x < shownWidth; }, 300, 3000);
    RunMainLoopUntil([] { return false; }, 300, 1000);
    ASSERT_LT(mpProperty->GetClientSize().x, shownWidth);
    EXPECT_GT(expectWrapped(), lines);
    apptest::SaveAppShot(mpFrame, "info_page_refused_stack_narrower");
}

}  // namespace
