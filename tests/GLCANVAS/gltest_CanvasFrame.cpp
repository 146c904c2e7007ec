#include <gtest/gtest.h>

#include <GL/gl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "CORE/clsModelHooks.h"
#include "GLCANVAS/ViewTestFrame.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "CORE/clsTensorMath.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "GRAPHIC/clsImageIO.h"
#include "GRAPHIC/clsImageOutput.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"
#include "support/LogCapture.h"

namespace {

using canvastest::Image;

class CanvasFrame : public canvastest::ViewFixture {};

// The main frame's gauge as the frame loop reports it, caught through the main link.
struct GaugeProbe {
    static std::vector<wxString>& Messages()
    {
        static std::vector<wxString> m;
        return m;
    }
    static std::vector<std::pair<int, bool>>& Percents()
    {
        static std::vector<std::pair<int, bool>> p;
        return p;
    }
    GaugeProbe()
    {
        Messages().clear();
        Percents().clear();
        mOld = ModelHooks_cls::Get();
        if (mOld) mLink = *mOld;
        mLink.mpSetGauge = [](int percent, bool force) { Percents().push_back({percent, force}); };
        mLink.mpSetGaugeMessage = [](const wxString& text) { Messages().push_back(text); };
        ModelHooks_cls::Set(&mLink);
    }
    ~GaugeProbe() { ModelHooks_cls::Set(mOld); }
    ModelHooks_cls mLink;
    const ModelHooks_cls* mOld = nullptr;
};

}  // namespace

TEST_F(CanvasFrame, FirstPaintRendersTheBackgroundAndTheGrid)
{
    GaugeProbe gauge;
    ASSERT_TRUE(Render());
    Image img = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("canvas_first_frame.png", img);
    EXPECT_EQ(img.w, 256);
    // Seen from (0, 0, 10) down -Z the grid's middle lines cross in the middle of the image.
    const unsigned char* bg = img.AtF(0.53, 0.47);
    EXPECT_EQ(bg[0], 0);
    EXPECT_EQ(bg[1], 0);
    EXPECT_EQ(bg[2], 51);
    EXPECT_EQ(bg[3], 255);
    const unsigned char* line = img.At(img.w / 2, img.h / 2 + 20);
    EXPECT_GT(line[0] + line[1] + line[2], 3 * 51) << "grid line through the middle";
    // A plain frame reports no progress while it renders, and 100 at the end.
    EXPECT_TRUE(gauge.Messages().empty());
    ASSERT_FALSE(gauge.Percents().empty());
    EXPECT_EQ(gauge.Percents().back(), std::make_pair(100, true));

    // With the transparent background type the background's alpha is 0.
    ClassProvider_cls::GetPCColorProvider()->mCGLBGAlphaType.SetBodyFromData(1);
    ASSERT_TRUE(Render());
    img = Read(mpCanvas->mpCFBORenderOut);
    EXPECT_EQ(img.AtF(0.53, 0.47)[3], 0);
    EXPECT_EQ(img.AtF(0.53, 0.47)[2], 51);
}

TEST(CanvasProgress, PercentAndGaugeText)
{
    const struct {
        int part, shadow, ensemble, parts, steps, samples, percent;
    } cases[] = {{0, 0, 0, 1, 1, 1, 0},   {0, 0, 3, 1, 1, 4, 75},  {1, 2, 3, 3, 4, 5, 55},
                 {2, 3, 4, 3, 4, 5, 98},  {5, 0, 0, 6, 1, 1, 83}, {0, 1, 0, 1, 3, 12, 33}};
    for (const auto& c : cases) {
        StructDrawLoopIndex index;
        index.part = c.part;
        index.shadow = c.shadow;
        index.ensemble = c.ensemble;
        EXPECT_EQ(GLCanvas_cls::GetPercent(index, c.parts, c.steps, c.samples), c.percent)
            << c.part << " " << c.shadow << " " << c.ensemble;
    }
    StructDrawLoopIndex index;
    index.ensemble = 3;
    EXPECT_EQ(GLCanvas_cls::GetStrGauge(index), "st=0:comp=0:SB=0:en=3:fbo=0");
    index.eye = 1;
    index.composite = 1;
    index.shadow = 2;
    index.part = 4;
    EXPECT_EQ(GLCanvas_cls::GetStrGauge(index), "st=1:comp=1:SB=2:en=3:fbo=4");
}

