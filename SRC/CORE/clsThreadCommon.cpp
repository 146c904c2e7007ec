#include "CORE/clsThreadCommon.h"

#include <wx/utils.h>

#include <pthread.h>
#include <sched.h>

#include <new>
#include <system_error>
#include <thread>

std::atomic<int> ThreadCommon_cls::msCPUCount{0};
std::atomic<int> ThreadCommon_cls::msUsableCPUCount{0};

int ThreadCommon_cls::GetUsableCPUCount()
{
    const int set = msUsableCPUCount.load(std::memory_order_relaxed);
    if (set > 0) return set;
    // The machine's count overstates what a process limited to some cores can use.
    int n = (int)GetUsableCPUs().size();
    if (n < 1) n = wxThread::GetCPUCount();
    return n < 1 ? 1 : n;
}

std::vector<int> ThreadCommon_cls::GetUsableCPUs()
{
    std::vector<int> cpus;
    cpu_set_t mask;
    CPU_ZERO(&mask);
    if (sched_getaffinity(0, sizeof mask, &mask) != 0) return cpus;
    for (int c = 0; c < CPU_SETSIZE; c++)
        if (CPU_ISSET(c, &mask)) cpus.push_back(c);
    return cpus;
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

ProcessorSpread_cls::ProcessorSpread_cls() : mvCPU(ThreadCommon_cls::GetUsableCPUs())
{
    CPU_ZERO(&mMask);
    for (int c : mvCPU) CPU_SET(c, &mMask);
    mvHeld.assign(mvCPU.size(), 0);
}

int ProcessorSpread_cls::Settle()
{
    const int cpu = sched_getcpu();
    if (cpu < 0 || mvCPU.empty()) return -1;
    const size_t n = mvCPU.size();
    size_t own = n;
    for (size_t k = 0; k < n; k++)
        if (mvCPU[k] == cpu) own = k;
    size_t target = n;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (own < n && !mvHeld[own]) {
            mvHeld[own] = 1;
            return cpu;
        }
        // The next free one after the own, so that movers spread rather than crowd one.
        for (size_t k = 1; k <= n && target == n; k++) {
            const size_t c = (own < n ? own + k : k - 1) % n;
            if (!mvHeld[c]) target = c;
        }
        if (target == n) return -1;
        mvHeld[target] = 1;
    }
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(mvCPU[target], &one);
    // Pinned for a moment, the system moves the thread at once; the whole mask back leaves it
    // there until the system has a reason to move it.
    const bool moved = pthread_setaffinity_np(pthread_self(), sizeof one, &one) == 0;
    const int there = sched_getcpu();
    if (moved) pthread_setaffinity_np(pthread_self(), sizeof mMask, &mMask);
    return moved ? there : -1;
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
    if (run) {
        if (job->mpSpread) job->mpSpread->Settle();
        job->Entry();
    }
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

// ---------------------------------------------------------------------------------------------
// JobSet_cls

struct JobSet_cls::Worker {
    std::thread thread;
    std::condition_variable cond;
    // Both set together by the set's end and taken together by the thread, under the lock.
    ThreadInstanceBase_cls* job = nullptr;  // handed over, not yet taken
    Worker* next = nullptr;                 // of the same set, woken by this one
    bool claimed = false;                   // taken by a set: stays until its job has run
    bool stop = false;
};

// Workers are never freed: a set started while the program ends, or a child after a fork,
// still finds valid (closed or forgotten) ones.
struct JobSet_cls::Pool {
    enum { MOST = 64 };
    Pool()
    {
        // Reserved so that adding a started thread cannot fail.
        all.reserve(MOST);
        idle.reserve(MOST);
    }
    std::mutex mutex;
    std::vector<Worker*> all, idle;
    bool closed = false;
};

namespace {

std::atomic<JobSet_cls::Pool*> gpJobPool{nullptr};

// A child of a fork has none of the parent's threads, and the pool's lock may have been held
// by one of them: the child starts a pool of its own.
void ForgetJobPoolInChild()
{
    gpJobPool.store(new JobSet_cls::Pool, std::memory_order_release);
}

// Ends the pool's threads at exit: each finishes the job it was given, then returns.
struct JobPoolCloser {
    ~JobPoolCloser()
    {
        JobSet_cls::Pool* pool = gpJobPool.load(std::memory_order_acquire);
        std::vector<JobSet_cls::Worker*> all;
        {
            std::lock_guard<std::mutex> lock(pool->mutex);
            pool->closed = true;
            pool->idle.clear();
            for (JobSet_cls::Worker* w : pool->all) {
                w->stop = true;
                w->cond.notify_one();
            }
            all = pool->all;
        }
        for (JobSet_cls::Worker* w : all) {
            // exit() called from a job: its own thread cannot wait for itself.
            if (w->thread.get_id() == std::this_thread::get_id()) w->thread.detach();
            else w->thread.join();
        }
    }
};

JobSet_cls::Pool* JobPool()
{
    static const bool made = [] {
        gpJobPool.store(new JobSet_cls::Pool, std::memory_order_release);
        pthread_atfork(nullptr, nullptr, ForgetJobPoolInChild);
        return true;
    }();
    (void)made;
    static JobPoolCloser closer;  // made after the pool, so run before anything made earlier ends
    return gpJobPool.load(std::memory_order_acquire);
}

}  // namespace

void JobSet_cls::Loop(Pool* pool, Worker* w)
{
    std::unique_lock<std::mutex> lock(pool->mutex);
    for (;;) {
        w->cond.wait(lock, [w] { return w->job || (w->stop && !w->claimed); });
        ThreadInstanceBase_cls* job = w->job;
        if (!job) return;
        w->job = nullptr;
        Worker* next = w->next;
        w->next = nullptr;
        lock.unlock();
        if (next) next->cond.notify_one();
        if (job->mpSpread) job->mpSpread->Settle();
        job->Entry();
        delete job;  // as a thread of its own would: the owner may be gone once the job counted off
        lock.lock();
        w->claimed = false;
        if (!w->stop) pool->idle.push_back(w);
    }
}

JobSet_cls::JobSet_cls(int n) : mvWorker((size_t)(n > 0 ? n : 0), nullptr)
{
    mvHanded.reserve(mvWorker.size());
    Pool* pool = JobPool();
    mpPool = pool;
    std::lock_guard<std::mutex> lock(pool->mutex);
    if (pool->closed) return;
    for (Worker*& slot : mvWorker) {
        Worker* w = nullptr;
        if (!pool->idle.empty()) {
            w = pool->idle.back();  // the one parked last is likeliest still in cache
            pool->idle.pop_back();
        } else if (pool->all.size() < (size_t)Pool::MOST) {
            w = new (std::nothrow) Worker;
            if (!w) break;
            try {
                w->thread = std::thread(Loop, pool, w);
            } catch (const std::system_error&) {
                delete w;
                break;  // no thread to be had now: the rest get theirs in Start, or run here
            }
            pool->all.push_back(w);
        } else {
            break;
        }
        w->claimed = true;
        slot = w;
    }
}

JobSet_cls::~JobSet_cls()
{
    std::vector<Worker*> wake;
    {
        std::lock_guard<std::mutex> lock(mpPool->mutex);
        for (Worker* w : mvWorker) {
            if (!w) continue;
            w->claimed = false;
            if (w->stop) wake.push_back(w);
            else mpPool->idle.push_back(w);
        }
        // Woken one by the other: woken all at once, two of them were often put on the same
        // processor (each found it idle before the other had arrived) for the whole job. None
        // can take its job before the lock is let go, so each link holds until it is used.
        Worker* prev = nullptr;
        for (const auto& handed : mvHanded) {
            Worker* w = handed.first;
            w->job = handed.second;
            if (prev) prev->next = w;
            else wake.push_back(w);
            prev = w;
        }
    }
    for (Worker* w : wake) w->cond.notify_one();
}

void JobSet_cls::Start(int i, ThreadInstanceBase_cls* job)
{
    Worker* w = nullptr;
    if (i >= 0 && (size_t)i < mvWorker.size()) std::swap(w, mvWorker[(size_t)i]);
    if (w) {
        mvHanded.emplace_back(w, job);
        return;
    }
    job->CreateSystemThread();
    job->RunOrDoHere();
}
