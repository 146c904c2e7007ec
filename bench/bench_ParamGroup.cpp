// A scene of 10,000 keyed parameter groups evaluated at one time, as a frame of a large scene
// asks for every position, rotation and scale. The goal is well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "CORE/clsParamArena.h"
#include "PARAMETER/clsParamGroup.h"

namespace {

// Groups of three members with `keys` keys each, mixed linear and Hermite spans. With
// `expression`, every group gets that text switched on, item by item as a project is read; with
// `numbered`, followed by that comment opener and the group's number: a text of its own.
std::vector<std::unique_ptr<ParamGroup_cls>> MakeScene(int groups, int keys, const char* expression = nullptr,
                                                       const char* numbered = nullptr)
{
    wxArrayString names;
    names.Add("x");
    names.Add("y");
    names.Add("z");
    std::vector<std::unique_ptr<ParamGroup_cls>> scene;
    scene.reserve((size_t)groups);
    for (int g = 0; g < groups; g++) {
        scene.push_back(std::make_unique<ParamGroup_cls>("Position", names));
        for (Parameter_cls& p : scene.back()->mVCParameter) {
            p.mVCKey.clear();
            for (int k = 0; k < keys; k++) {
                KeyFrame_cls key;
                key.mdX = (double)k / (keys - 1);
                key.mdValue = (double)((g * 7 + k * 13 + p.mIndex) % 17);
                key.mnType = (k + g) % 2 == 0 ? 2 : 1;
                p.mVCKey.push_back(key);
            }
            p.mCTimeDepend.SetBodyFromDataBOOL(true);
        }
        if (expression) {
            wxString text(expression);
            if (numbered) text << numbered << g;
            scene.back()->mCUseExpr.SetBodyFromDataBOOL(true);
            scene.back()->mCExpression.SetBodyFromData(text);
        }
    }
    return scene;
}

void BM_EvaluateKeyedGroups(benchmark::State& state)
{
    const int groups = (int)state.range(0);
    const int keys = (int)state.range(1);
    auto scene = MakeScene(groups, keys);
    double t = 0.0;
    for (auto _ : state) {
        t += 0.0137;
        if (t > 1.0) t -= 1.0;
        double sum = 0.0;
        for (auto& g : scene) {
            const std::vector<double> v = g->GetVInterpolatedValue(t, true, nullptr, false);
            sum += v[0] + v[1] + v[2];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * groups);
}
// The scaling runs repeat: the best of five is what the machine gives when others leave it alone.
BENCHMARK(BM_EvaluateKeyedGroups)->Args({1000, 10})->Args({10000, 10})->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EvaluateKeyedGroups)->Args({10000, 2})->Args({10000, 100})->Unit(benchmark::kMillisecond);

// The same scene where every group also runs an expression, evaluated into one reused buffer as
// a frame does. Groups with the same text share one function in one Lua state; `numbered` gives
// every group a text of its own (a comment with its number): " -- " a function of its own in a
// state shared with other texts, " --[ " (which the sharing does not take) a state of its own, as
// every group had before groups could share.
void EvaluateThroughExpressions(benchmark::State& state, const char* numbered)
{
    const int groups = (int)state.range(0);
    auto scene = MakeScene(groups, 10, "return x * 2, y + nt, z - frame", numbered);
    // Each group builds (or joins) its Lua state on its first evaluation, as when a project is
    // loaded: that happens once, outside the frames timed here.
    std::vector<double> v;
    for (auto& group : scene) group->GetVInterpolatedValue(0.5, true, nullptr, false, v);
    double t = 0.0;
    for (auto _ : state) {
        t += 0.0137;
        if (t > 1.0) t -= 1.0;
        double sum = 0.0;
        for (auto& group : scene) {
            group->GetVInterpolatedValue(t, true, nullptr, false, v);
            sum += v[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * groups);
    state.SetComplexityN(groups);
}

void BM_EvaluateGroupsThroughExpressions(benchmark::State& state)
{
    EvaluateThroughExpressions(state, nullptr);
}
BENCHMARK(BM_EvaluateGroupsThroughExpressions)->Arg(1000)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_EvaluateGroupsThroughDistinctExpressions(benchmark::State& state)
{
    EvaluateThroughExpressions(state, " -- ");
}
BENCHMARK(BM_EvaluateGroupsThroughDistinctExpressions)->Arg(1000)->Arg(10000)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_EvaluateGroupsInStatesOfTheirOwn(benchmark::State& state)
{
    EvaluateThroughExpressions(state, " --[ ");
}
BENCHMARK(BM_EvaluateGroupsInStatesOfTheirOwn)->Arg(10000)->Repetitions(3)->Unit(benchmark::kMillisecond);

// "<what>, 10,000 groups: 5.1 ms per frame (goal 16), 10k / 1k time 10.9 (goal 12), load 3.2",
// from the best repetitions.
void PrintScaling(const hvbench::RatioReporter& r, const char* what, const std::string& small,
                  const std::string& large)
{
    const double s = r.Best(small), l = r.Best(large);
    if (s <= 0.0 || l <= 0.0) return;
    double load[1] = {0.0};
    if (getloadavg(load, 1) != 1) load[0] = -1.0;
    std::printf("%s, 10,000 groups: %.2f ms per frame (goal 16), 10k / 1k time %.1f (goal 12), load %.1f\n", what, l,
                s > 0.0 ? l / s : 0.0, load[0]);
}

// The arena's pages decide the 10,000-group figures: where transparent huge pages are off (or
// the kernel had none to give) the scene lies in small pages and the address cache misses.
void PrintPages()
{
    std::string mode = "unknown";
    if (FILE* f = std::fopen("/sys/kernel/mm/transparent_hugepage/enabled", "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof(line), f)) {
            const char* open = std::strchr(line, '[');
            const char* close = open ? std::strchr(open, ']') : nullptr;
            if (open && close) mode.assign(open + 1, close);
        }
        std::fclose(f);
    }
    long huge = -1;
    if (FILE* f = std::fopen("/proc/self/smaps_rollup", "r")) {
        char line[256];
        while (std::fgets(line, sizeof(line), f)) {
            if (std::strncmp(line, "AnonHugePages:", 14) == 0) huge = std::atol(line + 14);
        }
        std::fclose(f);
    }
    std::printf("parameter arena: %.0f MB mapped, %.0f MB of the process in huge pages (transparent huge pages: %s)\n",
                ParamArena_cls::GetMappedBytes() / 1048576.0, huge / 1024.0, mode.c_str());
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The keyed members alone: what the expressions cannot scale better than, since each group's
    // members, keys and switches lie in memory of their own.
    PrintScaling(reporter, "keyed members only", "BM_EvaluateKeyedGroups/1000/10", "BM_EvaluateKeyedGroups/10000/10");
    PrintScaling(reporter, "one shared expression text", "BM_EvaluateGroupsThroughExpressions/1000",
                 "BM_EvaluateGroupsThroughExpressions/10000");
    PrintScaling(reporter, "a text of its own per group", "BM_EvaluateGroupsThroughDistinctExpressions/1000",
                 "BM_EvaluateGroupsThroughDistinctExpressions/10000");
    hvbench::PrintRatio(reporter, "10,000 groups with texts of their own", "BM_EvaluateGroupsThroughDistinctExpressions/10000",
                        "BM_EvaluateGroupsInStatesOfTheirOwn/10000", "a Lua state per group");
    PrintPages();
    benchmark::Shutdown();
    return 0;
}
