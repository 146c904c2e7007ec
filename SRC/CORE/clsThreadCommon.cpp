#include "CORE/clsThreadCommon.h"

#include <wx/utils.h>

#include <pthread.h>
#include <sched.h>

std::atomic<int> ThreadCommon_cls::msCPUCount{0};
std::atomic<int> ThreadCommon_cls::msUsableCPUCount{0};

int ThreadCommon_cls::GetUsableCPUCount()
{
    const int set = msUsableCPUCount.load(std::memory_order_relaxed);
    if (set > 0) return set;
    // The machine's count overstates what a process limited to some cores can use.
    cpu_set_t mask;
    CPU_ZERO(&mask);
    int n = sched_getaffinity(0, sizeof mask, &mask) == 0 ? CPU_COUNT(&mask) : 0;
    if (n < 1) n = wxThread::GetCPUCount();
    return n < 1 ? 1 : n;
}

int ThreadCommon_cls::GetThreadNum(int nItem, bool fewer)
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
    return n;
}

std::atomic<bool>* ThreadCommon_cls::GetNewPCbFinishList(int& nThread, int nItem, bool fewer)
{
    const int n = GetThreadNum(nItem, fewer);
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

ThreadInstanceBase_cls::ThreadInstanceBase_cls() : mbCreated(false)
{
    msLive.fetch_add(1);
}

ThreadInstanceBase_cls::~ThreadInstanceBase_cls()
{
    msLive.fetch_sub(1);
}

bool ThreadInstanceBase_cls::WaitUntilAllEnded(int timeoutMs)
{
    for (int waited = 0; msLive.load() > 0; ++waited) {
        if (waited >= timeoutMs) return false;
        wxMilliSleep(1);
    }
    return true;
}

void* ThreadInstanceBase_cls::ThreadMain(void* self)
{
    ThreadInstanceBase_cls* job = static_cast<ThreadInstanceBase_cls*>(self);
    bool run;
    {
        std::unique_lock<std::mutex> lock(job->mGateMutex);
        job->mGateCond.wait(lock, [job] { return job->mGate != GATE_WAIT; });
        run = job->mGate == GATE_RUN;
    }
    if (run) job->Entry();
    delete job;  // the last act: nothing of the job is touched after its count goes
    return nullptr;
}

void ThreadInstanceBase_cls::OpenGate(int state)
{
    std::lock_guard<std::mutex> lock(mGateMutex);
    mGate = state;
    mGateCond.notify_one();
}

bool ThreadInstanceBase_cls::CreateSystemThread()
{
    if (mbCreated) return true;
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return false;
    pthread_t id;
    mbCreated = pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED) == 0 &&
                pthread_create(&id, &attr, ThreadMain, this) == 0;
    pthread_attr_destroy(&attr);
    return mbCreated;
}

wxThreadError ThreadInstanceBase_cls::StartSystemThread()
{
    OpenGate(GATE_RUN);
    return wxTHREAD_NO_ERROR;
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
        // The created thread waits for its start on this object: it is told to end instead,
        // and deletes the object itself. Deleting it here would leave it waiting on freed memory.
        OpenGate(GATE_CANCEL);
    } else {
        delete this;
    }
    return false;
}
