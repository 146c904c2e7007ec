// The blocks of a snapshot's particles that the interpolation workers of one preparation take
// in turn. A worker on a busy core takes fewer blocks instead of holding up the others, and
// every pass of a block over its arrays stays in the core's cache. Blocks lie at fixed places,
// whatever the number of workers, so that the results do not depend on it.
#pragma once
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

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

    // Runs the n jobs make(0) … make(n - 1) (new thread jobs with a DummyEntry) over the item
    // ranges range(i, ini, fin) gives, or over these blocks, which they take themselves, and
    // returns when all are done: all but the last on threads of their own, the last on the
    // calling thread, which would only wait otherwise. The others end about when the caller
    // does, so that short wait is polled finely instead of in whole milliseconds.
    template <class Make, class Range>
    static void RunJobs(int n, Make make, Range range)
    {
        if (n < 1) return;
        std::unique_ptr<std::atomic<bool>[]> done(new std::atomic<bool>[(size_t)n]);
        for (int i = 0; i < n; i++) done[(size_t)i].store(false, std::memory_order_relaxed);
        for (int i = 0; i + 1 < n; i++) {
            int ini = 0, fin = 0;
            range(i, ini, fin);
            auto* job = make(i);
            job->CreateThread(&done[(size_t)i], ini, fin);
            job->RunOrDoHere();
        }
        int ini = 0, fin = 0;
        range(n - 1, ini, fin);
        auto* last = make(n - 1);
        last->SetRange(ini, fin);
        last->DummyEntry();
        delete last;
        for (int i = 0; i + 1 < n; i++)
            while (!done[(size_t)i].load(std::memory_order_acquire))
                std::this_thread::sleep_for(std::chrono::microseconds(50));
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
