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
};

// Sorts its quarter [ini, fin) of the array in place.
class ThreadSortParallel_cls : public ThreadInstance_cls {
public:
    ThreadSortParallel_cls() : mpArray(nullptr) {}
    void SetParameters(ArrayAndIndex_cls* array) { mpArray = array; }
    ExitCode Entry() override;

    ArrayAndIndex_cls* mpArray;
};

// One range of the merge of the run [mS1, mE1) with the run [mS2, mE2) directly behind it,
// from the source into the same positions of the destination: the output positions
// [mOut0, mOut1). Among equal keys the second run's records come first. Every range finds its
// starting point in both runs by a binary search, so the ranges of one merge run side by side
// and together write every output position once.
class ThreadSortMergeBase_cls : public ThreadInstance_cls {
public:
    ThreadSortMergeBase_cls() : mpDst(nullptr), mpSrc(nullptr), mS1(0), mE1(0), mS2(0), mE2(0), mOut0(0), mOut1(0) {}
    void SetParameters(ArrayAndIndex_cls* dst, ArrayAndIndex_cls* src, int s1, int e1, int s2, int e2, int out0,
                       int out1)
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
    static int FirstRunShare(const ArrayAndIndex_cls* src, int s1, int e1, int s2, int e2, int t);

    ArrayAndIndex_cls* mpDst;
    ArrayAndIndex_cls* mpSrc;
    int mS1, mE1, mS2, mE2;
    int mOut0, mOut1;
};

// A range merged front to back.
class ThreadSortMergeOrd_cls : public ThreadSortMergeBase_cls {
public:
    ExitCode Entry() override;
};

// A range merged back to front, the mirror of the forward one (the same output).
class ThreadSortMergeInv_cls : public ThreadSortMergeBase_cls {
public:
    ExitCode Entry() override;
};
