// One frame of a 256^3 16-bit volume box drawn through "Volume Basic" into a 768 x 768 target:
// the view-aligned slicing alone, and the whole pass (slicing, the bound textures, the
// program, 128 quality slices); a pass over new voxels, which uploads the 3-D texture again,
// beside a pass over unchanged voxels, which does not, printed as a ratio. The DF3 read of the
// same volume against fread and a byte swap is bench_DF3.
// Needs an X display (Xvfb gives Mesa's software renderer):
//   xvfb-run -a -s "-screen 0 1280x1024x24" ./build/bench/bench_VolumeBox
#include <benchmark/benchmark.h>
#include <wx/log.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "GLBenchApp.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsDrawVolumeBox.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsVolumeFoRender.h"

namespace {

const int kEdge = 256;
const int kSize = 768;
VolumeBox_cls* gBox = nullptr;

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
// Repetitions of both frames in random order (Interleaved below), so that a busy stretch of the
// shared machine falls on both alike; the ratio is of the medians.
BENCHMARK(BM_FrameNewVoxels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(9);
BENCHMARK(BM_FrameSameVoxels)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(9);

int main(int argc, char** argv)
{
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int status = hvbench::RunWithGLWindow(argc, argv, [](wxGLCanvas*) {
        wxLog::EnableLogging(false);  // the reader logs each read start
        hvbench::MakeOffscreenTarget(kSize, kSize);
        hvbench::ScratchFolder dir("hv_bench_volume");
        const std::string file = dir.File("sphere.df3");
        WriteVolume(file);
        hvbench::ReadProjectText("SceneObjCtrl::New::VolumeBox_cls::ANY::Bench\n");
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
        return 0;
    });
    benchmark::Shutdown();
    return status;
}
