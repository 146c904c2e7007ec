// Adjacency building of a height-field-like grid of two million triangles (1000 x 1000 quads),
// sorted along z with the search window of the shapes and the height-field floor. Above 640,000
// triangles the centroid keys go through the parallel sort.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <cmath>
#include <vector>

#include "MYGL/clsVBOCommon.h"

namespace {

struct Grid {
    std::vector<float> xyz;
    std::vector<unsigned int> triangles;
    int numTriangle = 0;
};

Grid MakeGrid(int quads)
{
    Grid g;
    const int n = quads + 1;
    g.xyz.reserve((size_t)n * n * 3);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const float x = (float)i / quads, y = (float)j / quads;
            g.xyz.insert(g.xyz.end(), {x, y, 0.2f * std::sin(6.0f * x) * std::cos(5.0f * y)});
        }
    g.triangles.reserve((size_t)quads * quads * 6);
    for (int j = 0; j < quads; ++j)
        for (int i = 0; i < quads; ++i) {
            const unsigned int a = (unsigned)(j * n + i), b = a + 1, c = a + (unsigned)n + 1,
                               d = a + (unsigned)n;
            g.triangles.insert(g.triangles.end(), {a, b, c, c, d, a});
        }
    g.numTriangle = quads * quads * 2;
    return g;
}

void BM_ConstructAdjStructure(benchmark::State& state)
{
    static const Grid grid = MakeGrid((int)state.range(0));
    Grid g = grid;
    std::vector<unsigned int> adjacency((size_t)g.numTriangle * 6);
    VBOCommon_cls common;
    for (auto _ : state) {
        state.PauseTiming();
        std::fill(adjacency.begin(), adjacency.end(), 0xFFFFFFFFu);
        state.ResumeTiming();
        common.ConstructAdjStructure(reinterpret_cast<float(*)[3]>(g.xyz.data()), g.triangles.data(),
                                     adjacency.data(), g.numTriangle, 2, 999);
        benchmark::DoNotOptimize(adjacency.data());
    }
    // Share of edges whose neighbour lay within the window.
    size_t paired = 0;
    for (size_t r = 0; r < adjacency.size(); r += 6) {
        paired += adjacency[r + 1] != adjacency[r + 4];
        paired += adjacency[r + 3] != adjacency[r];
        paired += adjacency[r + 5] != adjacency[r + 2];
    }
    state.counters["triangles"] = g.numTriangle;
    state.counters["paired_edges"] = (double)paired / (3.0 * g.numTriangle);
    state.counters["time_per_triangle"] = benchmark::Counter(
        (double)g.numTriangle, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed((int64_t)state.iterations() * g.numTriangle);
}

}  // namespace

BENCHMARK(BM_ConstructAdjStructure)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The parallel sort runs wx threads, so wx must be started as in the program.
int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk()) return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
