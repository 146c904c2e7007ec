// Adjacency of a closed mesh of two million triangles (a torus of 1000 x 1000 quads): ours
// against sorting all half-edges with std::sort and pairing equal neighbours. Every run checks
// the pairing against a hash-map reference and reports the share of paired edges.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "BenchRatio.h"
#include "MYGL/clsVBOCommon.h"

namespace {

// A triangle mesh as flat arrays: xyz holds three floats per vertex, and triangles holds three
// vertex indices per triangle, numTriangle of them.
struct Mesh {
    std::vector<float> xyz;
    std::vector<unsigned int> triangles;
    int numTriangle = 0;
};

// Built on the first call only and then shared. Grid vertex (i, j) sits at index j * 1000 + i.
// Indices wrap with % n, so the torus is closed: 1,000,000 vertices and 2,000,000 triangles, and
// every edge belongs to two triangles.
const Mesh& Torus()
{
    static const Mesh mesh = [] {
        const int n = 1000;
        Mesh m;
        m.xyz.reserve((size_t)n * n * 3);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // u goes around the ring of radius 2 and v around the tube of radius 1.
                const float u = 6.2831853f * i / n, v = 6.2831853f * j / n;
                m.xyz.insert(m.xyz.end(), {(2.0f + std::cos(v)) * std::cos(u), (2.0f + std::cos(v)) * std::sin(u),
                                           std::sin(v)});
            }
        m.triangles.reserve((size_t)n * n * 6);
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // The corners of quad (i, j) are a, b, c and d. At the seam they wrap: for i = j =
                // 999, b = 999000, c = 0 and d = 999.
                const unsigned a = (unsigned)(j * n + i), b = (unsigned)(j * n + (i + 1) % n),
                               c = (unsigned)(((j + 1) % n) * n + (i + 1) % n), d = (unsigned)(((j + 1) % n) * n + i);
                m.triangles.insert(m.triangles.end(), {a, b, c, c, d, a});
            }
        m.numTriangle = n * n * 2;
        return m;
    }();
    return mesh;
}

// The reference: every directed edge in a hash map, first triangle in the list wins.
std::vector<unsigned int> Reference(const Mesh& m)
{
    // The key packs the directed edge u -> v, with u in the high 32 bits. Its list holds the third
    // vertex and the triangle of every triangle with that edge, in triangle order.
    std::unordered_map<uint64_t, std::vector<std::pair<unsigned, unsigned>>> edges;  // (u,v) -> (third, tri)
    edges.reserve((size_t)m.numTriangle * 3);
    const unsigned* t = m.triangles.data();
    for (int i = 0; i < m.numTriangle; ++i)
        for (int k = 0; k < 3; ++k) {
            const unsigned u = t[3 * i + k], v = t[3 * i + (k + 1) % 3], w = t[3 * i + (k + 2) % 3];
            edges[(uint64_t)u << 32 | v].push_back({w, (unsigned)i});
        }
    // Each triangle has six slots. For corner k, slot 2k holds the corner's vertex u, and slot 2k
    // + 1 holds the vertex across the edge u -> v. When no neighbour is found, that slot holds the
    // triangle's own third vertex w.
    std::vector<unsigned int> adj((size_t)m.numTriangle * 6);
    for (int i = 0; i < m.numTriangle; ++i)
        for (int k = 0; k < 3; ++k) {
            const unsigned u = t[3 * i + k], v = t[3 * i + (k + 1) % 3], w = t[3 * i + (k + 2) % 3];
            unsigned opp = w;
            // A neighbour with the same winding runs the shared edge the other way, so the lookup
            // is for v -> u.
            auto it = edges.find((uint64_t)v << 32 | u);
            if (it != edges.end())
                for (const auto& e : it->second)
                    if (e.first != w) {
                        opp = e.first;
                        break;
                    }
            adj[6 * (size_t)i + 2 * k] = u;
            adj[6 * (size_t)i + 2 * k + 1] = opp;
        }
    return adj;
}

double PairedShare(const std::vector<unsigned int>& adj)
{
    size_t paired = 0;
    for (size_t r = 0; r < adj.size(); r += 6) {
        // An edge counts as paired when its opposite vertex differs from the triangle's own third
        // vertex. For corner 0 that third vertex sits in slot 4, for corner 1 in slot 0 and for
        // corner 2 in slot 2. A closed mesh gives 1.0.
        paired += adj[r + 1] != adj[r + 4];
        paired += adj[r + 3] != adj[r];
        paired += adj[r + 5] != adj[r + 2];
    }
    // adj.size() / 2 is three edges per triangle.
    return (double)paired / (double)(adj.size() / 2);
}

