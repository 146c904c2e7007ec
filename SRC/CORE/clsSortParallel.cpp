#include "CORE/clsSortParallel.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>

template <class Rec>
wxThread::ExitCode ThreadSortParallelT_cls<Rec>::Entry()
{
    std::sort(mpArray + mIni, mpArray + mFin);
    SetFinished();
    return 0;
}

template <class Rec>
wxThread::ExitCode ThreadSortMergeOrdT_cls<Rec>::Entry()
{
    const Rec* src = this->mpSrc;
    Rec* out = this->mpDst + this->mS1;
    Rec* const end = this->mpDst + this->mE1;
    const int e1 = this->mE1, e2 = this->mE2;
    int i = this->mS1, j = this->mS2;
    while (out < end && i < e1 && j < e2) *out++ = (src[i] < src[j]) ? src[i++] : src[j++];
    while (out < end && i < e1) *out++ = src[i++];
    while (out < end) *out++ = src[j++];
    this->SetFinished();
    return 0;
}

template <class Rec>
wxThread::ExitCode ThreadSortMergeInvT_cls<Rec>::Entry()
{
    const Rec* src = this->mpSrc;
    Rec* out = this->mpDst + this->mE2 - 1;
    Rec* const begin = this->mpDst + this->mS2;
    const int s1 = this->mS1, s2 = this->mS2;
    int i = this->mE1 - 1, j = this->mE2 - 1;
    while (out >= begin && i >= s1 && j >= s2) *out-- = (src[i] < src[j]) ? src[j--] : src[i--];
    while (out >= begin && j >= s2) *out-- = src[j--];
    while (out >= begin) *out-- = src[i--];
    this->SetFinished();
    return 0;
}

namespace {
// The merge scratch array, freed with std::free; null when there is no room. Every position is
// written by a merge before it is read, so it is left unfilled: the merge threads fault its
// pages in, in parallel. Large arrays ask for huge pages, since faulting in hundreds of
// megabytes page by page costs as much as the sorting itself.
template <class Rec>
Rec* AllocScratch(size_t n)
{
    const size_t bytes = sizeof(Rec) * n;
    const size_t huge = (size_t)2 << 20;
    if (bytes < 2 * huge) return static_cast<Rec*>(std::malloc(bytes));
    const size_t rounded = (bytes + huge - 1) / huge * huge;
    void* p = std::aligned_alloc(huge, rounded);
    if (p) madvise(p, rounded, MADV_HUGEPAGE);  // only advice: failure just means small pages
    return static_cast<Rec*>(p);
}

std::atomic<bool>* NewFlags(int n)
{
    std::atomic<bool>* flags = new std::atomic<bool>[n];
    for (int i = 0; i < n; i++) flags[i].store(false, std::memory_order_relaxed);
    return flags;
}

// A forward and a backward merge of the runs [s1, e1) and [e1, e2), with flags 0 and 1.
template <class Rec>
void MakeMergePair(ThreadInstance_cls** jobs, std::atomic<bool>* flags, Rec* dst, Rec* src, int s1, int e1,
                   int e2)
{
    ThreadSortMergeOrdT_cls<Rec>* fwd = new ThreadSortMergeOrdT_cls<Rec>;
    fwd->CreateThread(&flags[0], s1, e1);
    fwd->SetParameters(dst, src, s1, e1, e1, e2, 1);
    ThreadSortMergeInvT_cls<Rec>* bwd = new ThreadSortMergeInvT_cls<Rec>;
    bwd->CreateThread(&flags[1], e1, e2);
    bwd->SetParameters(dst, src, s1, e1, e1, e2, 1);
    jobs[0] = fwd;
    jobs[1] = bwd;
}
}  // namespace

void SortParallel_cls::SortParallel(ArrayAndIndex_cls* records, int n)
{
    SortParallelT(records, n);
}

void SortParallel_cls::SortParallel(LongLongArrayAndIndex_cls* records, int n)
{
    SortParallelT(records, n);
}

template <class Rec>
void SortParallel_cls::SortParallelT(Rec* records, int n)
{
    if (!records || n < 2) return;
    // The four-quarter split needs at least one record per quarter.
    if (n < 4) {
        std::sort(records, records + n);
        return;
    }
    ThreadCommon_cls tc;
    int bound[5];
    for (int q = 0; q < 4; q++) tc.GetIniAndFin(bound[q], bound[q + 1], q, 4, n);

    ThreadInstance_cls* jobs[4];
    std::atomic<bool>* flags = NewFlags(4);
    for (int q = 0; q < 4; q++) {
        ThreadSortParallelT_cls<Rec>* job = new ThreadSortParallelT_cls<Rec>;
        job->CreateThread(&flags[q], bound[q], bound[q + 1]);
        job->SetParameters(records);
        jobs[q] = job;
    }
    for (int q = 0; q < 4; q++) jobs[q]->RunOrDoHere();
    tc.WaitThreadsAndDeleteFlag(flags, 4, 2);

    Rec* scratch = AllocScratch<Rec>((size_t)n);
    if (!scratch) {
        // No room for the merges: finish on this thread in place.
        std::sort(records, records + n);
        return;
    }

    flags = NewFlags(4);
    MakeMergePair(jobs, flags, scratch, records, bound[0], bound[1], bound[2]);
    MakeMergePair(jobs + 2, flags + 2, scratch, records, bound[2], bound[3], bound[4]);
    for (int k = 0; k < 4; k++) jobs[k]->RunOrDoHere();
    tc.WaitThreadsAndDeleteFlag(flags, 4, 2);

    flags = NewFlags(2);
    MakeMergePair(jobs, flags, records, scratch, bound[0], bound[2], bound[4]);
    for (int k = 0; k < 2; k++) jobs[k]->RunOrDoHere();
    tc.WaitThreadsAndDeleteFlag(flags, 2, 2);

    std::free(scratch);
}
