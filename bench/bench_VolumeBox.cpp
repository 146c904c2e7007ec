// One frame of a 256^3 16-bit volume box drawn through "Volume Basic" into a 768 x 768 target:
// the view-aligned slicing alone, and the whole pass (slicing, the bound textures, the
// program, 128 quality slices); a pass over new voxels, which uploads the 3-D texture again,
// beside a pass over unchanged voxels, which does not, printed as a ratio. The DF3 read of the
// same volume against fread and a byte swap is bench_DF3.
// Needs an X display (Xvfb gives Mesa's software renderer):
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_VolumeBox
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "BenchRatio.h"
#include "CORE/clsClassProvider.h"
#include "FILEIO/clsProjectReader.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsDrawVolumeBox.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "clsMain.h"

namespace {

const int kEdge = 256;
const int kSize = 768;
VolumeBox_cls* gBox = nullptr;

void ReadText(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    unsigned char* buf = new unsigned char[bytes.length() + 1];  // the reader frees it
    std::memcpy(buf, bytes.data(), bytes.length() + 1);
    ClassProvider_cls::GetPCProjectReader()->ReadProject(buf, false);
}

// A 16-bit sphere field, big-endian as DF3 wants it.
void WriteVolume(const std::string& path)
{
    std::ofstream out(path, std::ios::binary);
    const unsigned char head[6] = {kEdge >> 8, kEdge & 255, kEdge >> 8, kEdge & 255, kEdge >> 8, kEdge & 255};
    out.write((const char*)head, 6);
    std::string row((size_t)kEdge * 2, '\0');
    for (int z = 0; z < kEdge; z++)
        for (int y = 0; y < kEdge; y++) {
            for (int x = 0; x < kEdge; x++) {
                const double c[3] = {(x + 0.5) / kEdge * 2 - 1, (y + 0.5) / kEdge * 2 - 1, (z + 0.5) / kEdge * 2 - 1};
                const double d = std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
                const unsigned v = (unsigned)std::lround(std::max(0.0, 1 - d / 0.8) * 65535);
                row[(size_t)x * 2] = (char)(v >> 8);
                row[(size_t)x * 2 + 1] = (char)(v & 255);
            }
            out.write(row.data(), (std::streamsize)row.size());
        }
}

void MakeTarget()
{
    GLuint target = 0, rb[2];
    glGenFramebuffers(1, &target);
    glGenRenderbuffers(2, rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[0]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kSize, kSize);
    glBindRenderbuffer(GL_RENDERBUFFER, rb[1]);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSize, kSize);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb[0]);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb[1]);
    glViewport(0, 0, kSize, kSize);
}

// An oblique orthographic view of the box.
void BeginFrame()
{
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-1.25, 1.25, -1.25, 1.25, -10, 10);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(20, 1, 0, 0);
    glRotated(-25, 0, 1, 0);
}

void BM_Slicing(benchmark::State& state)
{
    const double r = 1 / std::sqrt(3.0);
    Direction_cls view(r, r, r, -r, 2 * r, -r, -std::sqrt(0.5), 0, std::sqrt(0.5));
    const double lo[3] = {0, 0, 0}, hi[3] = {1, 1, 1};
    for (auto _ : state) {
        const float interval = gBox->mpCDrawVolumeBox->CalcAllSlices(view, 1.0, 128, lo, hi, 0.0f, 0, 1, 0.15f);
        benchmark::DoNotOptimize(interval);
    }
}

// One pass of the box; with a rebuild the voxels count as new, so the texture is uploaded again.
void Pass(benchmark::State& state, bool rebuild)
{
    for (auto _ : state) {
        if (rebuild) gBox->mpCCurrent->mPrepareCounter++;
        BeginFrame();
        gBox->mProcessedMark = 0;
        gBox->PrepareDraw(0, 0, false);
        VolumeBoxDraw_cls::GLDraw(*gBox, true, false, 1, 0, 0);
        glFinish();
    }
}

void BM_FrameNewVoxels(benchmark::State& state)
{
    Pass(state, true);
}

void BM_FrameSameVoxels(benchmark::State& state)
{
    Pass(state, false);
}

}  // namespace

BENCHMARK(BM_Slicing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameNewVoxels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_FrameSameVoxels)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "wx could not start (is DISPLAY set?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxLog::EnableLogging(false);  // the reader logs each read start
    {
        wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(320, 240));
        wxGLAttributes attrs;
        attrs.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).Stencil(8).EndList();
        auto* canvas = new wxGLCanvas(frame, attrs, wxID_ANY, wxDefaultPosition, wxSize(320, 240));
        frame->Show();
        for (int i = 0; i < 20; ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        wxGLContextAttrs ctxAttrs;
        ctxAttrs.PlatformDefaults().CompatibilityProfile().OGLVersion(3, 3).EndList();
        wxGLContext context(canvas, nullptr, &ctxAttrs);
        if (!context.IsOK() || !canvas->SetCurrent(context)) {
            std::fprintf(stderr, "no GL context\n");
            return 1;
        }
        auto main = std::make_unique<Main_cls>();
        ClassProvider_cls::CreateSingleton();
        MakeTarget();

        wxString dir = wxFileName::CreateTempFileName("hv_bench_volume");
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir);
        const std::string file = std::string(dir.utf8_str()) + "/sphere.df3";
        WriteVolume(file);
        ReadText("SceneObjCtrl::New::VolumeBox_cls::ANY::Bench\n");
        gBox = static_cast<VolumeBox_cls*>(ClassProvider_cls::GetPCSceneObjCtrl()->GetPCFromName("Bench"));
        gBox->mCDataSequence.SetBodyFromData(0LL);
        gBox->mCPath.SetBodyFromData(wxString::FromUTF8(file.c_str()));
        BeginFrame();
        gBox->PrepareDraw(0, 0, false);
        VolumeBoxDraw_cls::GLDraw(*gBox, true, false, 1, 0, 0);
        std::printf("256^3 16-bit volume, %d x %d target, quality 128, %zu slices in the oblique view\n", kSize,
                    kSize, gBox->mpCDrawVolumeBox->mVVCSlice.size());

        hvbench::RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        hvbench::PrintRatio(reporter, "volume frame, voxels unchanged", "BM_FrameSameVoxels", "BM_FrameNewVoxels",
                            "the same frame uploading its 3-D texture again");
        gBox = nullptr;
        ClassProvider_cls::DeleteSingleton();
        frame->Destroy();
        for (int i = 0; i < 10; ++i) wxYield();
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
