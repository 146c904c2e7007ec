#include "SIMDATA/READTHREAD/clsDataReadThread.h"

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

void DataReadThread_cls::FinishBackground(DataSequence_cls* sequence, std::atomic<bool>* done)
{
    if (sequence) sequence->PopLock();
    PostDataReadToFrameMain();
    done->store(true, std::memory_order_release);  // the last act: the thread touches nothing after it
}
