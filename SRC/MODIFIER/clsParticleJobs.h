// Runs a particle job over [0, n): workers, as many as the item-count rule gives, take blocks of
// the range as they free up (see RangeJob_cls::RunInBlocks), so that a worker on a busy processor
// holds up nobody. One worker runs on the calling thread. Each particle's result depends on the
// particle alone, so the results are the same for any worker count.
// A Job derives from RangeJob_cls; setup(job) gives it everything but its range.
#pragma once
#include <algorithm>
#include <atomic>
#include <climits>

#include "CORE/clsRangeJob.h"

class ParticleJobs_cls {
public:
    // Positive values stand in for the item-count rule and the block size (benches and tests
    // compare worker counts and blocks).
    static inline std::atomic<int> msWorkers{0};
    static inline std::atomic<long long> msBlock{0};
    static int GetWorkerNum(long long n, bool fewer)
    {
        const int set = msWorkers.load(std::memory_order_relaxed);
        if (set > 0) return set;
        return ThreadCommon_cls::GetThreadNum((int)std::min<long long>(std::max(n, 0LL), INT_MAX), fewer);
    }
};

template <class Job, class Setup>
void RunParticleJobs(long long n, bool fewer, Setup setup)
{
    const long long block = ParticleJobs_cls::msBlock.load(std::memory_order_relaxed);
    RangeJob_cls::RunInBlocks(
        n, ParticleJobs_cls::GetWorkerNum(n, fewer),
        [&](int) {
            Job* job = new Job;
            setup(*job);
            return job;
        },
        block > 0 ? block : (long long)RangeJob_cls::BLOCK);
}
