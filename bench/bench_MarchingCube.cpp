// Marching cubes of the isosurface on two 256^3 16-bit fields at the level 0.5 of the full
// range: a sparse one (a sum of twelve Gaussian blobs) and a dense one (the product of three
// sines of period 32 voxels, cut everywhere). The extraction as drawn (512 blocks on at most 12
// workers), and with welding. The fields are written as raw little-endian 16-bit samples (x
// fastest).
//
// With --peer the program runs no benchmark: it prints a "field" line per field and then answers
// bench/marching_cubes_peers.py, which holds VTK in its own process and takes turns with this
// one: each line "run FIELD WELD WORKERS" extracts once into a new extractor (new output arrays,
// as VTK's filters make a new output every run) and answers "ours SECONDS TRIANGLES VERTICES";
// "reuse FIELD WELD WORKERS" does the same with one extractor kept from request to request, whose
// arrays are filled again, as the isosurface does when its level or data change.
//
// Where the dense field's time goes (1 worker, perf stat, load about 30): the extraction proper
// takes about 0.5 s whether welded or not (with the output arrays of the last extraction
// reused). Into a new extractor, as the peers' filters make a new output, the unwelded
// extraction took 6.7-7.3 s and about 130,000 page faults, the welded one 2.4-3.3 s and about
// 40,000: unwelded, every triangle has three vertices of its own (18.8 million, 530 MB of
// positions, normals and indices in 512 block arrays of fresh pages), six times the vertices of
// a welded output, and a page fault cost this shared virtual machine some 50 us. Welded, ours
// takes about the time of vtkFlyingEdges3D (whose new output is mostly fresh memory too).
// The extraction itself (perf by function, sparse field, one worker, arrays reused): a quarter
// is the vertex normals (each the gradient of the trilinear field at the vertex, six
// interpolated samples of eight voxels each, where flying edges interpolates the gradients of
// the edge's two voxels), a quarter the walk over the cut cubes and their edge vertices, a
// sixth the classification of the voxel planes and the blocks' minima and maxima, a few per
// cent the weld's sort. On four workers the sparse field's welded extraction, after a rest as
// the peer script times it, took 1.5 to 2 times flying edges' time (20 ms against 12 at load
// 0.5; 14 ms back to back): of it a tenth is the blocks' minima and maxima over all 16.7 million
// voxels (the surface lies in a fifth of the blocks), a fifth fresh pages and the copy of the
// blocks' output, the rest the cubes and their normals as above.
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

enum Field { SPARSE, DENSE, FIELD_NUM };
const char* const kFieldNames[FIELD_NUM] = {"blobs", "sines"};
std::unique_ptr<VolumeFoRender_cls> GVolume[FIELD_NUM];
int GTriangles = 0;
int GWeldedVertices = 0;

std::unique_ptr<VolumeFoRender_cls> NewVolume(const char* name)
{
    auto volume = std::make_unique<VolumeFoRender_cls>();
    volume->mNumX = volume->mNumY = volume->mNumZ = N;
    volume->mpData_ushort = new unsigned short[(size_t)N * N * N];
    volume->mStrFileCurrent = name;
    return volume;
}

// Twelve blobs inside the cube, each 1 at its centre; their sum clamped to 1. The samples near
// the faces stay far below the level, so that the extraction's periodic upper faces add no
// triangles that the peers would not make.
void MakeBlobs()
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
    GVolume[SPARSE] = NewVolume(kFieldNames[SPARSE]);
    unsigned short* data = GVolume[SPARSE]->mpData_ushort;
    for (int z = 0; z < N; z++)
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++) {
                const double p[3] = {(x + 0.5) / N, (y + 0.5) / N, (z + 0.5) / N};
                double v = 0;
                for (const Blob& b : blobs) {
                    const double d2 = (p[0] - b.x) * (p[0] - b.x) + (p[1] - b.y) * (p[1] - b.y) + (p[2] - b.z) * (p[2] - b.z);
                    v += std::exp(-d2 / (2 * b.sigma * b.sigma));
                }
                data[x + (size_t)N * (y + (size_t)N * z)] = (unsigned short)std::lround(std::min(1.0, v) * 65535.0);
            }
}

