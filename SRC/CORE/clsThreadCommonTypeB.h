// Many small jobs with a status word each (0 idle, 1 running, 2 finished); the owner starts
// them one after another and lets only a maximum number run at once. The status words are
// atomics: the release store of 2 publishes the job's results to the owner.
#pragma once
#include <wx/thread.h>

#include <atomic>

#include "CORE/clsThreadCommon.h"

class ThreadCommonTypeB_cls {
public:
    ThreadCommonTypeB_cls();
    // A new array of n status words, all 0; n becomes the stored number of words.
    std::atomic<int>* GetNewPStatusList(int n);
    // The maximum number of jobs running at once (at least 1).
    void SetThreadNumber(int max);
    // Returns when fewer words than the maximum are 1 (running).
    void WaitForThread(std::atomic<int>* status);
    // Returns when all words are 2, then deletes the array; n of -1 uses the stored number.
    void WaitFinishAndDeleteFlag(std::atomic<int>* status, int n);

private:
    int mnStatus;
    int mnMaxRunning;
};

// One detached job thread of family B. Entry starts with SetRunning() and ends with
// SetFinished(); like family A it must not rely on running on its own thread.
class ThreadInstanceTypeB_cls : public ThreadInstanceBase_cls {
public:
    ThreadInstanceTypeB_cls() = default;
    bool CreateThread(std::atomic<int>* status);
    // Binds the status word of a job started without a thread of its own (JobSet_cls).
    void SetStatus(std::atomic<int>* status) { mpStatus = status; }

protected:
    void SetRunning() { mpStatus->store(1, std::memory_order_relaxed); }
    void SetFinished() { mpStatus->store(2, std::memory_order_release); }

    std::atomic<int>* mpStatus = nullptr;
};
