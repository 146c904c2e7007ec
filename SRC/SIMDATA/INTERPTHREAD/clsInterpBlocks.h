// The blocks of a snapshot's particles that the interpolation workers of one preparation take
// in turn. A worker on a busy core takes fewer blocks instead of holding up the others, and
// every pass of a block over its arrays stays in the core's cache. Blocks lie at fixed places,
// whatever the number of workers, so that the results do not depend on it.
#pragma once
#include <atomic>
#include <functional>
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

private:
    // Taken by every worker for every block: on a cache line of its own.
    alignas(64) std::atomic<long long> mnNext{0};
    alignas(64) long long mnCount = 0;
    long long mnSize = BLOCK;
    std::vector<long long> mvSlot{0};  // first output slot of every block, the total last
};
