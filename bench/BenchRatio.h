// Ratio lines of the benchmarks: every benchmark that has a peer or an older way as its anchor
// prints, after the table, "ours faster by N×" or "ours slower by N×" against it.
#pragma once
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace hvbench {

// Collects the mean real time of every run as the console table shows it, and the best
// (least) of the repetitions of a run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) {
                const std::string name = run.run_name.str();
                const double t = run.GetAdjustedRealTime();
                auto best = mBest.find(name);
                if (best == mBest.end() || t < best->second) mBest[name] = t;
                mAll[name].push_back(t);
                mTimes[run.benchmark_name()] = t;
                mUnits[run.benchmark_name()] = benchmark::GetTimeUnitString(run.time_unit);
            }
        ConsoleReporter::ReportRuns(runs);
    }
    // The least real time among the repetitions of the run whose name (without repetition
    // suffix) is the prefix or starts with prefix + "/"; 0 when none ran.
    double Best(const std::string& prefix) const
    {
        for (const auto& t : mBest)
            if (t.first == prefix || t.first.compare(0, prefix.size() + 1, prefix + "/") == 0) return t.second;
        return 0.0;
    }
    std::map<std::string, double> mBest;
    // The median real time among the repetitions of that run; 0 when none ran.
    double Median(const std::string& prefix) const
    {
        for (const auto& t : mAll)
            if (t.first == prefix || t.first.compare(0, prefix.size() + 1, prefix + "/") == 0) {
                std::vector<double> v = t.second;
                std::sort(v.begin(), v.end());
                const size_t n = v.size();
                return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
            }
        return 0.0;
    }
    std::map<std::string, std::vector<double>> mAll;
    // Mean real time of the first run whose name is the prefix or starts with prefix + "/";
    // 0 when none ran.
    double Time(const std::string& prefix) const
    {
        const std::string* name = Find(prefix);
        return name ? mTimes.at(*name) : 0.0;
    }
    // The time unit of that run ("ms", ...); empty when none ran.
    std::string Unit(const std::string& prefix) const
    {
        const std::string* name = Find(prefix);
        return name ? mUnits.at(*name) : std::string();
    }
    std::map<std::string, double> mTimes;
    std::map<std::string, std::string> mUnits;

private:
    const std::string* Find(const std::string& prefix) const
    {
        for (const auto& t : mTimes)
            if (t.first == prefix || t.first.compare(0, prefix.size() + 1, prefix + "/") == 0) return &t.first;
        return nullptr;
    }
};

// "<what>: ours faster by 2.41× than <anchor> (ours 1.2 ms, anchor 2.9 ms)"; nothing when
// either did not run.
inline void PrintRatio(const RatioReporter& r, const char* what, const std::string& ours,
                       const std::string& anchor, const char* anchorName)
{
    // The median of the repetitions (the one time of a run without repetitions).
    double a = r.Median(anchor), o = r.Median(ours);
    if (a <= 0.0 || o <= 0.0) return;
    // Both in the anchor's unit.
    static const std::map<std::string, double> scale = {{"ns", 1e-9}, {"us", 1e-6}, {"ms", 1e-3}, {"s", 1.0}};
    const std::string ua = r.Unit(anchor), uo = r.Unit(ours);
    if (scale.count(ua) && scale.count(uo)) o *= scale.at(uo) / scale.at(ua);
    const char* dir = o <= a ? "faster" : "slower";
    const double n = o <= a ? a / o : o / a;
    std::printf("%s: ours %s by %.2f\u00d7 than %s (ours %.4g %s, %s %.4g %s)\n", what, dir, n, anchorName, o,
                ua.c_str(), anchorName, a, ua.c_str());
}

