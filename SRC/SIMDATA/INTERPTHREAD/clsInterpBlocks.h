// The blocks of a snapshot's particles that the interpolation workers of one preparation take
// in turn. A worker on a busy core takes fewer blocks instead of holding up the others, and
// every pass of a block over its arrays stays in the core's cache. Blocks lie at fixed places,
// whatever the number of workers, so that the results do not depend on it.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "CORE/clsRangeJob.h"
#include "CORE/clsThreadCommon.h"

class InterpBlocks_cls {
public:
    enum { BLOCK = 8192 };
    // Blocks of `size` particles over [0, count); kept(ini, fin) gives how many particles of a
    // block go to the outputs (all of them when empty).
    void Reset(long long count, long long size = BLOCK,
               const std::function<long long(long long, long long)>& kept = nullptr);
    // The next block not yet taken: its range and its first output slot; false when all are.
    bool Take(long long& ini, long long& fin, long long& slot);
    long long GetNumBlock() const { return (long long)mvSlot.size() - 1; }
    // Output slots of all blocks together.
    long long GetNumKept() const { return mvSlot.back(); }

    // Runs the n jobs make(0) … make(n - 1) (new range jobs) over the item ranges range(i, ini,
    // fin) gives, or over these blocks, which they take themselves, and returns when all are
    // done. One job runs on the calling thread; more run on the pool (RangeJob_cls::RunOnPool)
    // while the caller sleeps until the last has ended. A caller that works along loses its
    // processor to a woken thread the system often puts on the same one, and keeps sharing it
    // while another stands idle: a quarter of four workers' speed, in whole frames. The woken
    // jobs themselves were put two on one processor in about a third of the 10M frames: a job
    // that finds its processor held by another of the set moves to a free one.
    template <class Make, class Range>
    static void RunJobs(int n, Make make, Range range)
    {
        if (n < 1) return;
        if (n == 1) {
            int ini = 0, fin = 0;
            range(0, ini, fin);
            auto* job = make(0);
            job->SetRange(ini, fin);
            job->DummyEntry();
            delete job;
            return;
        }
        ProcessorSpread_cls spread;
        RangeJob_cls::RunOnPool(n, [&](int i) {
            int ini = 0, fin = 0;
            range(i, ini, fin);
            auto* job = make(i);
            job->SetRange(ini, fin);
            job->SetSpread(&spread);
            return job;
        });
    }
    template <class Make>
    static void RunJobs(int n, Make make)
    {
        RunJobs(n, make, [](int, int&, int&) {});
    }

private:
    // Taken by every worker for every block: on a cache line of its own.
    alignas(64) std::atomic<long long> mnNext{0};
    alignas(64) long long mnCount = 0;
    long long mnSize = BLOCK;
    std::vector<long long> mvSlot{0};  // first output slot of every block, the total last
};
