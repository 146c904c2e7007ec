// One frame of 10 million particles, Hermite interpolation with matching by ID (the partner
// search included, writing the next and the previous partners as the preparation does, since
// every frame pair is matched once), on 1 and on 4 interpolation
// workers; prints the speed-up and the cost per particle, against the CPU probe and against
// what each of the processors gives the same work alone.
#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pthread.h>

#include "BenchRatio.h"
#include "CORE/clsLuaBase.h"
#include "CORE/clsThreadCommon.h"
#include "SIMDATA/INTERPTHREAD/clsThreadInterpStep.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleSnap.h"

namespace {

const long long GN = 10000000;

// Two snapshots with sorted IDs, as the reader leaves them; one particle in a thousand of the
// first has left by the second, so that the search has to look around.
struct Frames {
    std::unique_ptr<ParticleSnap_cls> s1, s2;
    explicit Frames(long long n)
    {
        s1 = Make(n, 0.0, 0);
        s2 = Make(n, 1.0, 1);
    }
    static std::unique_ptr<ParticleSnap_cls> Make(long long n, double time, int seed)
    {
        auto s = std::make_unique<ParticleSnap_cls>(nullptr, 0);
        s->mbHasID = true;
        s->mbHasVXVYVZ = true;
        s->mbHasType = true;
        s->mbHasSize = true;
        s->AllocateIfNot(n, n);
        std::mt19937 rng((unsigned)seed + 1);
        std::uniform_real_distribution<float> d(-1.0f, 1.0f);
        long long id = 0;
        for (long long i = 0; i < n; i++) {
            id += (seed == 1 && rng() % 1000 == 0) ? 2 : 1;
            s->mpID[i] = (int)id;
            for (int k = 0; k < 3; k++) {
                s->mpXYZ[3 * i + k] = d(rng);
                s->mpVXVYVZ[3 * i + k] = d(rng);
            }
            s->mpSize[i] = 1.0f;
        }
        s->mdTime = time;
        s->mbReadDone = true;
        s->mbIDRising = true;  // the reader's check of the IDs
        return s;
    }
};

// The arrays the preparation gives the workers for the materials of `table`: T and the
// parameter bits are kept per type, S and the alpha modifier only where a material colours by
// a dependency or modifies alpha.
struct Outputs {
    std::vector<float> xyz, alpha, size, alphaMod, S;
    std::vector<unsigned char> type;
    std::vector<int> id;
    Outputs(const ParticleMaterialTable_cls& table, long long n)
        : xyz((size_t)(3 * n)), alpha((size_t)n, 1.0f), size((size_t)n),
          alphaMod(table.IsAnyAlphaModifier() ? (size_t)n : 0), S(table.IsAnyColorByDependency() ? (size_t)n : 0),
          type((size_t)n), id((size_t)n)
    {
    }
    static float* Or(std::vector<float>& v) { return v.empty() ? nullptr : v.data(); }
};

// What a frame gives the workers besides the snapshots, made once: one material of size factor
// 1, coloured by nothing, alpha not modified.
struct FrameSetup {
    Frames frames;
    ParticleMaterialTable_cls table;
    Outputs out;
    float emission[10][3] = {};
    wxString scripts[10];
    ParamGroup_cls* groups[10] = {};
    std::vector<double> ranges[10];
    LuaBase_cls lua[16];

    explicit FrameSetup(long long n) : frames(n), out(table, n) {}
    long long Count() const { return frames.s1->mnParticle; }

