// Parallel sort of sort records by key: four threads sort one quarter each, then paired
// forward and backward merges join the quarters and the halves through one scratch array.
#pragma once
#include "CORE/clsArrayAndIndex.h"
#include "CORE/clsThreadCommon.h"

class SortParallel_cls {
public:
    // Sorts the n records in place, ascending by key; returns when they are sorted.
    // The order of equal keys is not kept.
    void SortParallel(ArrayAndIndex_cls* records, int n);
    // The same for 64-bit keys (particle IDs).
    void SortParallel(LongLongArrayAndIndex_cls* records, int n);

private:
    template <class Rec>
    void SortParallelT(Rec* records, int n);
};

// Sorts its quarter [ini, fin) of the array in place.
template <class Rec>
class ThreadSortParallelT_cls : public ThreadInstance_cls {
public:
    ThreadSortParallelT_cls() : mpArray(nullptr) {}
    void SetParameters(Rec* array) { mpArray = array; }
    ExitCode Entry() override;

    Rec* mpArray;
};
using ThreadSortParallel_cls = ThreadSortParallelT_cls<ArrayAndIndex_cls>;

// Merge of the run [mS1, mE1) with the run [mS2, mE2) directly behind it, from the source into
// the same positions of the destination. The forward merge writes exactly [mS1, mE1) and the
// backward merge exactly [mS2, mE2), so both run at once without a midpoint search.
template <class Rec>
class ThreadSortMergeBaseT_cls : public ThreadInstance_cls {
public:
    ThreadSortMergeBaseT_cls() : mpDst(nullptr), mpSrc(nullptr), mS1(0), mE1(0), mS2(0), mE2(0), mStep(1) {}
    void SetParameters(Rec* dst, Rec* src, int s1, int e1, int s2, int e2, int step)
    {
        mpDst = dst;
        mpSrc = src;
        mS1 = s1;
        mE1 = e1;
        mS2 = s2;
        mE2 = e2;
        mStep = step;  // the merges move one record at a time
    }

    Rec* mpDst;
    Rec* mpSrc;
    int mS1, mE1, mS2, mE2;
    int mStep;
};

// Forward merge: takes the first run's record only when it is less than the second's, so among
// equal keys the second run's records come first.
template <class Rec>
class ThreadSortMergeOrdT_cls : public ThreadSortMergeBaseT_cls<Rec> {
public:
    wxThread::ExitCode Entry() override;
};
using ThreadSortMergeOrd_cls = ThreadSortMergeOrdT_cls<ArrayAndIndex_cls>;

// Backward merge, the mirror of the forward one: among equal keys the first run's records
// come last.
template <class Rec>
class ThreadSortMergeInvT_cls : public ThreadSortMergeBaseT_cls<Rec> {
public:
    wxThread::ExitCode Entry() override;
};
using ThreadSortMergeInv_cls = ThreadSortMergeInvT_cls<ArrayAndIndex_cls>;
