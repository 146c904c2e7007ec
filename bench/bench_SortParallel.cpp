// The parallel sort against std::sort on one thread and against the libstdc++ parallel mode
// sort, for 1, 10 and 40 million records, and against itself limited to one thread. The
// repetitions of all sides run interleaved in random order; the summary compares their medians,
// sets our speed-ups beside the CPU probe's and prints the load.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <vector>

#ifdef _OPENMP
#include <parallel/algorithm>
#endif

#include "BenchRatio.h"
#include "CORE/clsSortParallel.h"
#include "CORE/clsThreadCommon.h"

namespace {

// The four sides being compared; kOursOneThread runs the same sort as kOurs and differs only in
// the CPU limit Sort sets around the call.
enum Kind { kStd, kGnu, kOurs, kOursOneThread };

// Builds the records for n once and then returns that cached copy, so every side and every
// repetition sorts identical keys: n = 1000000 gives indices 0 to 999999 with float keys in
// [-1000, 1000).
const std::vector<ArrayAndIndex_cls>& Input(int n)
{
    // References into a std::map stay valid when other sizes are added later, so a reference
    // returned for one size survives the next size's build.
    static std::map<int, std::vector<ArrayAndIndex_cls>> cache;
    std::vector<ArrayAndIndex_cls>& v = cache[n];
    if (v.empty()) {
        // The fixed seed makes the key sequence the same on every run of the program.
        std::mt19937 rng(2024);
        std::uniform_real_distribution<float> d(-1000.0f, 1000.0f);
        v.resize((size_t)n);
        for (int i = 0; i < n; i++) {
            v[(size_t)i].mIndex = i;
            v[(size_t)i].mfKey = d(rng);
        }
    }
    return v;
}

void Sort(Kind kind, std::vector<ArrayAndIndex_cls>& v)
{
    switch (kind) {
    case kStd: std::sort(v.begin(), v.end()); break;
    case kGnu:
#ifdef _OPENMP
        __gnu_parallel::sort(v.begin(), v.end());
#else
        std::sort(v.begin(), v.end());
#endif
        break;
    case kOurs: SortParallel_cls().SortParallel(v.data(), (int)v.size()); break;
    case kOursOneThread:
        // A CPU count of 1 is set only for this call and put back to 0 right after, so the limit
        // never reaches the kOurs side that may run next.
        ThreadCommon_cls::msUsableCPUCount = 1;
        SortParallel_cls().SortParallel(v.data(), (int)v.size());
        ThreadCommon_cls::msUsableCPUCount = 0;
        break;
    }
}

void BM_Sort(benchmark::State& state, Kind kind)
{
    const int n = (int)state.range(0);
    const std::vector<ArrayAndIndex_cls>& in = Input(n);
    std::vector<ArrayAndIndex_cls> work(in.size());
    for (auto _ : state) {
        // Each iteration sorts a fresh copy, because the previous sort left work already sorted;
        // only the sort itself falls between t0 and SetIterationTime, so the copy is not counted
        // in the manual time.
        std::copy(in.begin(), in.end(), work.begin());
        auto t0 = std::chrono::steady_clock::now();
        Sort(kind, work);
        double sec = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        state.SetIterationTime(sec);
        benchmark::DoNotOptimize(work.data());
    }
    // Only the last iteration's output is checked; if it is not in order, the whole run is
    // reported as an error.
    if (!std::is_sorted(work.begin(), work.end())) state.SkipWithError("not sorted");
    // For example, 10 iterations of 1,000,000 records count as 10,000,000 items.
    state.SetItemsProcessed(state.iterations() * (int64_t)n);
}

void Register()
{
    // Larger sizes get fewer iterations (10, 2 and 1) to keep each repetition short.
    const struct {
        int n;
        int iterations;
    } sizes[] = {{1000000, 10}, {10000000, 2}, {40000000, 1}};
    // Five repetitions of each, interleaved in random order (see main).
    for (const auto& s : sizes) {
        // With Arg, the run is named like "StdSortOneThread/1000000", the same form of key that
        // main passes to the reporter lookups.
        benchmark::RegisterBenchmark("StdSortOneThread", BM_Sort, kStd)
            ->Arg(s.n)->Iterations(s.iterations)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("GnuParallelSort", BM_Sort, kGnu)
            ->Arg(s.n)->Iterations(s.iterations)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SortParallelOneThread", BM_Sort, kOursOneThread)
            ->Arg(s.n)->Iterations(s.iterations)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SortParallel", BM_Sort, kOurs)
            ->Arg(s.n)->Iterations(s.iterations)->Repetitions(5)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    wxInitializer init;  // the worker threads are wx threads
    if (!init.IsOk()) return 1;
    Register();
    std::vector<char*> args = hvbench::Interleaved(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Any argument the library did not take ends the program with status 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double probe = hvbench::ProbeSpeedup(4);
    const int cpus = ThreadCommon_cls::GetUsableCPUCount();
    // If getloadavg fails, the load keeps -1.0 and is printed as that value.
    double load[1] = {-1.0};
    getloadavg(load, 1);
    std::printf("processors this process may run on: %d, load %.1f\n", cpus, load[0]);
    for (const char* n : {"1000000", "10000000", "40000000"}) {
        const std::string what = std::string("sort of ") + n + " records";
        hvbench::PrintRatio(reporter, what.c_str(), std::string("SortParallel/") + n, std::string("StdSortOneThread/") + n,
                            "std::sort on one thread");
        hvbench::PrintRatio(reporter, what.c_str(), std::string("SortParallel/") + n, std::string("GnuParallelSort/") + n,
                            "GNU parallel mode");
        const double ours = reporter.Median(std::string("SortParallel/") + n);
        // The ours > 0 test keeps a zero median from becoming a divisor; for example, 800 ms for
        // std::sort against 200 ms for ours gives 4.0x, which is compared with the probe's
        // 4-thread figure.
        if (ours > 0)
            hvbench::PrintAgainstProbe((what + " against std::sort (goal 3.5x where the probe gives 3.8x)").c_str(),
                                       reporter.Median(std::string("StdSortOneThread/") + n) / ours, 4, probe);
        if (ours > 0)
            hvbench::PrintAgainstProbe((what + " against itself on one thread").c_str(),
                                       reporter.Median(std::string("SortParallelOneThread/") + n) / ours, std::min(cpus, 4),
                                       probe);
    }
    std::printf("fair: every side sorts a fresh copy of the same records (the copy is not timed); all sides' "
                "repetitions run interleaved in random order in one process and the medians are compared\n");
    benchmark::Shutdown();
    return 0;
}
