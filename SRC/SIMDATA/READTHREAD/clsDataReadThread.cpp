#include "SIMDATA/READTHREAD/clsDataReadThread.h"

#include "CORE/clsClassProvider.h"
#include "SIMDATA/clsDataSequence.h"

bool DataReadThread_cls::StartOrRunHere(DataSequence_cls* sequence, std::atomic<bool>* done)
{
    if (Create() != wxTHREAD_NO_ERROR) {
        DummyEntry();
        delete this;
        done->store(true, std::memory_order_release);
        return false;
    }
    if (sequence) sequence->PushLock();
    if (Run() == wxTHREAD_NO_ERROR) return true;
    if (sequence) sequence->PopLock();
    DummyEntry();
    Delete();  // wakes the thread that never ran; it ends without Entry and deletes the object
    done->store(true, std::memory_order_release);
    return false;
}

void DataReadThread_cls::FinishBackground(DataSequence_cls* sequence, std::atomic<bool>* done)
{
    if (sequence) sequence->PopLock();
    done->store(true, std::memory_order_release);
    PostDataReadToFrameMain();
}
