// Parallel sort of sort records by key: four threads sort one quarter each, then paired
// forward and backward merges join the quarters and the halves through one scratch array; each
// merge is split into ranges that run side by side on all processors.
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

// One range of the merge of the run [mS1, mE1) with the run [mS2, mE2) directly behind it,
// from the source into the same positions of the destination: the output positions
// [mOut0, mOut1). Among equal keys the second run's records come first. Every range finds its
// starting point in both runs by a binary search, so the ranges of one merge run side by side
// and together write every output position once.
template <class Rec>
class ThreadSortMergeBaseT_cls : public ThreadInstance_cls {
public:
    ThreadSortMergeBaseT_cls() : mpDst(nullptr), mpSrc(nullptr), mS1(0), mE1(0), mS2(0), mE2(0), mOut0(0), mOut1(0) {}
    void SetParameters(Rec* dst, Rec* src, int s1, int e1, int s2, int e2, int out0, int out1)
    {
        mpDst = dst;
        mpSrc = src;
        mS1 = s1;
        mE1 = e1;
        mS2 = s2;
        mE2 = e2;
        mOut0 = out0;
        mOut1 = out1;
    }
    // How many records of the first run the merged output holds before output position t
    // (mS1 <= t <= mE2); the rest up to t come from the second run.
    static int FirstRunShare(const Rec* src, int s1, int e1, int s2, int e2, int t)
    {
        const int na = e1 - s1, nb = e2 - s2, k = t - s1;
        // The smallest i for which the first run's record i does not come before the second
        // run's record k - i - 1 (ties go to the second run).
        int lo = k > nb ? k - nb : 0, hi = k < na ? k : na;
        while (lo < hi) {
            const int i = lo + (hi - lo) / 2;
            if (src[s1 + i] < src[s2 + k - i - 1]) lo = i + 1;
            else hi = i;
        }
        return lo;
    }

    Rec* mpDst;
    Rec* mpSrc;
    int mS1, mE1, mS2, mE2;
    int mOut0, mOut1;
};

// A range merged front to back.
template <class Rec>
class ThreadSortMergeOrdT_cls : public ThreadSortMergeBaseT_cls<Rec> {
public:
    wxThread::ExitCode Entry() override;
};
using ThreadSortMergeOrd_cls = ThreadSortMergeOrdT_cls<ArrayAndIndex_cls>;

// A range merged back to front, the mirror of the forward one (the same output).
template <class Rec>
class ThreadSortMergeInvT_cls : public ThreadSortMergeBaseT_cls<Rec> {
public:
    wxThread::ExitCode Entry() override;
};
using ThreadSortMergeInv_cls = ThreadSortMergeInvT_cls<ArrayAndIndex_cls>;