// The arguments with Google Benchmark's random interleaving switched on unless the caller set
// it: the repetitions of all runs then go in random order, so that a busy stretch of a shared
// machine falls on both sides of a comparison alike. Call before benchmark::Initialize; the
// returned storage must outlive argv.
inline std::vector<char*> Interleaved(int& argc, char**& argv)
{
    static char flag[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    bool set = false;
    for (int i = 1; i < argc; ++i)
        set = set || std::string(argv[i]).rfind("--benchmark_enable_random_interleaving", 0) == 0;
    if (!set) args.insert(args.begin() + 1, flag);
    argc = (int)args.size();
    args.push_back(nullptr);
    argv = args.data();
    return args;
}

// Rounds of two sides taken in turn, one of each a round, who goes first alternating, so that
// a busy stretch of a shared machine falls on both times of a round alike. Each round's pair is
// kept: a comparison is the median of the rounds' ratios (ours over the peer's) with their
// range, never one side's best against the other's.
struct PairedRounds {
    std::vector<double> ours, peer, ratio;

    void Add(double o, double p)
    {
        ours.push_back(o);
        peer.push_back(p);
        ratio.push_back(p > 0 ? o / p : 0.0);
    }
    // Times round `round` (from 0): ours() and peer() each return their time; on odd rounds the
    // peer goes first.
    template <class Ours, class Peer>
    void Take(int round, Ours ourSide, Peer peerSide)
    {
        double o = 0, p = 0;
        if (round % 2) {
            p = peerSide();
            o = ourSide();
        } else {
            o = ourSide();
            p = peerSide();
        }
        Add(o, p);
    }
    size_t Size() const { return ratio.size(); }
    static double Median(std::vector<double> v)
    {
        if (v.empty()) return 0.0;
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    static double Least(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
    static double Most(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }
    // A time in ms with four significant digits, whole milliseconds from a second up.
    static std::string Ms(double ms)
    {
        char text[32];
        std::snprintf(text, sizeof text, ms >= 1000 ? "%.0f" : "%.4g", ms);
        return text;
    }
    // "<what>: ours 12.3 ms (10.1-15.2), <peer> 11.0 ms (9.8-13.1), 15 rounds: ours slower by 1.12x
    // (median of the rounds' ratios; their range 1.02-1.25)"; times in ms.
    void Print(const char* what, const char* peerName) const
    {
        if (ratio.empty()) return;
        const double r = Median(ratio);
        const bool slower = r > 1.0;
        std::printf("%s: ours %s ms (%s\u2013%s), %s %s ms (%s\u2013%s), %zu rounds: ours %s by %.2f\u00d7 "
                    "(median of the rounds' ratios ours/peer %.3f, range %.3f\u2013%.3f)\n",
                    what, Ms(Median(ours)).c_str(), Ms(Least(ours)).c_str(), Ms(Most(ours)).c_str(), peerName,
                    Ms(Median(peer)).c_str(), Ms(Least(peer)).c_str(), Ms(Most(peer)).c_str(), ratio.size(),
                    slower ? "slower" : "faster", slower ? r : (r > 0 ? 1.0 / r : 0.0), r, Least(ratio), Most(ratio));
    }
};

// Rounds enough for a comparison whose pair of sides takes pairSeconds: as many as fill
// budgetSeconds, at least minRounds (the median and range of fewer say little on a shared
// machine) and at most maxRounds.
inline int RoundsFor(double pairSeconds, double budgetSeconds, int minRounds = 11, int maxRounds = 101)
{
    if (!(pairSeconds > 0)) return maxRounds;
    const double n = budgetSeconds / pairSeconds;
    return n < minRounds ? minRounds : n > maxRounds ? maxRounds : (int)n;
}

// "load (1-minute average) 3.40 at the start, 5.10 at the end of this run"; the figures of a
// shared machine hold for its load. Call with the start's average (LoadAverage()).
inline double LoadAverage()
{
    double load[1] = {-1.0};
    return getloadavg(load, 1) == 1 ? load[0] : -1.0;
}
inline void PrintLoad(double atStart)
{
    const double atEnd = LoadAverage();
    if (atStart >= 0 && atEnd >= 0)
        std::printf("load (1-minute average) %.2f at the start, %.2f at the end of this run\n", atStart, atEnd);
}

// The value of the option `name` (such as "--pictures=") taken out of the arguments, so that
// neither Google Benchmark nor the toolkit sees it; empty when it was not given.
inline std::string TakeOption(int& argc, char** argv, const char* name)
{
    std::string value;
    const size_t n = std::string(name).size();
    int kept = 1;
    for (int i = 1; i < argc; i++) {
        if (std::string(argv[i]).compare(0, n, name) == 0)
            value = argv[i] + n;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return value;
}

// A fixed CPU-bound probe: the same register-only arithmetic on 1 thread, then on n threads at
// once. Its speed-up is what this machine gives n threads at the moment, the yardstick for a
// multi-core figure of the same run (a shared machine gives far less than n).
inline uint64_t ProbeWork(uint64_t seed)
{
    uint64_t x = seed | 1, acc = 0;
    for (int i = 0; i < 40000000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        acc += x * 0x9E3779B97F4A7C15ull;
    }
    return acc;
}

// Seconds of one round of the probe on n threads at once.
inline double ProbeSeconds(int n)
{
    std::vector<uint64_t> out((size_t)n);
    const auto t0 = std::chrono::steady_clock::now();
    std::vector<std::thread> pool;
    for (int i = 0; i < n; ++i) pool.emplace_back([&out, i] { out[(size_t)i] = ProbeWork((uint64_t)i + 1); });
    for (std::thread& t : pool) t.join();
    benchmark::DoNotOptimize(out.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Best of three rounds each: n × (time of one) / (time of n at once).
inline double ProbeSpeedup(int threads)
{
    double one = 1e300, many = 1e300;
    for (int round = 0; round < 3; ++round) {
        one = std::min(one, ProbeSeconds(1));
        many = std::min(many, ProbeSeconds(threads));
    }
    return threads * one / many;
}

// "<what>: ours 2.15× on 4 threads, the probe 2.41×: 0.89 of the probe"; nothing when ours is
// not known.
inline void PrintAgainstProbe(const char* what, double ours, int threads, double probe)
{
    if (ours <= 0.0 || probe <= 0.0) return;
    std::printf("%s: ours %.2f\u00d7 on %d threads, the probe %.2f\u00d7 in this run: %.2f of the probe\n", what, ours,
                threads, probe, ours / probe);
}

}  // namespace hvbench
