#include "CORE/clsSortParallel.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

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
    const int s1 = this->mS1, e1 = this->mE1, s2 = this->mS2, e2 = this->mE2;
    const int share = this->FirstRunShare(src, s1, e1, s2, e2, this->mOut0);
    int i = s1 + share, j = s2 + (this->mOut0 - s1 - share);
    Rec* out = this->mpDst + this->mOut0;
    Rec* const end = this->mpDst + this->mOut1;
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
    const int s1 = this->mS1, e1 = this->mE1, s2 = this->mS2, e2 = this->mE2;
    const int share = this->FirstRunShare(src, s1, e1, s2, e2, this->mOut1);
    int i = s1 + share - 1, j = s2 + (this->mOut1 - s1 - share) - 1;
    Rec* out = this->mpDst + this->mOut1 - 1;
    Rec* const begin = this->mpDst + this->mOut0;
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

// The merge of the runs [s1, e1) and [e1, e2) split into `parts` output ranges, merged
// forward and backward by turns, with one flag each.
template <class Rec>
void MakeMergeRanges(ThreadInstance_cls** jobs, std::atomic<bool>* flags, Rec* dst, Rec* src, int s1, int e1,
                     int e2, int parts)
{
    const long long total = (long long)e2 - s1;
    for (int k = 0; k < parts; ++k) {
        const int out0 = s1 + (int)(total * k / parts), out1 = s1 + (int)(total * (k + 1) / parts);
        ThreadSortMergeBaseT_cls<Rec>* job;
        if (k % 2 == 0) job = new ThreadSortMergeOrdT_cls<Rec>;
        else job = new ThreadSortMergeInvT_cls<Rec>;
        job->CreateThread(&flags[k], out0, out1);
        job->SetParameters(dst, src, s1, e1, e1, e2, out0, out1);
        jobs[k] = job;
    }
}

// Ranges per merge: every processor this process may run on busy, at least the forward and
// backward pair.
int RangesPerMerge(int merges)
{
    int cpus = ThreadCommon_cls::GetUsableCPUCount();
    if (cpus > 16) cpus = 16;
    const int parts = cpus / merges;
    return parts < 2 ? 2 : parts;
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

    // Two merges of quarters into the scratch array, then one of the halves back.
    const int firstParts = RangesPerMerge(2);
    std::vector<ThreadInstance_cls*> merges((size_t)firstParts * 2);
    flags = NewFlags(firstParts * 2);
    MakeMergeRanges(merges.data(), flags, scratch, records, bound[0], bound[1], bound[2], firstParts);
    MakeMergeRanges(merges.data() + firstParts, flags + firstParts, scratch, records, bound[2], bound[3], bound[4],
                    firstParts);
    for (ThreadInstance_cls* job : merges) job->RunOrDoHere();
    tc.WaitThreadsAndDeleteFlag(flags, firstParts * 2, 1);

    const int lastParts = RangesPerMerge(1);
    merges.assign((size_t)lastParts, nullptr);
    flags = NewFlags(lastParts);
    MakeMergeRanges(merges.data(), flags, records, scratch, bound[0], bound[2], bound[4], lastParts);
    for (ThreadInstance_cls* job : merges) job->RunOrDoHere();
    tc.WaitThreadsAndDeleteFlag(flags, lastParts, 1);

    std::free(scratch);
}
