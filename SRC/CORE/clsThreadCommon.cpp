#include "CORE/clsThreadCommon.h"

#include <wx/utils.h>

std::atomic<int> ThreadCommon_cls::msCPUCount{0};

std::atomic<bool>* ThreadCommon_cls::GetNewPCbFinishList(int& nThread, int nItem, bool fewer)
{
    int n;
    if (nItem <= 10000) n = 1;
    else if (nItem <= 100000) n = 2;
    else if (nItem <= 1000000) n = 3;
    else if (nItem <= 10000000) n = 4;
    else if (nItem <= 100000000) n = 5;
    else n = 6;
    if (fewer && n > 1) n--;
    if (n >= 4 && msCPUCount.load(std::memory_order_relaxed) > 12) n *= 2;
    nThread = n;
    std::atomic<bool>* flags = new std::atomic<bool>[n];
    for (int i = 0; i < n; i++) flags[i].store(false, std::memory_order_relaxed);
    return flags;
}

void ThreadCommon_cls::GetIniAndFin(int& ini, int& fin, int i, int n, int total)
{
    int chunk = total / n;
    ini = chunk * i;
    fin = (i == n - 1) ? total : chunk * (i + 1);
}

void ThreadCommon_cls::WaitThreadsNOTDeleteFlag(std::atomic<bool>* flags, int n, int ms)
{
    for (int i = 0; i < n; i++)
        while (!flags[i].load(std::memory_order_acquire)) wxMilliSleep(ms);
}

void ThreadCommon_cls::WaitThreadsAndDeleteFlag(std::atomic<bool>* flags, int n, int ms)
{
    WaitThreadsNOTDeleteFlag(flags, n, ms);
    delete[] flags;
}

std::atomic<int> ThreadInstanceBase_cls::msLive{0};
std::atomic<bool> ThreadInstanceBase_cls::msEverMade{false};

ThreadInstanceBase_cls::ThreadInstanceBase_cls() : wxThread(wxTHREAD_DETACHED), mbCreated(false)
{
    msEverMade.store(true);
    msLive.fetch_add(1);
}

// A detached thread's object is deleted by wx at the very end of the thread, under wx's lock.
ThreadInstanceBase_cls::~ThreadInstanceBase_cls()
{
    msLive.fetch_sub(1);
}

bool ThreadInstanceBase_cls::WaitUntilAllEnded(int timeoutMs)
{
    if (!msEverMade.load()) return true;
    for (int waited = 0; msLive.load() > 0; ++waited) {
        if (waited >= timeoutMs) return false;
        wxMilliSleep(1);
    }
    // The last thread still leaves wx's lock after its object is gone.
    wxMilliSleep(10);
    return true;
}

bool ThreadInstanceBase_cls::CreateSystemThread()
{
    mbCreated = (Create() == wxTHREAD_NO_ERROR);
    return mbCreated;
}

bool ThreadInstance_cls::CreateThread(std::atomic<bool>* flag, int ini, int fin)
{
    mpbFinish = flag;
    mIni = ini;
    mFin = fin;
    return CreateSystemThread();
}

bool ThreadInstanceBase_cls::RunOrDoHere()
{
    if (mbCreated && StartSystemThread() == wxTHREAD_NO_ERROR) return true;
    RunHere();
    if (mbCreated) {
        // The created thread waits for its start on this object: Delete wakes it, and it ends
        // without Entry and deletes the object itself. Deleting it here would leave that thread
        // waiting on freed memory.
        Delete();
    } else {
        delete this;
    }
    return false;
}