TEST_F(CanvasFrame, EnsembleFrameReportsEachSample)
{
    EnsembleCtrl_cls* ens = ClassProvider_cls::GetPCEnsembleCtrl();
    ens->mCUseEnsemble.SetBodyFromData(1);
    ens->mCEnsembleSampleNum.SetBodyFromData(4);
    GaugeProbe gauge;
    ASSERT_TRUE(Render());
    ASSERT_EQ(gauge.Messages().size(), 4u);
    EXPECT_EQ(gauge.Messages()[3], "st=0:comp=0:SB=0:en=3:fbo=0");
    EXPECT_EQ(gauge.Percents()[3], std::make_pair(75, false));
    EXPECT_EQ(gauge.Percents().back(), std::make_pair(100, true));
}

TEST_F(CanvasFrame, APaintDuringAPaintOnlyLogsDrawing)
{
    ASSERT_TRUE(Render());
    hvtest::LogCapture log;
    mpCanvas->mbPainting = true;
    mpCanvas->RefreshEX();
    mpCanvas->Update();
    wtest::Pump(200);
    EXPECT_TRUE(mpCanvas->mbRequestRedraw) << "nothing was rendered";
    ASSERT_GE(log.mMessages.size(), 2u);
    EXPECT_EQ(log.mMessages[0], "Drawing");
    EXPECT_EQ(log.mMessages[1], "\n");
    mpCanvas->mbPainting = false;
}

TEST_F(CanvasFrame, OrthographicViewSeesBehindTheEye)
{
    // The eye stands 3 before the grid looking away from it; the pivot lies 10 further on.
    mpView->mCViewPos.SetBodyFromData("0 0 -3");
    mpView->mCPivotPos.SetBodyFromData("0 0 -13");
    mpView->mCWideCameraType.SetBodyFromData(1);
    ASSERT_TRUE(Render());
    EXPECT_TRUE(mpCanvas->mbOrtho);
    Image img = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("canvas_ortho_behind.png", img);
    auto gridPixels = [](const Image& image) {
        int n = 0;
        for (int y = 0; y < image.h; ++y)
            for (int x = 0; x < image.w; ++x) n += image.At(x, y)[0] > 40;
        return n;
    };
    EXPECT_GT(gridPixels(img), 2 * img.w) << "the grid 3 behind the eye is drawn: near is minus far";

    mpView->mCWideCameraType.SetBodyFromData(0);
    ASSERT_TRUE(Render());
    img = Read(mpCanvas->mpCFBORenderOut);
    EXPECT_EQ(gridPixels(img), 0) << "a perspective view does not";
}

TEST_F(CanvasFrame, SceneObjectsAreDrawnWithTheViewsLight)
{
    ASSERT_NE(AddBox("Box", 0, 0, 1, 1.5), nullptr);
    ASSERT_TRUE(Render());
    Image img = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("canvas_box.png", img);
    const unsigned char* middle = img.AtF(0.5, 0.5);
    EXPECT_GT(middle[0], 100) << "the lit box fills the middle";
    EXPECT_EQ(img.AtF(0.05, 0.52)[2], 51) << "background beside it";
}

