#include "SIMDATA/READTHREAD/clsDataReadThread.h"

#include <wx/utils.h>

#include "CORE/clsClassProvider.h"
#include "SIMDATA/clsDataSequence.h"

bool DataReadThread_cls::StartOrRunHere(DataSequence_cls* sequence, std::atomic<bool>* done, bool background)
{
    mpStartDone = done;
    // A thread is only created when it is about to run, so a reader that runs here never
    // leaves a waiting thread behind.
    if (background && CreateSystemThread() && sequence) {
        sequence->PushLock();
        mpCountedSequence = sequence;
    }
    return RunOrDoHere();
}

void DataReadThread_cls::RunHere()
{
    if (mpCountedSequence) mpCountedSequence->PopLock();
    mpCountedSequence = nullptr;
    DummyEntry();
    mpStartDone->store(true, std::memory_order_release);
}

std::atomic<int> DataReadThread_cls::msnNoticeAhead{0};

void DataReadThread_cls::FinishBackground(DataSequence_cls* sequence, std::atomic<bool>* done)
{
    if (sequence) sequence->PopLock();
    msnNoticeAhead.fetch_add(1, std::memory_order_acq_rel);
    PostDataReadToFrameMain();
    done->store(true, std::memory_order_release);
    // The last act, on a static: the snapshot, its sequence and the hooks may be gone already.
    msnNoticeAhead.fetch_sub(1, std::memory_order_release);
}

bool DataReadThread_cls::WaitNoticedReads(int ms)
{
    for (int waited = 0; msnNoticeAhead.load(std::memory_order_acquire) > 0; ++waited) {
        if (waited >= ms) return false;
        wxMilliSleep(1);
    }
    return true;
}
