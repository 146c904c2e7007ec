// Marching cubes of the isosurface on two 16-bit fields at 64^3, 128^3 and 256^3 (the sizes users
// meet), at the level 0.5 of the full range: a sparse one (a sum of twelve Gaussian blobs) and a dense one (the product of three
// sines of period 32 voxels, cut everywhere). The extraction as drawn (512 blocks on at most 12
// workers), and with welding. The fields are written as raw little-endian 16-bit samples (x
// fastest).
//
// With --peer the program runs no benchmark: it prints a "field" line per field and size (named
// like "sines64") and then answers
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
//
// At 64^3 and 128^3 (dense field, one worker, arrays reused, perf by function) the fixed and
// per-block costs (the 512 blocks' set-up, their lists, the minima and maxima, the hand-over)
// came to a few per cent; the time went per vertex and per cube: the normals 43 %, the cubes
// 27 %, the edge vertices 17 %, the copy into the block arrays 10 %. The normal of an edge
// vertex now reads the voxels its six samples need once and blends the rows two samples share
// once, in the general sample's order (its bits unchanged), and each cube edge's slot is found
// from pointers set once a layer: 64^3 went from 15.5 to 10 ms. What is left is the table walk
// itself (a data-dependent branch per triangle corner: vertex made or found), the two edge
// fractions of an x or y edge (taken both ways, in double precision) and, into a new extractor,
// the fresh pages of the output.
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
#include <vector>
#include <sys/stat.h>

#include "BenchRatio.h"
#include "CORE/clsThreadCommon.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SIMDATA/clsVolumeFoRender.h"

namespace {

const float kLevel = 0.5f;
const int kSizes[] = {64, 128, 256};
const int SIZE_NUM = 3;

enum Field { SPARSE, DENSE, FIELD_NUM };
const char* const kFieldNames[FIELD_NUM] = {"blobs", "sines"};
std::unique_ptr<VolumeFoRender_cls> GVolume[FIELD_NUM][SIZE_NUM];
int GTriangles[SIZE_NUM] = {};
int GWeldedVertices[SIZE_NUM] = {};

std::unique_ptr<VolumeFoRender_cls> NewVolume(const char* name, int N)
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
void MakeBlobs(int s, int N)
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
    GVolume[SPARSE][s] = NewVolume(kFieldNames[SPARSE], N);
    unsigned short* data = GVolume[SPARSE][s]->mpData_ushort;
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
void MakeSines(int si, int N)
{
    GVolume[DENSE][si] = NewVolume(kFieldNames[DENSE], N);
    unsigned short* data = GVolume[DENSE][si]->mpData_ushort;
    std::vector<double> s((size_t)N);
    for (int i = 0; i < N; i++) s[(size_t)i] = std::sin(2.0 * M_PI * (i + 0.5) / 32.0);
    for (int z = 0; z < N; z++)
        for (int y = 0; y < N; y++)
            for (int x = 0; x < N; x++)
                data[x + (size_t)N * (y + (size_t)N * z)] =
                    (unsigned short)std::lround((s[(size_t)x] * s[(size_t)y] * s[(size_t)z] + 1.0) * 0.5 * 65535.0);
}

std::string WriteField(Field f, int s)
{
    const char* env = std::getenv("HV_MC_BENCH_DIR");
    const std::string dir = env && *env ? env : "/tmp/hv-mc-bench";
    mkdir(dir.c_str(), 0755);
    const int N = kSizes[s];
    const std::string path = dir + "/" + kFieldNames[f] + std::to_string(N) + "_u16.raw";
    if (FILE* out = std::fopen(path.c_str(), "wb")) {
        std::fwrite(GVolume[f][s]->mpData_ushort, sizeof(unsigned short), (size_t)N * N * N, out);
        std::fclose(out);
    }
    return path;
}

void Extract(benchmark::State& state, bool weld)
{
    const int s = (int)state.range(1);
    VolumeFoRender_cls* volume = GVolume[state.range(0)][s].get();
    MarchingCube_cls mc;
    for (auto _ : state) {
        volume->mPrepareCounter++;  // new voxels: the extraction runs again
        mc.ConstructVertices(volume, kLevel, weld);
    }
    state.counters["triangles"] = mc.GetTotalTriangle();
    state.counters["vertices"] = mc.GetTotalVertex();
    if (state.range(0) == SPARSE) {
        if (!weld) GTriangles[s] = mc.GetTotalTriangle();
        else GWeldedVertices[s] = mc.GetTotalVertex();
    }
}

void BM_MarchingCubes(benchmark::State& state) { Extract(state, false); }
void BM_MarchingCubesWelded(benchmark::State& state) { Extract(state, true); }

// Answers the peer script's requests until its input ends.
int Serve(const std::string paths[FIELD_NUM][SIZE_NUM])
{
    for (int si = 0; si < SIZE_NUM; si++)
        for (int f = 0; f < FIELD_NUM; f++) {
            const int N = kSizes[si];
            std::printf("field %s%d %s %d %d %d uint16 level %.6f\n", kFieldNames[f], N, paths[f][si].c_str(), N, N, N,
                        kLevel * 65535.0f);
        }
    std::printf("ready\n");
    std::fflush(stdout);
    MarchingCube_cls kept;
    std::string word, field;
    int weld = 0, workers = 0;
    while (std::cin >> word >> field >> weld >> workers) {
        if (word != "run" && word != "reuse") break;
        VolumeFoRender_cls* volume = nullptr;
        for (int si = 0; si < SIZE_NUM; si++)
            for (int f = 0; f < FIELD_NUM; f++)
                if (field == kFieldNames[f] + std::to_string(kSizes[si])) volume = GVolume[f][si].get();
        if (!volume) break;
        std::unique_ptr<MarchingCube_cls> fresh;
        if (word == "run") fresh = std::make_unique<MarchingCube_cls>();
        MarchingCube_cls& mc = fresh ? *fresh : kept;
        mc.mMaxWorker = workers;
        volume->mPrepareCounter++;
        const auto t0 = std::chrono::steady_clock::now();
        mc.ConstructVertices(volume, kLevel, weld != 0);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        std::printf("ours %.6f %d %d\n", seconds, mc.GetTotalTriangle(), mc.GetTotalVertex());
        std::fflush(stdout);
        // The fresh extractor's arrays go with it, outside the time, as VTK's old output goes
        // when its filter is dropped.
    }
    return 0;
}

}  // namespace