TEST_F(CanvasFrame, ShadowMapsStopAtEightLightsAndTwelveSamples)
{
    ShadowMapCtrl_cls* maps = ClassProvider_cls::GetPCShadowMapCtrl();
    maps->mCUseShadowMap.SetBodyFromData(1);
    maps->mCBufferSizeIdx.SetBodyFromData(0);
    AddBox("Box", 0, 0, 0.5, 0.5);
    for (int i = 0; i < 9; ++i) {
        LightSource_cls* light = AddLight(wxString::Format("L%d", i), "PointLight", i, 0, 5);
        ASSERT_NE(light, nullptr);
        light->mCCubicMap.SetBodyFromData(0);
    }
    ASSERT_TRUE(Render());
    for (int m = 0; m < ShadowMapCtrl_cls::MAP_MAX; ++m) EXPECT_NE(maps->mpCDepthMap[m][0], nullptr) << m;
    // The eighth map belongs to the eighth light, not to the ninth: the light view's inverse
    // stands at that light.
    float inverse[16];
    TensorMath_cls().GetInvMatrix4x4(maps->mLightViewMatrix[7], inverse);
    EXPECT_NEAR(inverse[12], 7.0, 1e-3);

    // Twenty ensemble samples make twelve map samples; one light is enough to see it.
    ClassProvider_cls::GetPCSceneObjCtrl()->Clear();
    AddBox("Box", 0, 0, 0.5, 0.5);
    AddLight("Soft", "PointLight", 0, 0, 5)->mCSoftSize.SetBodyFromData(0.4);
    EnsembleCtrl_cls* ens = ClassProvider_cls::GetPCEnsembleCtrl();
    ens->mCUseEnsemble.SetBodyFromData(1);
    ens->mCEnsembleSampleNum.SetBodyFromData(20);
    ASSERT_TRUE(Render());
    for (int k = 0; k < ShadowMapCtrl_cls::SAMPLE_MAX; ++k) EXPECT_NE(maps->mpCDepthMap[0][k], nullptr) << k;
    EXPECT_EQ(maps->mpCDepthMap[1][0], nullptr);
}

namespace {
// Counts the pixels of each colour name in a window grab.
std::map<char, int> CountColours(const wxImage& shot)
{
    std::map<char, int> n;
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x) {
            const unsigned char p[3] = {shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)};
            ++n[canvastest::ColourName(p)];
        }
    return n;
}
}  // namespace

TEST_F(CanvasFrame, StereoEyesAreMergedAsTheEyeTypeSays)
{
    AddBox("Box", 0, 0, 0, 1.2);
    Camera_cls* camera = FollowNewCamera();
    ASSERT_NE(camera, nullptr);
    camera->mpCStereoProp->mCStereoType.SetBodyFromData(1);
    camera->mpCStereoProp->mCParallax.SetBodyFromData(0.6);
    camera->mpCStereoProp->SyncronizeParam("Camera");
    mpView->mCDiaplayNavigator.SetBodyFromData(0);
    mpView->mCDispGrid.SetBodyFromData(0);

    struct Case {
        int eyeType;
        const char* file;
        char left, right;  // the colours that only one eye contributes
    } cases[] = {{0, "canvas_stereo_mono.png", '?', '?'},
                 {4, "canvas_stereo_redcyan.png", 'r', 'c'},
                 {5, "canvas_stereo_yellowblue.png", 'y', 'b'},
                 {6, "canvas_stereo_sidebyside.png", '?', '?'},
                 {3, "canvas_stereo_interlaced.png", '?', '?'}};
    for (const Case& c : cases) {
        camera->mpCStereoProp->mCEyeType.SetBodyFromData(c.eyeType);
        ASSERT_TRUE(Render());
        EXPECT_EQ(mpCanvas->GetStereoNum(), c.eyeType >= 3 ? 2 : 1);
        wxImage shot = Shot();
        ASSERT_TRUE(shot.IsOk());
        canvastest::Image img;
        img.w = shot.GetWidth();
        img.h = shot.GetHeight();
        img.rgba.resize((size_t)img.w * img.h * 4);
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w; ++x) {
                unsigned char* p = &img.rgba[((size_t)(img.h - 1 - y) * img.w + x) * 4];
                p[0] = shot.GetRed(x, y);
                p[1] = shot.GetGreen(x, y);
                p[2] = shot.GetBlue(x, y);
                p[3] = 255;
            }
        canvastest::Keep(c.file, img);
        const std::map<char, int> n = CountColours(shot);
        if (c.left != '?') {
            EXPECT_GT(n.count(c.left) ? n.at(c.left) : 0, 50) << c.eyeType;
            EXPECT_GT(n.count(c.right) ? n.at(c.right) : 0, 50) << c.eyeType;
        }
    }
}

