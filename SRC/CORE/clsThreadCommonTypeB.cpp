/*
 * Throttles and joins a batch of jobs that each own one status word (0 idle, 1 running, 2
 * finished). The owner gets a zeroed array, calls WaitForThread before each start, then
 * WaitFinishAndDeleteFlag to wait for every job and free the array.
 */
#include "CORE/clsThreadCommonTypeB.h"

#include <wx/utils.h>

ThreadCommonTypeB_cls::ThreadCommonTypeB_cls() : mnStatus(0), mnMaxRunning(1) {}

std::atomic<int>* ThreadCommonTypeB_cls::GetNewPStatusList(int n)
{
    if (n < 0) n = 0;
    mnStatus = n;
    // At least one word is allocated, so an n of 0 still gives an array that delete[] accepts.
    std::atomic<int>* status = new std::atomic<int>[n > 0 ? n : 1];
    for (int i = 0; i < n; i++) status[i].store(0, std::memory_order_relaxed);
    return status;
}

// A maximum below 1 would make WaitForThread wait for ever.
void ThreadCommonTypeB_cls::SetThreadNumber(int max) { mnMaxRunning = max < 1 ? 1 : max; }

void ThreadCommonTypeB_cls::WaitForThread(std::atomic<int>* status)
{
    for (;;) {
        int c = mnStatus;
        if (c < 1) return;
        int running = 0;
        for (int i = 0; i < c; i++)
            if (status[i].load(std::memory_order_relaxed) == 1) running++;
        // Example: with a maximum of 4 and three words at 1, this returns so a fourth job may
        // start.
        if (mnMaxRunning > running) return;
        wxMilliSleep(1);
    }
}

void ThreadCommonTypeB_cls::WaitFinishAndDeleteFlag(std::atomic<int>* status, int n)
{
    if (n != -1) mnStatus = n;
    while (mnStatus > 0) {
        int finished = 0;
        for (int i = 0; i < mnStatus; i++)
            if (status[i].load(std::memory_order_acquire) == 2) finished++;
        if (finished >= mnStatus) break;
        wxMilliSleep(1);
    }
    delete[] status;
}

bool ThreadInstanceTypeB_cls::CreateThread(std::atomic<int>* status)
{
    mpStatus = status;
    return CreateSystemThread();
}
