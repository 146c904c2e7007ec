// Worker threads over contiguous item ranges. The owner splits n items over a few detached
// job threads, each of which sets its finish flag as its very last action; the owner polls the
// flags with millisecond sleeps, or sleeps on a JobLatch_cls the jobs count off after setting
// their flags. The flags are atomics: the release store of a flag publishes the job's results
// to the owner that sees it set.
#pragma once
#include <wx/thread.h>

#include <sched.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

class ThreadCommon_cls {
public:
    // The processor count, set once at start-up before any job starts.
    static std::atomic<int> msCPUCount;
    // The processors this process may run on (its affinity mask), at least 1; a positive
    // msUsableCPUCount stands in for it.
    static int GetUsableCPUCount();
    static std::atomic<int> msUsableCPUCount;
    // The numbers of the processors the calling thread may run on, in order; empty when the
    // system does not tell.
    static std::vector<int> GetUsableCPUs();

    // The thread count for the item count (fewer: one less).
    static int GetThreadNum(int nItem, bool fewer);
    // Picks that thread count and returns that many flags, all false.
    std::atomic<bool>* GetNewPCbFinishList(int& nThread, int nItem, bool fewer);
    // The item range [ini, fin) of thread i of n; the last thread takes the remainder.
    void GetIniAndFin(int& ini, int& fin, int i, int n, int total);
    // Return when every flag is set, polling every ms milliseconds.
    void WaitThreadsNOTDeleteFlag(std::atomic<bool>* flags, int n, int ms);
    void WaitThreadsAndDeleteFlag(std::atomic<bool>* flags, int n, int ms);
};

// The processors a set of jobs started together holds. Woken together, two jobs of a set are
// often put on one processor and share it for the whole job while another stands idle; a job
// that finds its processor already held by one of its set moves to one of the caller's
// processors that none holds, and may then go anywhere again.
class ProcessorSpread_cls {
public:
    // Takes the calling thread's processors.
    ProcessorSpread_cls();
    ProcessorSpread_cls(const ProcessorSpread_cls&) = delete;
    ProcessorSpread_cls& operator=(const ProcessorSpread_cls&) = delete;
    // Called by each job's thread before its work; returns the processor it holds, or -1 when
    // it holds none (all are held, or the system does not tell).
    int Settle();

private:
    std::mutex mMutex;
    std::vector<int> mvCPU;   // the caller's processors
    cpu_set_t mMask;           // the same, as the mask a mover gets back
    std::vector<char> mvHeld;  // by index into mvCPU
};

// One detached worker thread (jobs of either family, data readers, image saves); the object
// deletes itself when Entry returns. Entry must not rely on running on its own thread, since
// RunOrDoHere may call it on the caller's. The threads are the system's own, not the
// toolkit's: a toolkit thread goes on using the toolkit's locks after its object is gone, so
// nothing the program can wait for would tell when it is really done with them.
class ThreadInstanceBase_cls {
public:
    using ExitCode = void*;

    ThreadInstanceBase_cls();
    virtual ~ThreadInstanceBase_cls();
    ThreadInstanceBase_cls(const ThreadInstanceBase_cls&) = delete;
    ThreadInstanceBase_cls& operator=(const ThreadInstanceBase_cls&) = delete;

    // Waits (up to timeoutMs) until every job object is gone; false when jobs were still
    // running at the timeout. A job's object is deleted as the last act of its thread, and its
    // destructor counts it off, so afterwards no job touches anything the program shares.
    static bool WaitUntilAllEnded(int timeoutMs);
    // Starts the thread. When no thread can be had, runs the job on the calling thread instead
    // and lets the object go, so the job's flag is set either way and no wait hangs. Returns
    // whether the job got its own thread. The object must not be touched afterwards.
    bool RunOrDoHere();
    // The set's processors, settled on by the job's thread (its own or the pool's) before
    // Entry; it must outlive
    // the job's start.
    void SetSpread(ProcessorSpread_cls* spread) { mpSpread = spread; }

protected:
    friend class JobSet_cls;
    virtual ExitCode Entry() = 0;
    // Creates the system thread, which waits for its start; false when it cannot be had.
    bool CreateSystemThread();
    // Lets the created system thread run Entry.
    virtual wxThreadError StartSystemThread();
    // The job on the calling thread, when it gets no thread of its own.
    virtual void RunHere() { Entry(); }

private:
    enum { GATE_WAIT, GATE_RUN, GATE_CANCEL };
    static void* ThreadMain(void* self);
    void OpenGate(int state);