namespace {
// Records one frame of the active view as a single snapshot.
class RecordFrame : public CanvasFrame {
protected:
    void SetUp() override
    {
        CanvasFrame::SetUp();
        mpOutput = ClassProvider_cls::GetPCImageOutput();
        mpTime = ClassProvider_cls::GetPCTimeCtrl();
        mpOutput->mCWidth.SetBodyFromData(64);
        mpOutput->mCHeight.SetBodyFromData(64);
        mpOutput->mCFileFormat.SetBodyFromData(wxString::FromUTF8(mDir.File("shot.png")));
        mpView->SetToActiveGLView();
    }
    wxString FileOf(int eye) { return mpOutput->GetModifiedStr(mpTime->GetCurrentStep(), eye); }
    bool Snapshot()
    {
        mpTime->AnimCommand(true);
        const bool rendered = Render();
        ClassProvider_cls::GetPCImageIO()->WaitAll();
        return rendered;
    }
    ImageOutput_cls* mpOutput = nullptr;
    TimeCtrl_cls* mpTime = nullptr;
};
}  // namespace

TEST_F(RecordFrame, SnapshotSavesOnePictureWithoutOverlaysAndStops)
{
    mpView->mCDispGrid.SetBodyFromData(0);
    ASSERT_TRUE(Snapshot());
    EXPECT_FALSE(mpTime->mbRecording) << "a single snapshot stops after its frame";
    const wxString path = FileOf(0);
    ASSERT_TRUE(wxFileExists(path)) << path;
    wxImage saved(path);
    ASSERT_TRUE(saved.IsOk());
    EXPECT_EQ(saved.GetSize(), wxSize(64, 64));
    // The navigator indicator sits in the lower-left corner on screen, never in the file.
    for (int y = 48; y < 64; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(saved.GetRed(x, y), 0) << x << "," << y;
    EXPECT_EQ(saved.GetBlue(8, 56), 51);
    // A view that is not the active one never makes a record image.
    View3D_cls* other = new View3D_cls(mpFrame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
    wtest::Pump(100);
    mpTime->AnimCommand(false);
    EXPECT_EQ(other->mpCGLCanvas->GetPCNewFBOForRecord(32), nullptr);
    FBO_cls* mine = mpCanvas->GetPCNewFBOForRecord(32);
    EXPECT_NE(mine, nullptr);
    delete mine;
    mpTime->StopPlayCommand();
}

TEST_F(RecordFrame, MissingOutputFolderStopsTheRecordingWithAMessage)
{
    mpOutput->mCFileFormat.SetBodyFromData(wxString::FromUTF8(mDir.File("missing/shot.png")));
    hvtest::LogCapture log;
    mpTime->AnimCommand(false);
    ASSERT_TRUE(Render());
    EXPECT_FALSE(mpTime->mbRecording);
    // The reason is the run's stop note, which the main window logs and keeps in its status bar.
    wxString note;
    EXPECT_TRUE(mpTime->TakeRunStopNote(&note));
    EXPECT_TRUE(note.Contains("Recording stopped: the images cannot be saved as \"" +
                              wxString::FromUTF8(mDir.File("missing/shot.png")) + "\""))
        << note;
    EXPECT_EQ(mpTime->mstrRunStopped, note);
    // A snapshot there says that the snapshot could not be saved.
    log.mMessages.clear();
    mpTime->AnimCommand(true);
    ASSERT_TRUE(Render());
    EXPECT_FALSE(mpTime->mbRecording);
    EXPECT_TRUE(log.All().Contains("The snapshot could not be saved as \"")) << log.All();
    EXPECT_FALSE(log.All().Contains("Recording stopped")) << log.All();
}

// "Render Anim" onto a disk that fills up: the recording stops at the frame that cannot be
// written, before the end, and says why; the frames written before it are whole pictures and
// nothing else is left on the disk.
TEST_F(RecordFrame, AFullDiskStopsTheRecordingWithTheReason)
{
    mpOutput->mCWidth.SetBodyFromData(256);
    mpOutput->mCHeight.SetBodyFromData(256);
    ASSERT_TRUE(Snapshot());
    const long long frameBytes = (long long)wxFileName::GetSize(FileOf(0)).GetValue();
    ASSERT_GT(frameBytes, 0);
    const std::string disk = mDir.File("disk");
    hvtest::SmallDisk small(disk, "1m");
    if (!small.IsMounted()) GTEST_SKIP() << "needs root (to mount a small file system that fills up)";
    // Room for about three frames, then the disk is full.
    struct statvfs fs {};
    ASSERT_EQ(::statvfs(disk.c_str(), &fs), 0);
    const long long page = (long long)fs.f_bsize;
    const long long room = 3 * ((frameBytes + page - 1) / page) * page + page;
    const long long fill = (long long)fs.f_bavail * page - room;
    ASSERT_GT(fill, 0);
    {
        const std::string filler = disk + "/filler";
        FILE* f = std::fopen(filler.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const std::vector<char> zeros((size_t)fill, '\0');
        ASSERT_EQ(std::fwrite(zeros.data(), 1, zeros.size(), f), zeros.size());
        ASSERT_EQ(std::fclose(f), 0);
    }
    mpOutput->mCFileFormat.SetBodyFromData(wxString::FromUTF8(disk + "/frame%04d.png"));
    ASSERT_TRUE(mpOutput->CheckFileSequence());
    mpTime->mCWAMax.SetBodyFromData((long long)40);
    hvtest::LogCapture log;
    mpTime->AnimCommand(false);
    int frames = 0;
    while (mpTime->mbRecording && frames < 60) {
        ASSERT_TRUE(Render());
        ++frames;
        mpTime->ProcPlay();
    }
    EXPECT_FALSE(mpTime->mbRecording);
    EXPECT_LT(mpTime->GetFrameCurrent(), 40) << "stopped before the end";
    wxString note;
    EXPECT_TRUE(mpTime->TakeRunStopNote(&note));
    EXPECT_TRUE(note.Contains("Recording stopped: \"" + wxString::FromUTF8(disk) + "/frame")) << note;
    EXPECT_TRUE(note.Contains(wxSysErrorMsgStr(ENOSPC))) << note;
    int whole = 0;
    for (const auto& e : std::filesystem::directory_iterator(disk)) {
        const std::string name = e.path().filename().string();
        if (name == "filler") continue;
        EXPECT_EQ(name.compare(0, 5, "frame"), 0) << name;
        wxLogNull quiet;
        EXPECT_TRUE(wxImage(wxString::FromUTF8(e.path().string())).IsOk()) << name;
        ++whole;
    }
    EXPECT_GE(whole, 1);
    // The recording heard of the failure within the frames in flight: four writers at most.
    EXPECT_LE(frames, whole + 1 + ImageIO_cls::msSlotNum) << whole << " frames written";

    // "Render Snap" onto the full disk: its one save is waited for and its failure told as the
    // snapshot's, not as a recording's.
    ClassProvider_cls::GetPCImageIO()->WaitAll();
    log.mMessages.clear();
    mpTime->AnimCommand(true);
    ASSERT_TRUE(Render());
    EXPECT_FALSE(mpTime->mbRecording);
    EXPECT_TRUE(log.All().Contains("The snapshot \"" + FileOf(0) + "\" could not be saved")) << log.All();
    EXPECT_FALSE(log.All().Contains("Recording stopped")) << log.All();
    EXPECT_TRUE(log.All().Contains(wxSysErrorMsgStr(ENOSPC))) << log.All();
}

TEST_F(RecordFrame, StereoOutputWritesOneInterlacedFileOrOneFilePerEye)
{
    AddBox("Box", 0, 0, 0, 1.2);
    Camera_cls* camera = FollowNewCamera();
    camera->mpCStereoProp->mCStereoType.SetBodyFromData(1);
    camera->mpCStereoProp->mCEyeType.SetBodyFromData(3);
    mpOutput->mCStereoOutput.SetBodyFromData(0);
    ASSERT_TRUE(Snapshot());
    EXPECT_TRUE(wxFileExists(FileOf(0)));
    EXPECT_FALSE(wxFileExists(FileOf(1)));
    wxRemoveFile(FileOf(0));

    mpOutput->mCStereoOutput.SetBodyFromData(1);
    ASSERT_TRUE(Snapshot());
    EXPECT_FALSE(wxFileExists(FileOf(0)));
    EXPECT_TRUE(wxFileExists(FileOf(1))) << FileOf(1);
    EXPECT_TRUE(wxFileExists(FileOf(2))) << FileOf(2);
}

TEST_F(CanvasFrame, AbortEndsTheSamplingKeepsThePartialImageAndShowsTheStatus)
{
    EnsembleCtrl_cls* ens = ClassProvider_cls::GetPCEnsembleCtrl();
    ens->mCUseEnsemble.SetBodyFromData(1);
    ens->mCEnsembleSampleNum.SetBodyFromData(8);
    // The abort button is "held" from the third poll on.
    static int polls;
    static bool abortedShown;
    polls = 0;
    abortedShown = false;
    ModelHooks_cls link;
    if (const ModelHooks_cls* old = ModelHooks_cls::Get()) link = *old;
    const ModelHooks_cls* old = ModelHooks_cls::Get();
    link.mpCheckAbortion = [] {
        if (++polls >= 3) ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = true;
    };
    link.mpSetStatusAborted = [] { abortedShown = true; };
    ModelHooks_cls::Set(&link);
    const bool rendered = Render();
    ModelHooks_cls::Set(old);
    ClassProvider_cls::GetPCTimeCtrl()->mbForceAbort = false;
    ASSERT_TRUE(rendered);
    // The sample after the abort returns at once and ends the loop: 4 polls of 8 samples.
    EXPECT_EQ(polls, 4);
    EXPECT_TRUE(abortedShown);
    Image img = Read(mpCanvas->mpCFBORenderOut);
    EXPECT_EQ(img.AtF(0.53, 0.47)[2], 51) << "the frame keeps what was drawn";
}

// A box above a floor, lit from above and to one side: with shadow maps on, the floor where the
// box hides the light is darker than the floor on the other side of the box.
TEST_F(CanvasFrame, ShadowMapDarkensTheFloorBehindABox)
{
    mpView->mCDispGrid.SetBodyFromData(0);
    ReadText("SceneObjCtrl::New::MeshObj_cls::ANY::Floor\n");
    auto* floor = static_cast<MeshObj_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Floor"));
    ASSERT_NE(floor, nullptr);
    floor->mCPath.SetBodyFromData(wxString::FromUTF8(mDir.Write("floor.obj", "v -6 -6 0\nv 6 -6 0\nv 6 6 0\nv -6 6 0\nf 1 2 3 4\n")));
    floor->mCUseMaterial.SetBodyFromData(0);
    ASSERT_NE(AddBox("Box", 0, 0, 1.0, 0.5), nullptr);
    ASSERT_NE(AddLight("Sun", "PointLight", 3, 0, 5), nullptr);  // a cube map, all round
    ShadowMapCtrl_cls* maps = ClassProvider_cls::GetPCShadowMapCtrl();
    maps->mCUseShadowMap.SetBodyFromData(0);
    ASSERT_TRUE(Render());
    Image plain = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("canvas_shadow_map_off.png", plain);
    // Seen from above, +X to the right: the box hides the light from the floor to its left, and
    // the floor beside it (at +Y) keeps its light.
    auto sum = [](const unsigned char* p) { return p[0] + p[1] + p[2]; };
    const double shade[2] = {0.35, 0.5}, beside[2] = {0.5, 0.75};
    EXPECT_GT(sum(plain.AtF(shade[0], shade[1])), 3 * 120) << "lit floor without maps";
    maps->mCUseShadowMap.SetBodyFromData(1);
    ASSERT_TRUE(Render());
    Image img = Read(mpCanvas->mpCFBORenderOut);
    canvastest::Keep("canvas_shadow_map.png", img);
    EXPECT_LT(sum(img.AtF(shade[0], shade[1])), sum(plain.AtF(shade[0], shade[1])) / 2) << "the box's shadow";
    EXPECT_NEAR(sum(img.AtF(beside[0], beside[1])), sum(plain.AtF(beside[0], beside[1])), 12) << "no shadow beside the box";
}

// The ground grid lies in the plane z = 0 and is depth-tested: a box above the plane hides it,
// a box below the plane shows it across its top.
TEST_F(CanvasFrame, GroundGridIsHiddenByObjectsInFrontOfIt)
{
    ASSERT_NE(AddBox("Above", -1.5, 0, 1.0, 0.8), nullptr);
    ASSERT_NE(AddBox("Below", 1.5, 0, -1.0, 0.8), nullptr);
    AddLight("Sun", "PointLight", 0, 0, 8);
    Image img[2];
    for (int grid : {0, 1}) {
        mpView->mCDispGrid.SetBodyFromData(grid);
        ASSERT_TRUE(Render());
        img[grid] = Read(mpCanvas->mpCFBORenderOut);
    }
    canvastest::Keep("canvas_grid_depth.png", img[1]);
    // Seen from (0, 0, 10) with +X to the right; count the pixels the grid changes over each box.
    auto changed = [&](double x0, double x1) {
        int n = 0;
        for (int y = (int)(0.42 * img[0].h); y < (int)(0.58 * img[0].h); ++y)
            for (int x = (int)(x0 * img[0].w); x < (int)(x1 * img[0].w); ++x)
                if (std::memcmp(img[0].At(x, y), img[1].At(x, y), 3) != 0) ++n;
        return n;
    };
    EXPECT_EQ(changed(0.30, 0.36), 0) << "grid drawn over the box above it";
    EXPECT_GT(changed(0.64, 0.70), 20) << "grid hidden on the box below it";
}

TEST_F(CanvasFrame, TheWindowBesideAFittedPictureShowsThisFramesMaskColour)
{
    // A wide camera's square picture is fitted into the window: the strips beside it (left and
    // right of a wide window, above and below a tall one) show the mask colour, cleared afresh
    // every frame (a second colour must replace the first).
    mpView->mCWideCameraType.SetBodyFromData(2);
    ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
    const std::pair<const char*, wxColour> masks[] = {{"255 0 0", wxColour(255, 0, 0)}, {"0 255 0", wxColour(0, 255, 0)}};
    for (const auto& mask : masks) {
        colours->mCMaskBG.SetBodyFromData(mask.first);
        ASSERT_TRUE(Render());
        const wxImage shot = Shot();
        wtest::SaveShot(mpCanvas, wxString("canvas_mask_") + mask.first[0]);
        const int w = shot.GetWidth(), h = shot.GetHeight();
        ASSERT_NE(w, h);
        const bool wide = w > h;
        const wxPoint strips[] = {wide ? wxPoint(2, h / 2) : wxPoint(w / 2, 2),
                                  wide ? wxPoint(w - 3, h / 2) : wxPoint(w / 2, h - 3)};
        auto at = [&shot](wxPoint p) { return wxColour(shot.GetRed(p.x, p.y), shot.GetGreen(p.x, p.y), shot.GetBlue(p.x, p.y)); };
        for (const wxPoint& p : strips) EXPECT_EQ(at(p), mask.second) << "beside the picture at " << p.x << ", " << p.y;
        EXPECT_NE(at(wxPoint(w / 2, h / 2)), mask.second) << "the picture covers the middle";
    }
}
