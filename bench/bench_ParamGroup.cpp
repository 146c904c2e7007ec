// A scene of 10,000 keyed parameter groups evaluated at one time, as a frame of a large scene
// asks for every position, rotation and scale. The goal is well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

using Scene = std::vector<std::unique_ptr<ParamGroup_cls>>;

// One frame of keyed groups at the next time.
void KeyedFrame(Scene& scene, double& t)
{
    t += 0.0137;
    if (t > 1.0) t -= 1.0;
    double sum = 0.0;
    for (auto& g : scene) {
        const std::vector<double> v = g->GetVInterpolatedValue(t, true, nullptr, false);
        sum += v[0] + v[1] + v[2];
    }
    benchmark::DoNotOptimize(sum);
}

void BM_EvaluateKeyedGroups(benchmark::State& state)
{
    const int groups = (int)state.range(0);
    const int keys = (int)state.range(1);
    auto scene = MakeScene(groups, keys);
    double t = 0.0;
    for (auto _ : state) KeyedFrame(scene, t);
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
Scene MakeExpressionScene(int groups, const char* numbered)
{
    auto scene = MakeScene(groups, 10, "return x * 2, y + nt, z - frame", numbered);
    // Each group builds (or joins) its Lua state on its first evaluation, as when a project is
    // loaded: that happens once, outside the frames timed here.
    std::vector<double> v;
    for (auto& group : scene) group->GetVInterpolatedValue(0.5, true, nullptr, false, v);
    return scene;
}

// One frame of expression groups at the next time, into one reused buffer.
void ExpressionFrame(Scene& scene, double& t, std::vector<double>& v)
{
    t += 0.0137;
    if (t > 1.0) t -= 1.0;
    double sum = 0.0;
    for (auto& group : scene) {
        group->GetVInterpolatedValue(t, true, nullptr, false, v);
        sum += v[0];
    }
    benchmark::DoNotOptimize(sum);
}

void EvaluateThroughExpressions(benchmark::State& state, const char* numbered)
{
    const int groups = (int)state.range(0);
    auto scene = MakeExpressionScene(groups, numbered);
    std::vector<double> v;
    double t = 0.0;
    for (auto _ : state) ExpressionFrame(scene, t, v);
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

// Best seconds per frame of both sizes, taken in turn round after round: the shared machine
// changes speed for minutes at a time, and repetitions of one size after the other can fall on
// either side of such a change (the best 1k of a fast stretch against the 10k of a slow one).
template <class Frame>
void SizesInTurn(Frame frame, Scene& small, Scene& large, double& bestSmall, double& bestLarge)
{
    bestSmall = bestLarge = 1e300;
    const int rounds = 5;
    for (int round = 0; round < rounds; round++) {
        for (int side = 0; side < 2; side++) {
            const bool isSmall = (side == 0) == (round % 2 == 0);
            Scene& scene = isSmall ? small : large;
            const int frames = isSmall ? 1000 : 100;  // about as long each
            frame(scene);
            const auto t0 = std::chrono::steady_clock::now();
            for (int f = 0; f < frames; f++) frame(scene);
            const double s =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / frames;
            double& best = isSmall ? bestSmall : bestLarge;
            best = std::min(best, s);
        }
    }
}

// "<what>, 10,000 groups: 5.1 ms per frame (goal 16), 10k / 1k time 10.9 (goal 12; …), load
// 3.2": the frame from the best repetition, the ratio from the sizes taken in turn, with the
// repetitions' own ratio beside it.
template <class Frame>
void PrintScaling(const hvbench::RatioReporter& r, const char* what, const std::string& small,
                  const std::string& large, Frame frame, Scene smallScene, Scene largeScene)
{
    const double s = r.Best(small), l = r.Best(large);
    if (s <= 0.0 || l <= 0.0) return;
    double inTurnSmall = 0.0, inTurnLarge = 0.0;
    SizesInTurn(frame, smallScene, largeScene, inTurnSmall, inTurnLarge);
    double load[1] = {0.0};
    if (getloadavg(load, 1) != 1) load[0] = -1.0;
    std::printf("%s, 10,000 groups: %.2f ms per frame (goal 16), 10k / 1k time %.1f (goal 12; best of 5 rounds "
                "taking the sizes in turn: %.3f and %.3f ms; the repetitions above give %.1f), load %.1f\n",
                what, l, inTurnLarge / inTurnSmall, inTurnSmall * 1e3, inTurnLarge * 1e3, l / s, load[0]);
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
    double t = 0.0;
    std::vector<double> v;
    const auto keyed = [&t](Scene& scene) { KeyedFrame(scene, t); };
    const auto expressions = [&t, &v](Scene& scene) { ExpressionFrame(scene, t, v); };
    if (reporter.Best("BM_EvaluateKeyedGroups/10000/10") > 0.0)
        PrintScaling(reporter, "keyed members only", "BM_EvaluateKeyedGroups/1000/10", "BM_EvaluateKeyedGroups/10000/10",
                     keyed, MakeScene(1000, 10), MakeScene(10000, 10));
    if (reporter.Best("BM_EvaluateGroupsThroughExpressions/10000") > 0.0)
        PrintScaling(reporter, "one shared expression text", "BM_EvaluateGroupsThroughExpressions/1000",
                     "BM_EvaluateGroupsThroughExpressions/10000", expressions, MakeExpressionScene(1000, nullptr),
                     MakeExpressionScene(10000, nullptr));
    if (reporter.Best("BM_EvaluateGroupsThroughDistinctExpressions/10000") > 0.0)
        PrintScaling(reporter, "a text of its own per group", "BM_EvaluateGroupsThroughDistinctExpressions/1000",
                     "BM_EvaluateGroupsThroughDistinctExpressions/10000", expressions,
                     // Texts of the same length that no group of the other size has: equal texts
                     // would share one function across the two scenes.
                     MakeExpressionScene(1000, " --:"), MakeExpressionScene(10000, " -- "));
    hvbench::PrintRatio(reporter, "10,000 groups with texts of their own", "BM_EvaluateGroupsThroughDistinctExpressions/10000",
                        "BM_EvaluateGroupsInStatesOfTheirOwn/10000", "a Lua state per group");
    PrintPages();
    benchmark::Shutdown();
    return 0;
}
