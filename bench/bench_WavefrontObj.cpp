// Reading an OBJ file of 2 million triangles (with texture coordinates and normals, as exporters
// write them) into the mesh store, against tinyobjloader's LoadObj on the same file; and the
// inside test of 1 million points against a closed mesh of 100,000 triangles on 1 and 4 threads.
// The store's read does more than LoadObj (normals where needed, vertex splitting, adjacency),
// so the adjacency step is also timed on its own and a ratio without it is printed. Two hostile
// files of a million faces each (all on the same three vertices; one face of a million corners)
// show that the read stays linear in the face count.
#include <benchmark/benchmark.h>
#include <tiny_obj_loader.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "BenchRatio.h"
#include "SCENEOBJ/clsMeshBase2.h"

namespace {

std::string GDir;
std::string GPath;

// A closed latitude-longitude sphere: rings * segments quads, each written as two triangles.
std::string SphereText(int rings, int segments, bool attributes)
{
    std::string s;
    s.reserve((size_t)rings * segments * 160);
    char line[256];
    const double pi = 3.14159265358979;
    for (int r = 0; r <= rings; ++r)
        for (int k = 0; k <= segments; ++k) {
            const double th = pi * r / rings, ph = 2 * pi * k / segments;
            const double x = std::sin(th) * std::cos(ph), y = std::sin(th) * std::sin(ph), z = std::cos(th);
            std::snprintf(line, sizeof line, "v %.6f %.6f %.6f\n", x, y, z);
            s += line;
            if (!attributes) continue;
            std::snprintf(line, sizeof line, "vt %.6f %.6f\nvn %.6f %.6f %.6f\n", (double)k / segments,
                          (double)r / rings, x, y, z);
            s += line;
        }
    auto id = [&](int r, int k) { return r * (segments + 1) + k + 1; };
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < segments; ++k) {
            const int a = id(r, k), b = id(r + 1, k), c = id(r + 1, k + 1), d = id(r, k + 1);
            if (attributes)
                std::snprintf(line, sizeof line, "f %d/%d/%d %d/%d/%d %d/%d/%d\nf %d/%d/%d %d/%d/%d %d/%d/%d\n",
                              a, a, a, b, b, b, c, c, c, a, a, a, c, c, c, d, d, d);
            else
                std::snprintf(line, sizeof line, "f %d %d %d\nf %d %d %d\n", a, b, c, a, c, d);
            s += line;
        }
    return s;
}

void MakeFile()
{
    GDir = (std::filesystem::temp_directory_path() / "hvbench-obj-XXXXXX").string();
    if (!mkdtemp(GDir.data())) std::abort();
    GPath = GDir + "/sphere.obj";
    const std::string text = SphereText(1000, 1000, true);  // 2,000,000 triangles
    FILE* f = std::fopen(GPath.c_str(), "wb");
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
    std::printf("OBJ file: %.1f MB\n", (double)text.size() / 1e6);
}

void BM_MeshStoreReadObj(benchmark::State& state)
{
    for (auto _ : state) {
        MeshBase2_cls mesh;
        if (!mesh.ReadObjFile(wxString::FromUTF8(GPath), 0, false)) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(mesh.mVIndex.data());
        state.counters["triangles"] = mesh.GetNumTriangle();
    }
}

void BM_TinyObjLoadObj(benchmark::State& state)
{
    for (auto _ : state) {
        tinyobj::attrib_t attrib;
        std::vector<tinyobj::shape_t> shapes;
        std::vector<tinyobj::material_t> materials;
        std::string warn, err;
        if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, GPath.c_str(), GDir.c_str(), true))
            state.SkipWithError("tinyobjloader failed");
        size_t n = 0;
        for (const auto& s : shapes) n += s.mesh.indices.size() / 3;
        state.counters["triangles"] = (double)n;
    }
}

// The adjacency step of the store's read, on the mesh it read.
void BM_MeshStoreAdjacency(benchmark::State& state)
{
    MeshBase2_cls mesh;
    mesh.ReadObjFile(wxString::FromUTF8(GPath), 0, false);
    for (auto _ : state) {
        mesh.ConstructAdjStructure();
        benchmark::DoNotOptimize(mesh.mVAdjacent.data());
    }
}