    bool mbCreated;
    std::mutex mGateMutex;
    std::condition_variable mGateCond;
    int mGate = GATE_WAIT;
    ProcessorSpread_cls* mpSpread = nullptr;
    static std::atomic<int> msLive;
};

// Counts jobs off as they finish, so that their owner can sleep until the last one has instead
// of polling flags (each poll takes a processor from a job for a moment).
class JobLatch_cls {
public:
    explicit JobLatch_cls(int count) : mnLeft(count) {}
    void CountDown()
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (--mnLeft <= 0) mCond.notify_all();
    }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(mMutex);
        mCond.wait(lock, [this] { return mnLeft <= 0; });
    }

private:
    std::mutex mMutex;
    std::condition_variable mCond;
    int mnLeft;
};

// Jobs started together, each on a thread of its own: a parked thread of a pool kept for the
// program's life (started on first need and woken per set: a binary read whose parts each got a
// new thread took about twice as long on four cores), else a new thread that ends with its job,
// else the calling thread, so every job runs and its latch counts off.
// Sets started at once by several callers, or from inside a job, take different threads and
// never wait for each other; past the pool's bound they get new threads. The pool's threads are
// joined when the program ends, after finishing what they were given.
class JobSet_cls {
public:
    // Takes up to n parked threads for the n jobs of the set.
    explicit JobSet_cls(int n);
    // Hands the jobs to their parked threads and wakes them, and parks again those taken for
    // jobs not started.
    ~JobSet_cls();
    JobSet_cls(const JobSet_cls&) = delete;
    JobSet_cls& operator=(const JobSet_cls&) = delete;
    // Starts job i of the set (each i once): on a parked thread when the set ends, else at once.
    // Its thread deletes it after Entry, so it must not be touched afterwards.
    void Start(int i, ThreadInstanceBase_cls* job);

    struct Worker;
    struct Pool;

private:
    static void Loop(Pool* pool, Worker* w);
    Pool* mpPool = nullptr;
    std::vector<Worker*> mvWorker;  // taken, not yet given a job
    // Given a job, handed over when the set ends: a thread that found its job before then
    // could be done and taken by another set while this one still counts on it.
    std::vector<std::pair<Worker*, ThreadInstanceBase_cls*>> mvHanded;
};

// A job of family A: Entry works on [mIni, mFin) and ends with SetFinished().
class ThreadInstance_cls : public ThreadInstanceBase_cls {
public:
    ThreadInstance_cls() = default;
    // Stores the flag and the range and creates the system thread; false when it cannot be had.
    bool CreateThread(std::atomic<bool>* flag, int ini, int fin);
    // The range of a job run on the calling thread (DummyEntry), without a thread of its own.
    void SetRange(int ini, int fin)
    {
        mIni = ini;
        mFin = fin;
    }
    // The flag and the range of a job started by a JobSet_cls.
    void SetFlagAndRange(std::atomic<bool>* flag, int ini, int fin)
    {
        mpbFinish = flag;
        SetRange(ini, fin);
    }
    // Also counted off on this latch when finished (after the flag is set).
    void SetLatch(JobLatch_cls* latch) { mpLatch = latch; }

protected:
    void SetFinished()
    {
        JobLatch_cls* latch = mpLatch;
        mpbFinish->store(true, std::memory_order_release);
        if (latch) latch->CountDown();
    }

    std::atomic<bool>* mpbFinish = nullptr;
    JobLatch_cls* mpLatch = nullptr;
    int mIni = 0;
    int mFin = 0;
};
