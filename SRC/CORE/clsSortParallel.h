// Parallel sort of sort records by key, stable: the result is the order std::stable_sort gives,
// whatever the processor count. One run per processor this process may run on is radix-sorted
// by its own thread; the runs are then merged pairwise, level by level, each level's output cut
// into chunks (merge-path splits) that all the threads take in turn, so that no merge is one
// thread's alone.
#pragma once
#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsThreadCommon.h"

class SortParallel_cls {
public:
    // Sorts the n records in place, ascending by key (NaN keys last, -0 equal to +0); equal
    // keys keep their order. Returns when they are sorted.
    void SortParallel(ArrayAndIndex_cls* records, int n);
    // The same for 64-bit keys (particle IDs).
    void SortParallel(LongLongArrayAndIndex_cls* records, int n);

private:
    template <class Rec>
    void SortParallelT(Rec* records, int n);
};