void BM_IsInside(benchmark::State& state)
{
    static MeshBase2_cls mesh;
    static std::vector<float> points;
    if (points.empty()) {
        const std::string text = SphereText(224, 224, false);  // about 100,000 triangles
        mesh.ReadObjText(text.data(), text.data() + text.size(), "", 0, false);
        mesh.mstrPath = "sphere";
        mesh.CheckTree();
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> u(-1.1f, 1.1f);
        points.resize(3 * 1000000);
        for (float& p : points) p = u(rng);
    }
    const int threads = (int)state.range(0);
    const size_t n = points.size() / 3;
    for (auto _ : state) {
        std::vector<long> inside((size_t)threads, 0);
        std::vector<std::thread> workers;
        for (int w = 0; w < threads; ++w)
            workers.emplace_back([&, w]() {
                std::vector<int> tags((size_t)mesh.GetTagBufferSize());
                const size_t from = n * (size_t)w / (size_t)threads, to = n * (size_t)(w + 1) / (size_t)threads;
                long count = 0;  // counted here: neighbouring counters would share a cache line
                for (size_t i = from; i < to; ++i)
                    count += mesh.IsInside(points[3 * i], points[3 * i + 1], points[3 * i + 2], (int)tags.size(),
                                           tags.data());
                inside[(size_t)w] = count;
            });
        for (std::thread& t : workers) t.join();
        long total = 0;
        for (long v : inside) total += v;
        state.counters["inside_share"] = (double)total / (double)n;
    }
    state.counters["triangles"] = mesh.GetNumTriangle();
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)n);
}

// arg 0: a million triangles on the same three vertices; 1: one face of a million corners.
void BM_MeshStoreReadCrowded(benchmark::State& state)
{
    const int n = 1000000;
    std::string text;
    if (state.range(0) == 0) {
        text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
        for (int i = 0; i < n; ++i) text += (i % 2) ? "f 1 3 2\n" : "f 1 2 3\n";
    } else {
        char line[64];
        for (int i = 0; i < n; ++i) {
            const double a = 6.2831853 * i / n;
            std::snprintf(line, sizeof line, "v %.6f %.6f 0\n", std::cos(a), std::sin(a));
            text += line;
        }
        text += "f";
        for (int i = 1; i <= n; ++i) text += " " + std::to_string(i);
        text += "\n";
    }
    for (auto _ : state) {
        MeshBase2_cls mesh;
        mesh.ReadObjText(text.data(), text.data() + text.size(), "", 0, false);
        benchmark::DoNotOptimize(mesh.mVAdjacent.data());
        state.counters["triangles"] = mesh.GetNumTriangle();
    }
}

BENCHMARK(BM_MeshStoreReadCrowded)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
// The two reads and the adjacency step: seven repetitions each, one read per repetition,
// interleaved in random order with each other (see main); their medians are compared.
BENCHMARK(BM_MeshStoreReadObj)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->UseRealTime();
BENCHMARK(BM_TinyObjLoadObj)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->UseRealTime();
BENCHMARK(BM_MeshStoreAdjacency)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(7)->UseRealTime();
BENCHMARK(BM_IsInside)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init;  // the parallel sort of the adjacency runs wx threads
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    MakeFile();
    hvbench::RatioReporter reporter;
    double loadStart[1] = {-1.0};
    getloadavg(loadStart, 1);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.Median("BM_MeshStoreReadObj"), peer = reporter.Median("BM_TinyObjLoadObj"),
                 adjacency = reporter.Median("BM_MeshStoreAdjacency");
    if (ours > 0 && peer > 0) {
        std::printf("OBJ read, medians of 7 interleaved rounds: mesh store %s by %.2f\u00d7 than tinyobjloader "
                    "(goal: at least as fast; ours %.4g ms, tinyobjloader %.4g ms; load %.2f at the start)\n",
                    ours <= peer ? "faster" : "slower", ours <= peer ? peer / ours : ours / peer, ours, peer,
                    loadStart[0]);
        if (adjacency > 0 && adjacency < ours)
            std::printf("OBJ read without the adjacency step: faster by %.2f\u00d7\n", peer / (ours - adjacency));
        std::printf("fair: both read the same file from /tmp (in the page cache after the first read) in one process, "
                    "their rounds interleaved in random order; ours also builds normals, splits vertices and builds "
                    "the adjacency, tinyobjloader triangulates\n");
    }
    const double one = reporter.Time("BM_IsInside/1"), four = reporter.Time("BM_IsInside/4");
    if (one > 0 && four > 0) {
        std::printf("Inside test: 4 threads faster than 1 by %.2fx\n", one / four);
        // The speed-up against what the machine gives 4 threads in this run.
        hvbench::PrintAgainstProbe("Inside test on 4 threads against 1", one / four, 4, hvbench::ProbeSpeedup(4));
        double load[1] = {-1.0};
        if (getloadavg(load, 1) == 1) std::printf("load (1-minute average) %.2f\n", load[0]);
    }
    for (const char* name : {"BM_MeshStoreReadCrowded/0", "BM_MeshStoreReadCrowded/1"}) {
        const double t = reporter.Time(name);
        if (t > 0)
            std::printf("%s: %.0f ms for a million faces (goal < 1000 ms)\n",
                        name[24] == '0' ? "Triangles on three vertices" : "One face of a million corners", t);
    }
    std::error_code ec;
    std::filesystem::remove_all(GDir, ec);
    benchmark::Shutdown();
    return 0;
}
