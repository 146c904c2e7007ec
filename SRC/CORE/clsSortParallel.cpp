#include "CORE/clsSortParallel.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

wxThread::ExitCode ThreadSortParallel_cls::Entry()
{
    std::sort(mpArray + mIni, mpArray + mFin);
    SetFinished();
    return 0;
}

int ThreadSortMergeBase_cls::FirstRunShare(const ArrayAndIndex_cls* src, int s1, int e1, int s2, int e2, int t)
{
    const int na = e1 - s1, nb = e2 - s2, k = t - s1;
    // The share is the smallest i for which the first run's record i does not come before the
    // second run's record k - i - 1 (ties go to the second run).
    int lo = k > nb ? k - nb : 0, hi = k < na ? k : na;
    while (lo < hi) {
        const int i = lo + (hi - lo) / 2;
        if (src[s1 + i] < src[s2 + k - i - 1]) lo = i + 1;
        else hi = i;
    }
    return lo;
}

wxThread::ExitCode ThreadSortMergeOrd_cls::Entry()
{
    const ArrayAndIndex_cls* src = mpSrc;
    const int share = FirstRunShare(src, mS1, mE1, mS2, mE2, mOut0);
    int i = mS1 + share, j = mS2 + (mOut0 - mS1 - share);
    ArrayAndIndex_cls* out = mpDst + mOut0;
    ArrayAndIndex_cls* const end = mpDst + mOut1;
    while (out < end && i < mE1 && j < mE2) *out++ = (src[i] < src[j]) ? src[i++] : src[j++];
    while (out < end && i < mE1) *out++ = src[i++];
    while (out < end) *out++ = src[j++];
    SetFinished();
    return 0;
}

wxThread::ExitCode ThreadSortMergeInv_cls::Entry()
{
    const ArrayAndIndex_cls* src = mpSrc;
    const int share = FirstRunShare(src, mS1, mE1, mS2, mE2, mOut1);
    int i = mS1 + share - 1, j = mS2 + (mOut1 - mS1 - share) - 1;
    ArrayAndIndex_cls* out = mpDst + mOut1 - 1;
    ArrayAndIndex_cls* const begin = mpDst + mOut0;
    while (out >= begin && i >= mS1 && j >= mS2) *out-- = (src[i] < src[j]) ? src[j--] : src[i--];
    while (out >= begin && j >= mS2) *out-- = src[j--];
    while (out >= begin) *out-- = src[i--];
    SetFinished();
    return 0;
}

namespace {
// The merge scratch array, freed with std::free; null when there is no room. Every position is
// written by a merge before it is read, so it is left unfilled: the merge threads fault its
// pages in, in parallel. Large arrays ask for huge pages, since faulting in hundreds of
// megabytes page by page costs as much as the sorting itself.
ArrayAndIndex_cls* AllocScratch(size_t n)
{
    const size_t bytes = sizeof(ArrayAndIndex_cls) * n;
    const size_t huge = (size_t)2 << 20;
    if (bytes < 2 * huge) return static_cast<ArrayAndIndex_cls*>(std::malloc(bytes));
    const size_t rounded = (bytes + huge - 1) / huge * huge;
    void* p = std::aligned_alloc(huge, rounded);
    if (p) madvise(p, rounded, MADV_HUGEPAGE);  // only advice: failure just means small pages
    return static_cast<ArrayAndIndex_cls*>(p);
}

std::atomic<bool>* NewFlags(int n)
{
    std::atomic<bool>* flags = new std::atomic<bool>[n];
    for (int i = 0; i < n; i++) flags[i].store(false, std::memory_order_relaxed);
    return flags;
}

// The merge of the runs [s1, e1) and [e1, e2) split into `parts` output ranges, merged
// forward and backward by turns, with one flag each.
void MakeMergeRanges(ThreadInstance_cls** jobs, std::atomic<bool>* flags, ArrayAndIndex_cls* dst,
                     ArrayAndIndex_cls* src, int s1, int e1, int e2, int parts)
{
    const long long total = (long long)e2 - s1;
    for (int k = 0; k < parts; ++k) {
        const int out0 = s1 + (int)(total * k / parts), out1 = s1 + (int)(total * (k + 1) / parts);
        ThreadSortMergeBase_cls* job;
        if (k % 2 == 0) job = new ThreadSortMergeOrd_cls;
        else job = new ThreadSortMergeInv_cls;
        job->CreateThread(&flags[k], out0, out1);
        job->SetParameters(dst, src, s1, e1, e1, e2, out0, out1);
        jobs[k] = job;
    }
}

// Ranges per merge: every processor busy, at least the forward and backward pair.
int RangesPerMerge(int merges)
{
    int cpus = ThreadCommon_cls::msCPUCount.load(std::memory_order_relaxed);
    if (cpus < 1) cpus = wxThread::GetCPUCount();
    if (cpus > 16) cpus = 16;
    const int parts = cpus / merges;
    return parts < 2 ? 2 : parts;
}
}  // namespace

void SortParallel_cls::SortParallel(ArrayAndIndex_cls* records, int n)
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
        ThreadSortParallel_cls* job = new ThreadSortParallel_cls;
        job->CreateThread(&flags[q], bound[q], bound[q + 1]);
        job->SetParameters(records);
        jobs[q] = job;
    }
    for (int q = 0; q < 4; q++) jobs[q]->RunOrDoHere();
    tc.WaitThreadsAndDeleteFlag(flags, 4, 2);

    ArrayAndIndex_cls* scratch = AllocScratch((size_t)n);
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
