// Frame time of the main window's 3D view as the program starts: the default scene (camera, box,
// light, world) in the initial layout at the default buffer size, repainted back to back as
// while orbiting. Prints the view's own frame-time figure beside Google Benchmark's. Needs an X
// display (Xvfb gives Mesa's software renderer); run from the source folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_DefaultView
#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "GLBenchApp.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsView3D.h"
#include "clsFrameMain.h"
#include "clsMain.h"

namespace {

GLCanvas_cls* gCanvas = nullptr;

void Pump()
{
    wxTheApp->ProcessPendingEvents();
    wxYield();
}

// One frame: a redraw request and the paint that renders it; its time in milliseconds.
double Frame()
{
    const auto t0 = std::chrono::steady_clock::now();
    gCanvas->RefreshEX();
    const auto end = t0 + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < end) {
        Pump();
        if (!gCanvas->mbRequestRedraw && !gCanvas->mbPainting) break;
        wxMilliSleep(1);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_DefaultSceneFrame(benchmark::State& state)
{
    Frame();  // the first frame compiles the programs and makes the buffers
    std::vector<double> ms;
    for (auto _ : state) ms.push_back(Frame());
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0 : ms[ms.size() / 2];
    // The figure the view prints in its corner: the time between its last two frames.
    state.counters["view_ms"] = gCanvas->miFrameTime[(gCanvas->miFrameTimePos + 9) % 10];
}

}  // namespace

BENCHMARK(BM_DefaultSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const int status = hvbench::RunWithToolkit(argc, argv, [] {
        const wxString cwd = wxGetCwd();
        hvbench::ScratchFolder exeDir("hv_bench_view");
        Main_cls* main = new Main_cls;
        main->mstrExeDir = exeDir.Path();  // its configuration and recent files go there
        if (!main->StartUp()) {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        FrameMain_cls* frame = main->mVpCFrameMain.at(0);
        wxWakeUpIdle();
        for (int i = 0; i < 60 && !frame->IsShown(); ++i) {
            Pump();
            wxMilliSleep(5);
        }
        auto* view = dynamic_cast<View3D_cls*>(wxWindow::FindWindowByName("VIEW3D", frame));
        if (!view || !view->mpCGLCanvas) {
            std::fprintf(stderr, "the initial layout has no 3D view\n");
            return 1;
        }
        gCanvas = view->mpCGLCanvas;
        int vw, vh, cw, ch;
        gCanvas->GetWindowSize(&vw, &vh, &cw, &ch);
        std::printf("canvas %d x %d, render buffer %d, the default scene\n", cw, ch, view->GetBufferSize());
        benchmark::RunSpecifiedBenchmarks();
        frame->Close(true);
        for (int i = 0; i < 20; ++i) Pump();
        delete main;
        wxSetWorkingDirectory(cwd);
        return 0;
    });
    benchmark::Shutdown();
    return status;
}
