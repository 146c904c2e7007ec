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
};

// Sorts its quarter [ini, fin) of the array in place.
class ThreadSortParallel_cls : public ThreadInstance_cls {
public:
    ThreadSortParallel_cls() : mpArray(nullptr) {}
    void SetParameters(ArrayAndIndex_cls* array) { mpArray = array; }
    ExitCode Entry() override;

    ArrayAndIndex_cls* mpArray;
};

// Merge of the run [mS1, mE1) with the run [mS2, mE2) directly behind it, from the source into
// the same positions of the destination. The forward merge writes exactly [mS1, mE1) and the
// backward merge exactly [mS2, mE2), so both run at once without a midpoint search.
class ThreadSortMergeBase_cls : public ThreadInstance_cls {
public:
    ThreadSortMergeBase_cls() : mpDst(nullptr), mpSrc(nullptr), mS1(0), mE1(0), mS2(0), mE2(0), mStep(1) {}
    void SetParameters(ArrayAndIndex_cls* dst, ArrayAndIndex_cls* src, int s1, int e1, int s2, int e2,
                       int step)
    {
        mpDst = dst;
        mpSrc = src;
        mS1 = s1;
        mE1 = e1;
        mS2 = s2;
        mE2 = e2;
        mStep = step;  // the merges move one record at a time
    }

    ArrayAndIndex_cls* mpDst;
    ArrayAndIndex_cls* mpSrc;
    int mS1, mE1, mS2, mE2;
    int mStep;
};

// Forward merge: takes the first run's record only when it is less than the second's, so among
// equal keys the second run's records come first.
class ThreadSortMergeOrd_cls : public ThreadSortMergeBase_cls {
public:
    ExitCode Entry() override;
};

// Backward merge, the mirror of the forward one: among equal keys the first run's records
// come last.
class ThreadSortMergeInv_cls : public ThreadSortMergeBase_cls {
public:
    ExitCode Entry() override;
};
