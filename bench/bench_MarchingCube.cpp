// Marching cubes of the isosurface on a 256^3 16-bit field, a sum of Gaussian blobs, at the
// level 0.5 of the full range: the extraction as drawn (512 blocks on at most 12 workers), and
// with welding. The field is written as raw little-endian 16-bit samples (x fastest).
//
// With --peer the program runs no benchmark: it prints the "field" line and then answers
// bench/marching_cubes_peers.py, which holds VTK in its own process and takes turns with this
// one: each line "run WELD WORKERS" extracts once (a new voxel counter, so the extraction runs
// again) and answers "ours SECONDS TRIANGLES VERTICES".
#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "BenchRatio.h"
#include "CORE/clsThreadCommon.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SIMDATA/clsVolumeFoRender.h"

namespace {

const int N = 256;
const float kLevel = 0.5f;

std::unique_ptr<VolumeFoRender_cls> GVolume;
int GTriangles = 0;
int GWeldedVertices = 0;

// Twelve blobs inside the cube, each 1 at its centre; their sum clamped to 1. The samples near
// the faces stay far below the level, so that the extraction's periodic upper faces add no
// triangles that the peers would not make.
void MakeField()
{
    struct Blob {
        double x, y, z, sigma;
    } blobs[12];
    unsigned seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xFFFF) / 65535.0;
    };
    for (Blob& b : blobs) {
        b.x = 0.25 + 0.5 * next();
        b.y = 0.25 + 0.5 * next();
        b.z = 0.25 + 0.5 * next();
        b.sigma = 0.05 + 0.05 * next();
    }
    GVolume = std::make_unique<VolumeFoRender_cls>();
    GVolume->mNumX = GVolume->mNumY = GVolume->mNumZ = N;
    GVolume->mpData_ushort = new unsigned short[(size_t)N * N * N];
    for (int z = 0; z < N; z++)
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++) {
                const double p[3] = {(x + 0.5) / N, (y + 0.5) / N, (z + 0.5) / N};
                double v = 0;
                for (const Blob& b : blobs) {
                    const double d2 = (p[0] - b.x) * (p[0] - b.x) + (p[1] - b.y) * (p[1] - b.y) + (p[2] - b.z) * (p[2] - b.z);
                    v += std::exp(-d2 / (2 * b.sigma * b.sigma));
                }
                GVolume->mpData_ushort[x + (size_t)N * (y + (size_t)N * z)] =
                    (unsigned short)std::lround(std::min(1.0, v) * 65535.0);
            }
    GVolume->mStrFileCurrent = "blobs";
}

std::string WriteField()
{
    const char* env = std::getenv("HV_MC_BENCH_DIR");
    const std::string dir = env && *env ? env : "/tmp/hv-mc-bench";
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + "/blobs256_u16.raw";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(GVolume->mpData_ushort, sizeof(unsigned short), (size_t)N * N * N, f);
        std::fclose(f);
    }
    return path;
}

void Extract(benchmark::State& state, bool weld)
{
    MarchingCube_cls mc;
    for (auto _ : state) {
        GVolume->mPrepareCounter++;  // new voxels: the extraction runs again
        mc.ConstructVertices(GVolume.get(), kLevel, weld);
    }
    state.counters["triangles"] = mc.GetTotalTriangle();
    state.counters["vertices"] = mc.GetTotalVertex();
    if (!weld) GTriangles = mc.GetTotalTriangle();
    else GWeldedVertices = mc.GetTotalVertex();
}

void BM_MarchingCubes(benchmark::State& state) { Extract(state, false); }
void BM_MarchingCubesWelded(benchmark::State& state) { Extract(state, true); }

// Answers the peer script's requests until its input ends.
int Serve(const std::string& path)
{
    std::printf("field %s %d %d %d uint16 level %.6f\n", path.c_str(), N, N, N, kLevel * 65535.0f);
    std::fflush(stdout);
    MarchingCube_cls mc;
    std::string word;
    int weld = 0, workers = 0;
    while (std::cin >> word >> weld >> workers) {
        if (word != "run") break;
        mc.mMaxWorker = workers;
        GVolume->mPrepareCounter++;
        const auto t0 = std::chrono::steady_clock::now();
        mc.ConstructVertices(GVolume.get(), kLevel, weld != 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("ours %.6f %d %d\n", seconds, mc.GetTotalTriangle(), mc.GetTotalVertex());
        std::fflush(stdout);
    }
    return 0;
}

}  // namespace

BENCHMARK(BM_MarchingCubes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_MarchingCubesWelded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    wxInitializer init;
    ThreadCommon_cls::msCPUCount = wxThread::GetCPUCount();
    const bool peer = argc > 1 && std::strcmp(argv[1], "--peer") == 0;
    if (!peer) benchmark::Initialize(&argc, argv);
    MakeField();
    const std::string path = WriteField();
    if (peer) {
        const int rc = Serve(path);
        GVolume.reset();
        return rc;
    }
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    hvbench::PrintRatio(reporter, "welding after the extraction", "BM_MarchingCubes", "BM_MarchingCubesWelded",
                        "the extraction with welding");
    // For bench/marching_cubes_peers.py.
    std::printf("field %s %d %d %d uint16 level %.6f\n", path.c_str(), N, N, N, kLevel * 65535.0f);
    std::printf("triangles %d\n", GTriangles);
    std::printf("welded vertices %d\n", GWeldedVertices);
    for (const char* name : {"BM_MarchingCubes", "BM_MarchingCubesWelded"})
        if (reporter.Best(name) > 0) std::printf("best seconds %s %.6f\n", name, reporter.Best(name) / 1e3);
    benchmark::Shutdown();
    GVolume.reset();
    return 0;
}