// sin(2 pi x / 32) sin(2 pi y / 32) sin(2 pi z / 32) at the voxel centres, -1 to 1 mapped onto
// the full range: the level surface fills the volume. The field repeats across the upper faces
// as the extraction's periodic last layer assumes (the peer script wraps it likewise).
void MakeSines()
{
    GVolume[DENSE] = NewVolume(kFieldNames[DENSE]);
    unsigned short* data = GVolume[DENSE]->mpData_ushort;
    double s[N];
    for (int i = 0; i < N; i++) s[i] = std::sin(2.0 * M_PI * (i + 0.5) / 32.0);
    for (int z = 0; z < N; z++)
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++)
                data[x + (size_t)N * (y + (size_t)N * z)] = (unsigned short)std::lround((s[x] * s[y] * s[z] + 1.0) * 0.5 * 65535.0);
}

std::string WriteField(Field f)
{
    const char* env = std::getenv("HV_MC_BENCH_DIR");
    const std::string dir = env && *env ? env : "/tmp/hv-mc-bench";
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + "/" + kFieldNames[f] + "256_u16.raw";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(GVolume[f]->mpData_ushort, sizeof(unsigned short), (size_t)N * N * N, out);
        std::fclose(out);
    }
    return path;
}

void Extract(benchmark::State& state, bool weld)
{
    VolumeFoRender_cls* volume = GVolume[state.range(0)].get();
    MarchingCube_cls mc;
    for (auto _ : state) {
        volume->mPrepareCounter++;  // new voxels: the extraction runs again
        mc.ConstructVertices(volume, kLevel, weld);
    }
    state.counters["triangles"] = mc.GetTotalTriangle();
    state.counters["vertices"] = mc.GetTotalVertex();
    if (state.range(0) == SPARSE) {
        if (!weld) GTriangles = mc.GetTotalTriangle();
        else GWeldedVertices = mc.GetTotalVertex();
    }
}

void BM_MarchingCubes(benchmark::State& state) { Extract(state, false); }
void BM_MarchingCubesWelded(benchmark::State& state) { Extract(state, true); }

// Answers the peer script's requests until its input ends.
int Serve(const std::string* paths)
{
    for (int f = 0; f < FIELD_NUM; f++)
        std::printf("field %s %s %d %d %d uint16 level %.6f\n", kFieldNames[f], paths[f].c_str(), N, N, N,
                    kLevel * 65535.0f);
    std::printf("ready\n");
    std::fflush(stdout);
    MarchingCube_cls kept;
    std::string word, field;
    int weld = 0, workers = 0;
    while (std::cin >> word >> field >> weld >> workers) {
        if (word != "run" && word != "reuse") break;
        const int f = field == kFieldNames[DENSE] ? DENSE : SPARSE;
        std::unique_ptr<MarchingCube_cls> fresh;
        if (word == "run") fresh = std::make_unique<MarchingCube_cls>();
        MarchingCube_cls& mc = fresh ? *fresh : kept;
        mc.mMaxWorker = workers;
        GVolume[f]->mPrepareCounter++;
        const auto t0 = std::chrono::steady_clock::now();
        mc.ConstructVertices(GVolume[f].get(), kLevel, weld != 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("ours %.6f %d %d\n", seconds, mc.GetTotalTriangle(), mc.GetTotalVertex());
        std::fflush(stdout);
        // The fresh extractor's arrays go with it, outside the time, as VTK's old output goes
        // when its filter is dropped.
    }
    return 0;
}

}  // namespace

// Argument: 0 the sparse field, 1 the dense one.
BENCHMARK(BM_MarchingCubes)->Arg(SPARSE)->Arg(DENSE)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(7);
BENCHMARK(BM_MarchingCubesWelded)->Arg(SPARSE)->Arg(DENSE)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    wxInitializer init;
    ThreadCommon_cls::msCPUCount = wxThread::GetCPUCount();
    const bool peer = argc > 1 && std::strcmp(argv[1], "--peer") == 0;
    if (!peer) benchmark::Initialize(&argc, argv);
    MakeBlobs();
    MakeSines();
    std::string paths[FIELD_NUM];
    for (int f = 0; f < FIELD_NUM; f++) paths[f] = WriteField((Field)f);
    if (peer) {
        const int rc = Serve(paths);
        for (auto& v : GVolume) v.reset();
        return rc;
    }
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    hvbench::PrintRatio(reporter, "welding after the extraction, sparse field", "BM_MarchingCubes/0",
                        "BM_MarchingCubesWelded/0", "the extraction with welding");
    hvbench::PrintRatio(reporter, "welding after the extraction, dense field", "BM_MarchingCubes/1",
                        "BM_MarchingCubesWelded/1", "the extraction with welding");
    std::printf("triangles %d\n", GTriangles);
    std::printf("welded vertices %d\n", GWeldedVertices);
    std::printf("the peers: bench/marching_cubes_peers.py\n");
    benchmark::Shutdown();
    for (auto& v : GVolume) v.reset();
    return 0;
}