    // Fresh tables: the frame pair is matched within the timed frame.
    void Prepare()
    {
        frames.s1->CheckAllocateNextIndex(false);
        frames.s1->CheckAllocateNextIndex(true);
        frames.s2->CheckAllocateNextIndex(false);
        frames.s2->CheckAllocateNextIndex(true);
    }
    void Frame(int nThread)
    {
        InterpBlocks_cls blocks;
        blocks.Reset(Count());
        // As the preparation runs them: one worker on this thread, more on threads of their own.
        InterpBlocks_cls::RunJobs(nThread, [&](int i) {
            ThreadInterpStep_cls* w = new ThreadInterpStep_cls;
            w->SetParameters(frames.s1.get(), frames.s2.get(), nullptr, nullptr, 0, "", &lua[i],
                             ThreadInterpStep_cls::INTERP_HERMITE, 2, 0, 0.3, true, false, std::max(1, table.mNum),
                             0.0f, table.mSizeFactor, table.mSizeType, table.mAlphaType, table.mAlphaBase,
                             table.mAlphaMax, table.mColorType, table.mColorDepend, scripts, emission,
                             table.mStateBits, groups, ranges, (float(*)[3])out.xyz.data(), out.type.data(),
                             out.alpha.data(), out.size.data(), Outputs::Or(out.alphaMod), Outputs::Or(out.S),
                             nullptr, nullptr, nullptr, nullptr, nullptr, out.id.data(), nullptr, nullptr);
            w->SetParametersTime(0.5, 10, 0, 10);
            w->SetParametersDownsize(0, 1, 0);
            w->SetBlocks(&blocks);
            w->SetSearchWrites(true, true);
            return w;
        });
        benchmark::DoNotOptimize(out.xyz.data());
    }
    // Seconds of one frame on nThread workers, the tables made before the clock starts.
    double Seconds(int nThread)
    {
        Prepare();
        const auto t0 = std::chrono::steady_clock::now();
        Frame(nThread);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

FrameSetup* GSetup = nullptr;

// What each processor the process may run on gives this frame's work alone: one worker on a
// frame of 200,000 particles (about 23 MB of traffic, far beyond a core's 2 MB of L2, so it
// goes through memory as the big frame does), pinned to every processor in turn. A shared
// host can give a processor only part of its speed for work with many loads and stores per
// particle while the register-only CPU probe still runs at full speed there; workers taking
// blocks as they come then reach at best the sum of the processors' speeds over the fastest.
struct ProcessorSpeeds {
    FrameSetup small{200000};
    std::vector<int> cpus;
    std::vector<double> best;
    explicit ProcessorSpeeds(int count) : cpus(ThreadCommon_cls::GetUsableCPUs())
    {
        if ((int)cpus.size() > count) cpus.resize((size_t)count);
        best.assign(cpus.size(), 1e300);
    }
    // Best of three frames on every processor; the thread's own mask is restored after.
    void Round()
    {
        cpu_set_t saved;
        if (pthread_getaffinity_np(pthread_self(), sizeof saved, &saved) != 0) return;
        for (size_t k = 0; k < cpus.size(); k++) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(cpus[k], &one);
            if (pthread_setaffinity_np(pthread_self(), sizeof one, &one) != 0) continue;
            for (int i = 0; i < 3; i++) best[k] = std::min(best[k], small.Seconds(1));
        }
        pthread_setaffinity_np(pthread_self(), sizeof saved, &saved);
    }
    // The speed-up of all the processors together over the fastest one; 0 when unknown.
    double Ceiling() const
    {
        double sum = 0.0, fastest = 1e300;
        for (double t : best) {
            if (!(t < 1e300)) return 0.0;
            sum += 1.0 / t;
            fastest = std::min(fastest, t);
        }
        return best.empty() ? 0.0 : sum * fastest;
    }
};

void BM_HermiteByID(benchmark::State& state)
{
    const int nThread = (int)state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        GSetup->Prepare();
        state.ResumeTiming();
        GSetup->Frame(nThread);
    }
}

// What the machine gives threads that stream through memory, as the interpolation partly does
// (about 125 bytes per particle): every thread scales its own 64 MB into another. The CPU probe
// works in registers only, so the two bound what a mixed job can reach at the moment.
struct StreamProbe {
    static constexpr size_t N = (size_t)16 << 20;
    std::vector<std::vector<float>> a, b;
    explicit StreamProbe(int threads)
        : a((size_t)threads, std::vector<float>(N, 1.0f)), b((size_t)threads, std::vector<float>(N, 0.0f))
    {
    }
    // Seconds of one round on `count` threads at once.
    double Seconds(int count)
    {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::thread> pool;
        for (int k = 0; k < count; k++)
            pool.emplace_back([this, k] {
                const float* x = a[(size_t)k].data();
                float* y = b[(size_t)k].data();
                for (size_t i = 0; i < N; i++) y[i] = x[i] * 1.0001f + 1.0f;
            });
        for (std::thread& t : pool) t.join();
        benchmark::DoNotOptimize(b[0].data());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

// A throughput-bound probe: independent loads and stores over a buffer sized like one worker's
// share of the frame (about 116 bytes per particle), many of them in flight at once as in the
// workers' loops: each update lands at a scattered place of a 256 KB window that moves along
// the buffer, as a worker's block is searched and written while it goes through memory. The
// register-only probe is one dependent chain, which a host's slow-downs of loads and stores
// barely touch; this one feels them as the workers do.
struct ScatterProbe {
    static constexpr uint64_t kWindow = 32768;  // words
    static constexpr uint64_t kStep = 4096;     // updates per window position (32 KB further on)
    uint64_t words;
    std::vector<std::unique_ptr<uint64_t[]>> buffers;
    ScatterProbe(int threads, long long particles)
        : words(std::max<uint64_t>((uint64_t)(particles / threads) * 116 / sizeof(uint64_t), 2 * kWindow))
    {
        for (int k = 0; k < threads; k++) {
            buffers.emplace_back(new uint64_t[words]);
            std::fill(buffers.back().get(), buffers.back().get() + words, (uint64_t)k);
        }
    }
    // Seconds of one round on `count` threads at once, each sweeping its own buffer once.
    double Seconds(int count)
    {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<std::thread> pool;
        for (int k = 0; k < count; k++)
            pool.emplace_back([this, k] {
                uint64_t* b = buffers[(size_t)k].get();
                const uint64_t last = words - kWindow;
                // Each place depends on i alone: no chain from one update to the next.
                for (uint64_t i = 0; i < last; i++)
                    b[(i & ~(kStep - 1)) + ((i * 0x9E3779B97F4A7C15ull) >> 49)] += i;
            });
        for (std::thread& t : pool) t.join();
        benchmark::DoNotOptimize(buffers[0].get());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
};

}  // namespace

// The probe takes the best of its rounds: so do the workers, one frame per repetition.
BENCHMARK(BM_HermiteByID)
    ->Arg(1)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(false);

int main(int argc, char** argv)
{
    wxInitializer init;
    benchmark::Initialize(&argc, argv);
    FrameSetup setup(GN);
    GSetup = &setup;
    hvbench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"BM_HermiteByID/1", "BM_HermiteByID/4"})
        if (reporter.Best(name) > 0) std::printf("%s: %.1f ns per particle\n", name, reporter.Best(name) * 1e6 / (double)GN);

