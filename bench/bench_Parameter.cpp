// Evaluating one parameter of Hermite keys at random times, per evaluation. The key count runs
// from 10 to 100,000 so that the fitted complexity shows that the key search grows at most
// logarithmically; 1,000 keys at a million random times is the figure scenes are sized by.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "PARAMETER/clsParameter.h"

namespace {

Parameter_cls MakeHermite(int keys)
{
    Parameter_cls p(nullptr, "x", 0);
    p.mCTimeDepend.SetBodyFromDataBOOL(true);
    p.mVCKey.clear();
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> value(-1.0, 1.0);
    for (int i = 0; i < keys; i++) {
        KeyFrame_cls k;
        k.mdX = (double)i / (double)keys;
        k.mdValue = value(rng);
        k.mnType = 2;
        k.mdEaseFactor = 1.0;
        p.mVCKey.push_back(k);
    }
    return p;
}

std::vector<double> RandomTimes(size_t n)
{
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> t(-0.05, 1.05);
    std::vector<double> times(n);
    for (double& x : times) x = t(rng);
    return times;
}

// A million evaluations per iteration; the counter gives the time of one.
void BM_HermiteMillionTimes(benchmark::State& state)
{
    Parameter_cls p = MakeHermite((int)state.range(0));
    const std::vector<double> times = RandomTimes(1000000);
    for (auto _ : state) {
        double sum = 0.0;
        for (double t : times) sum += p.GetValue(t);
        benchmark::DoNotOptimize(sum);
    }
    // Seconds per evaluation (printed with an SI prefix, "n" for nanoseconds).
    state.counters["s_per_eval"] = benchmark::Counter(
        (double)state.iterations() * (double)times.size(),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HermiteMillionTimes)->Arg(1000)->Unit(benchmark::kMillisecond);

// One evaluation per item at growing key counts, for the complexity fit.
void BM_HermiteByKeyCount(benchmark::State& state)
{
    Parameter_cls p = MakeHermite((int)state.range(0));
    const std::vector<double> times = RandomTimes(1 << 16);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.GetValue(times[i]));
        i = (i + 1) & ((1 << 16) - 1);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_HermiteByKeyCount)->RangeMultiplier(10)->Range(10, 100000)->Complexity(benchmark::oLogN);

// The same with the velocity cache on, as curve drawing brackets its evaluations.
void BM_HermitePrecalc(benchmark::State& state)
{
    Parameter_cls p = MakeHermite((int)state.range(0));
    p.PrecalcBegin();
    const std::vector<double> times = RandomTimes(1 << 16);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.GetValue(times[i]));
        i = (i + 1) & ((1 << 16) - 1);
    }
}
BENCHMARK(BM_HermitePrecalc)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
