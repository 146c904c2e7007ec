// A job of family A whose own work is DummyEntry() over its item range [mIni, mFin): one thread
// entry for all such jobs, so that each class keeps only its work. The entry runs the work and
// then sets the job's flag (and counts off its latch); the owner may also run the work on its
// own thread by DummyEntry alone, with SetRange. Given a RangeBlocks_cls, the entry instead takes
// blocks from it as long as any is left, running the work on each, and sets the flag once.
#pragma once
#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <memory>

#include "CORE/clsThreadCommon.h"

// Blocks of fixed size over [0, n) that workers take in turn: a worker on a busy processor takes
// fewer instead of holding up the others. Blocks lie at fixed places whatever the number of
// workers.
class RangeBlocks_cls {
public:
    RangeBlocks_cls(long long n, long long size)
        : mnCount(std::min<long long>(std::max(n, 0LL), INT_MAX)), mnSize(std::max(size, 1LL))
    {
    }
    // The next block not yet taken; false when all are.
    bool Take(int& ini, int& fin)
    {
        const long long b = mnNext.fetch_add(1, std::memory_order_relaxed);
        if (b >= (mnCount + mnSize - 1) / mnSize) return false;
        ini = (int)(b * mnSize);
        fin = (int)std::min(mnCount, (b + 1) * mnSize);
        return true;
    }

private:
    // Taken by every worker for every block: on a cache line of its own.
    alignas(64) std::atomic<long long> mnNext{0};
    alignas(64) long long mnCount;
    long long mnSize;
};

class RangeJob_cls : public ThreadInstance_cls {
public:
    // The work over [mIni, mFin).
    virtual void DummyEntry() = 0;
    // Blocks the entry takes instead of its own range; they must outlive the job's run.
    void SetBlocks(RangeBlocks_cls* blocks) { mpRangeBlocks = blocks; }
    // Runs DummyEntry over every block left (the whole of them when the job is the only one).
    void RunBlocks()
    {
        int ini = 0, fin = 0;
        while (mpRangeBlocks->Take(ini, fin)) {
            SetRange(ini, fin);
            DummyEntry();
        }
    }

    // Workers over [0, n) in blocks: make(i) gives worker i's job (new, set up but for its range).
    // More than one worker run on parked threads of the pool (JobSet_cls), else on new threads,
    // else on the caller, while the caller sleeps until the last has ended; one runs on the
    // caller. Where each item's result depends on that item alone, any worker count gives the
    // same results.
    enum { BLOCK = 16384 };
    template <class Make>
    static void RunInBlocks(long long n, int nWorker, Make make, long long block = BLOCK)
    {
        if (n <= 0) return;
        if (block < 1) block = 1;
        RangeBlocks_cls blocks(n, block);
        const long long nBlock = (std::min<long long>(n, INT_MAX) + block - 1) / block;
        if (nWorker > nBlock) nWorker = (int)nBlock;
        if (nWorker <= 1) {
            std::unique_ptr<RangeJob_cls> job(make(0));
            job->SetBlocks(&blocks);
            job->RunBlocks();
            return;
        }
        RunOnPool(nWorker, [&](int i) {
            RangeJob_cls* job = make(i);
            job->SetBlocks(&blocks);
            return job;
        });
    }

    // item(i) for every i of [0, n), on up to nWorker workers that take the items one by one as
    // they free up (RunInBlocks with blocks of one item).
    static void RunEach(long long n, int nWorker, const std::function<void(int)>& item);

    // Jobs started now, each on a parked thread of the pool (JobSet_cls), else on a new thread,
    // else on the caller, and waited for by Wait (at the latest when the pass goes).
    class Pass_cls {
    public:
        // Starts the n jobs make(i) (new, set up), each over [first[i], first[i + 1]), or over
        // its own range when first is null.
        template <class Make>
        Pass_cls(int n, const int* first, Make make)
            : mpFlags(new std::atomic<bool>[(size_t)std::max(n, 0)]), mLatch(std::max(n, 0))
        {
            JobSet_cls set(n);
            for (int i = 0; i < n; i++) {
                mpFlags[(size_t)i].store(false, std::memory_order_relaxed);
                RangeJob_cls* job = make(i);
                job->SetLatch(&mLatch);
                job->SetFlagAndRange(&mpFlags[(size_t)i], first ? first[i] : job->mIni,
                                     first ? first[i + 1] : job->mFin);
                set.Start(i, job);
            }
        }
        ~Pass_cls() { Wait(); }
        Pass_cls(const Pass_cls&) = delete;
        Pass_cls& operator=(const Pass_cls&) = delete;
        void Wait() { mLatch.Wait(); }

    private:
        std::unique_ptr<std::atomic<bool>[]> mpFlags;
        JobLatch_cls mLatch;
    };

    // Runs the n jobs make(i) (new, set up) as a pass and sleeps until the last has ended.
    template <class Make>
    static void RunOnPool(int n, Make make)
    {
        if (n < 1) return;
        Pass_cls(n, nullptr, make).Wait();
    }

    // Starts the job over [ini, fin) on a thread of its own, or runs it here when none can be
    // had; either way the flag is set when it is done. The job must not be touched afterwards.
    static bool Start(RangeJob_cls* job, std::atomic<bool>* flag, int ini = 0, int fin = 0)
    {
        job->CreateThread(flag, ini, fin);
        return job->RunOrDoHere();
    }

protected:
    ExitCode Entry() final
    {
        if (mpRangeBlocks) RunBlocks();
        else DummyEntry();
        SetFinished();
        return 0;
    }

private:
    RangeBlocks_cls* mpRangeBlocks = nullptr;
};

// The worker of RangeJob_cls::RunEach: one item function over its range.
class EachJob_cls : public RangeJob_cls {
public:
    explicit EachJob_cls(const std::function<void(int)>* item) : mpItem(item) {}
    void DummyEntry() override
    {
        for (int i = mIni; i < mFin; i++) (*mpItem)(i);
    }

private:
    const std::function<void(int)>* mpItem;
};

inline void RangeJob_cls::RunEach(long long n, int nWorker, const std::function<void(int)>& item)
{
    RunInBlocks(n, nWorker, [&](int) { return new EachJob_cls(&item); }, 1);
}
