// Frame time of the main window's 3D view as the program starts: the default scene (camera, box,
// light, world) in the initial layout at the default buffer size, repainted back to back as
// while orbiting. Prints the view's own frame-time figure beside Google Benchmark's. Needs an X
// display (Xvfb gives Mesa's software renderer); run from the source folder:
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_DefaultView
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "MainWindowBench.h"

namespace {

GLCanvas_cls* gCanvas = nullptr;

// One frame: a redraw request and the paint that renders it; its time in milliseconds.
double Frame()
{
    gCanvas->RefreshEX();
    return hvbench::UntilPainted(gCanvas, std::chrono::seconds(120));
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
        hvbench::MainWindow window;
        View3D_cls* view = window.View();
        if (!view) return 1;
        gCanvas = view->mpCGLCanvas;
        int vw, vh, cw, ch;
        gCanvas->GetWindowSize(&vw, &vh, &cw, &ch);
        std::printf("canvas %d x %d, render buffer %d, the default scene\n", cw, ch, view->GetBufferSize());
        benchmark::RunSpecifiedBenchmarks();
        return 0;
    });
    benchmark::Shutdown();
    return status;
}