    // The speed-ups side by side: frames on 1 and on 4 workers and both probes in turn, round
    // after round, each taking its best; a busy stretch of the shared machine then falls on
    // every side alike instead of on whichever ran during it.
    const int rounds = 5, threads = 4;
    StreamProbe stream(threads);
    ScatterProbe scatter(threads, GN);
    ProcessorSpeeds speeds(threads);
    double one = 1e300, four = 1e300, probeOne = 1e300, probeFour = 1e300, streamOne = 1e300, streamFour = 1e300;
    double scatterOne = 1e300, scatterFour = 1e300;
    for (int round = 0; round < rounds; round++) {
        if (round % 2 == 0) {
            one = std::min(one, setup.Seconds(1));
            four = std::min(four, setup.Seconds(threads));
        } else {
            four = std::min(four, setup.Seconds(threads));
            one = std::min(one, setup.Seconds(1));
        }
        probeOne = std::min(probeOne, hvbench::ProbeSeconds(1));
        probeFour = std::min(probeFour, hvbench::ProbeSeconds(threads));
        streamOne = std::min(streamOne, stream.Seconds(1));
        streamFour = std::min(streamFour, stream.Seconds(threads));
        scatterOne = std::min(scatterOne, scatter.Seconds(1));
        scatterFour = std::min(scatterFour, scatter.Seconds(threads));
        speeds.Round();
    }
    double load = -1.0;
    if (getloadavg(&load, 1) == 1) std::printf("load (1-minute average) %.2f\n", load);
    std::printf("Hermite by ID, one frame of 10 million particles on 4 workers (goal 3x): ours faster by "
                "%.2f\u00d7 than 1 worker (best of %d rounds taken in turn with the probes: 4 workers %.4g ms, "
                "1 worker %.4g ms; %.1f and %.1f ns per particle)\n",
                one / four, rounds, four * 1e3, one * 1e3, four * 1e9 / (double)GN, one * 1e9 / (double)GN);
    hvbench::PrintAgainstProbe("Hermite by ID on 4 workers against 1 (goal 0.9 of the probe)", one / four, threads,
                               threads * probeOne / probeFour);
    hvbench::PrintAgainstProbe("The same against a probe streaming through memory", one / four, threads,
                               threads * streamOne / streamFour);
    hvbench::PrintAgainstProbe("The same against a probe of independent scattered loads and stores", one / four,
                               threads, threads * scatterOne / scatterFour);
    std::printf("fair: the frames on 1 and on 4 workers and the three probes run in turn in every round, in one "
                "process, on the same snapshots; every side takes its best round\n");
    if ((int)speeds.cpus.size() == threads && speeds.Ceiling() > 0.0) {
        std::string each;
        for (double t : speeds.best) {
            char ms[32];
            std::snprintf(ms, sizeof ms, "%s%.2f", each.empty() ? "" : " / ", t * 1e3);
            each += ms;
        }
        std::printf("The same against what each processor gives this work alone (one worker on 200,000 particles "
                    "pinned to each, best of %d rounds: %s ms): together at most %.2f\u00d7 the fastest; ours "
                    "%.2f\u00d7: %.2f of that\n",
                    rounds, each.c_str(), speeds.Ceiling(), one / four, one / four / speeds.Ceiling());
    }
    benchmark::Shutdown();
    return 0;
}
