// Ratio lines of the benchmarks: every benchmark that has a peer or an older way as its anchor
// prints, after the table, "ours faster by N×" or "ours slower by N×" against it.
#pragma once
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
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
    double a = r.Time(anchor), o = r.Time(ours);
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

}  // namespace hvbench