// Arguments: 0 the sparse field, 1 the dense one; the size 64^3, 128^3, 256^3.
BENCHMARK(BM_MarchingCubes)->ArgsProduct({{SPARSE, DENSE}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_MarchingCubesWelded)->ArgsProduct({{SPARSE, DENSE}, {0, 1, 2}})->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

int main(int argc, char** argv)
{
    wxInitializer init;
    ThreadCommon_cls::msCPUCount = wxThread::GetCPUCount();
    const bool peer = argc > 1 && std::strcmp(argv[1], "--peer") == 0;
    if (!peer) benchmark::Initialize(&argc, argv);
    std::string paths[FIELD_NUM][SIZE_NUM];
    for (int si = 0; si < SIZE_NUM; si++) {
        MakeBlobs(si, kSizes[si]);
        MakeSines(si, kSizes[si]);
        for (int f = 0; f < FIELD_NUM; f++) paths[f][si] = WriteField((Field)f, si);
    }
    auto release = []() {
        for (auto& row : GVolume)
            for (auto& v : row) v.reset();
    };
    if (peer) {
        const int rc = Serve(paths);
        release();
        return rc;
    }
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (int si = 0; si < SIZE_NUM; si++)
        for (int f = 0; f < FIELD_NUM; f++) {
            const std::string arg = "/" + std::to_string(f) + "/" + std::to_string(si);
            const std::string what = std::string("welding after the extraction, ") + (f == SPARSE ? "sparse" : "dense") +
                                     " field " + std::to_string(kSizes[si]) + "^3";
            hvbench::PrintRatio(reporter, what.c_str(), ("BM_MarchingCubes" + arg).c_str(),
                                ("BM_MarchingCubesWelded" + arg).c_str(), "the extraction with welding");
        }
    for (int si = 0; si < SIZE_NUM; si++)
        if (GTriangles[si] > 0 || GWeldedVertices[si] > 0)
            std::printf("sparse field %d^3: triangles %d, welded vertices %d\n", kSizes[si], GTriangles[si],
                    GWeldedVertices[si]);
    std::printf("the peers: bench/marching_cubes_peers.py\n");
    benchmark::Shutdown();
    release();
    return 0;
}
