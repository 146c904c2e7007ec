// A scene of 10,000 keyed parameter groups evaluated at one time, as a frame of a large scene
// asks for every position, rotation and scale. The goal is well under a frame (16 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "PARAMETER/clsParamGroup.h"

namespace {

// Groups of three members with `keys` keys each, mixed linear and Hermite spans.
std::vector<std::unique_ptr<ParamGroup_cls>> MakeScene(int groups, int keys)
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
BENCHMARK(BM_EvaluateKeyedGroups)->Args({10000, 2})->Args({10000, 10})->Args({10000, 100})->Unit(benchmark::kMillisecond);

// The same scene where every group also runs an expression of its own in its own Lua state.
void BM_EvaluateGroupsThroughExpressions(benchmark::State& state)
{
    const int groups = (int)state.range(0);
    auto scene = MakeScene(groups, 10);
    for (auto& g : scene) {
        g->mCUseExpr.SetBodyFromDataBOOL(true);
        g->mCExpression.SetBodyFromData(wxString("return x * 2, y + nt, z - frame"));
    }
    // Each group builds its Lua state on its first evaluation, as when a project is loaded:
    // that happens once, outside the frames timed here.
    for (auto& g : scene) benchmark::DoNotOptimize(g->GetVInterpolatedValue(0.5, true, nullptr, false));
    double t = 0.0;
    for (auto _ : state) {
        t += 0.0137;
        if (t > 1.0) t -= 1.0;
        double sum = 0.0;
        for (auto& g : scene) sum += g->GetVInterpolatedValue(t, true, nullptr, false)[0];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * groups);
    state.SetComplexityN(groups);
}
BENCHMARK(BM_EvaluateGroupsThroughExpressions)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