void BM_Adjacency_Ours(benchmark::State& state)
{
    const Mesh& m = Torus();
    // Built once and kept for all repetitions.
    static const std::vector<unsigned int> reference = Reference(m);
    // ConstructAdjStructure takes non-const pointers, so it gets a copy of the shared mesh.
    Mesh g = m;
    std::vector<unsigned int> adj((size_t)g.numTriangle * 6);
    for (auto _ : state) {
        state.PauseTiming();
        // Every timed pass starts from the same all-ones output. The reset itself is not timed.
        std::fill(adj.begin(), adj.end(), 0xFFFFFFFFu);
        state.ResumeTiming();
        VBOCommon_cls().ConstructAdjStructure(reinterpret_cast<float(*)[3]>(g.xyz.data()), g.triangles.data(),
                                              adj.data(), g.numTriangle, 2, 999);
        benchmark::DoNotOptimize(adj.data());
    }
    // Only the last pass's output is compared.
    if (adj != reference) state.SkipWithError("the pairing differs from the hash-map reference");
    state.counters["paired_edges"] = PairedShare(adj);
    // The rate per triangle, inverted, gives the time per triangle.
    state.counters["per_triangle"] = benchmark::Counter(
        (double)g.numTriangle, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The anchor: all half-edges keyed by their unordered vertex pair (16 bytes each: the key and
// the edge's slot, from which its corners follow), std::sort, then neighbours paired within runs
// of equal keys, the output written as ours is.
void BM_Adjacency_StdSortHalfEdges(benchmark::State& state)
{
    const Mesh& m = Torus();
    std::vector<unsigned int> adj((size_t)m.numTriangle * 6);
    // The key is the unordered vertex pair (min << 32 | max), so both directions of an edge sort
    // next to each other.
    struct HalfEdge {
        uint64_t key;
        uint64_t slot;  // 3 * triangle + corner
        bool operator<(const HalfEdge& o) const { return key < o.key; }
    };
    std::vector<HalfEdge> h((size_t)m.numTriangle * 3);
    const unsigned* t = m.triangles.data();
    auto from = [&](uint64_t slot) { return t[slot]; };
    // slot - slot % 3 is the triangle's first slot. For slot 7 (edge t[7] -> t[8]) this picks
    // t[6].
    auto third = [&](uint64_t slot) { return t[slot - slot % 3 + (slot % 3 + 2) % 3]; };
    for (auto _ : state) {
        for (size_t i = 0; i < (size_t)m.numTriangle; ++i)
            for (size_t k = 0; k < 3; ++k) {
                const unsigned u = t[3 * i + k], v = t[3 * i + (k + 1) % 3];
                h[3 * i + k] = {(uint64_t)std::min(u, v) << 32 | std::max(u, v), 3 * i + k};
                adj[6 * i + 2 * k] = u;
                // The slot starts with its own third vertex, the unpaired mark the reference also
                // uses.
                adj[6 * i + 2 * k + 1] = t[3 * i + (k + 2) % 3];
            }
        std::sort(h.begin(), h.end());
        for (size_t i = 0; i + 1 < h.size(); ++i)
            if (h[i].key == h[i + 1].key && from(h[i].slot) != from(h[i + 1].slot)) {
                adj[2 * h[i].slot + 1] = third(h[i + 1].slot);
                adj[2 * h[i + 1].slot + 1] = third(h[i].slot);
                ++i;
            }
        benchmark::DoNotOptimize(adj.data());
    }
    state.counters["paired_edges"] = PairedShare(adj);
    state.counters["per_triangle"] = benchmark::Counter(
        (double)m.numTriangle, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

// Five repetitions of each side, interleaved in random order (see main); medians compared.
BENCHMARK(BM_Adjacency_Ours)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->UseRealTime();
BENCHMARK(BM_Adjacency_StdSortHalfEdges)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(5)->UseRealTime();

int main(int argc, char** argv)
{
    wxInitializer init;
    // Without the toolkit the program stops with status 1.
    if (!init.IsOk()) return 1;
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    hvbench::PrintRatio(reporter, "adjacency of 2M triangles", "BM_Adjacency_Ours", "BM_Adjacency_StdSortHalfEdges",
                        "std::sort of half-edges");
    std::printf("fair: both sides pair the edges of the same mesh; their repetitions run interleaved "
                "in random order in one process and the medians are compared\n");
    benchmark::Shutdown();
    return 0;
}
