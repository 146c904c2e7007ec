#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsQueue.h"
#include "CORE/clsRangeJob.h"
#include "CORE/clsSortParallel.h"
#include "CORE/clsThreadCommon.h"
#include "CORE/clsThreadCommonTypeB.h"
#include "support/ModelServices.h"
#include "support/TestUtil.h"

namespace {

// Sums the items of its range into its own slot.
class SumJob : public ThreadInstance_cls {
public:
    SumJob(const std::vector<int>* in, long long* out) : mpIn(in), mpOut(out) {}
    ExitCode Entry() override
    {
        long long s = 0;
        for (int i = mIni; i < mFin; i++) s += (*mpIn)[(size_t)i];
        *mpOut = s;
        SetFinished();
        return 0;
    }
    const std::vector<int>* mpIn;
    long long* mpOut;
};

// Counts each item of the ranges it is given, and the threads it ran on.
class HitJob : public RangeJob_cls {
public:
    HitJob(std::vector<int>* hits, std::mutex* mutex, std::set<long>* tids) : mpHits(hits), mpMutex(mutex), mpTids(tids)
    {
    }
    void DummyEntry() override
    {
        for (int i = mIni; i < mFin; i++) (*mpHits)[(size_t)i]++;
        std::lock_guard<std::mutex> lock(*mpMutex);
        mpTids->insert((long)syscall(SYS_gettid));
    }
    std::vector<int>* mpHits;
    std::mutex* mpMutex;
    std::set<long>* mpTids;
};

// Refused its start after its thread was created, as a failing start would be.
class RefusedHitJob : public HitJob {
public:
    using HitJob::HitJob;

protected:
    wxThreadError StartSystemThread() override { return wxTHREAD_MISC_ERROR; }
};

// Items [0, n) on workers taking blocks of `block`: the sum of the items' hits (each should be
// hit once) and the threads that ran them.
bool HitAll(long long n, int workers, long long block, std::set<long>& tids)
{
    std::vector<int> hits((size_t)n, 0);
    std::mutex mutex;
    RangeJob_cls::RunInBlocks(n, workers, [&](int) { return new HitJob(&hits, &mutex, &tids); }, block);
    return std::all_of(hits.begin(), hits.end(), [](int h) { return h == 1; });
}

// A job whose created thread is refused its start, as a failing Run would.
class RefusedSumJob : public SumJob {
public:
    using SumJob::SumJob;

protected:
    wxThreadError StartSystemThread() override { return wxTHREAD_MISC_ERROR; }
};

class SquareJobB : public ThreadInstanceTypeB_cls {
public:
    SquareJobB(int v, int* out) : mV(v), mpOut(out) {}
    ExitCode Entry() override
    {
        SetRunning();
        *mpOut = mV * mV;
        SetFinished();
        return 0;
    }
    int mV;
    int* mpOut;
};

struct CpuCountGuard {
    int saved = ThreadCommon_cls::msCPUCount;
    ~CpuCountGuard() { ThreadCommon_cls::msCPUCount = saved; }
};

}  // namespace

TEST(ThreadCommon, ThreadCountTable)
{
    CpuCountGuard guard;
    struct Case {
        int items;
        bool fewer;
        int cpus;
        int expect;
    } cases[] = {
        {0, false, 4, 1},          {10000, false, 4, 1},        {10001, false, 4, 2},
        {10001, true, 4, 1},       {100000, false, 4, 2},       {100001, false, 4, 3},
        {100001, true, 16, 2},     {1000000, false, 16, 3},     {1000001, false, 4, 4},
        {1000001, false, 16, 8},   {5000000, true, 4, 3},       {5000000, true, 16, 3},
        {10000001, false, 13, 10}, {10000001, true, 16, 8},     {10000001, true, 12, 4},
        {100000000, false, 4, 5},  {100000001, false, 4, 6},    {100000001, false, 16, 12},
        {100000001, true, 16, 10}, {2147483647, false, 64, 12}, {-5, false, 16, 1},
    };
    ThreadCommon_cls tc;
    for (const Case& c : cases) {
        ThreadCommon_cls::msCPUCount = c.cpus;
        int n = -1;
        std::atomic<bool>* flags = tc.GetNewPCbFinishList(n, c.items, c.fewer);
        EXPECT_EQ(n, c.expect) << c.items << " items, fewer " << c.fewer << ", " << c.cpus << " cpus";
        for (int i = 0; i < n; i++) EXPECT_FALSE(flags[i].load());
        for (int i = 0; i < n; i++) flags[i] = true;
        tc.WaitThreadsAndDeleteFlag(flags, n, 1);
    }
}

TEST(ThreadCommon, ItemRanges)
{
    ThreadCommon_cls tc;
    struct Case {
        int total, n;
        std::vector<std::pair<int, int>> ranges;
    } cases[] = {
        {10, 4, {{0, 2}, {2, 4}, {4, 6}, {6, 10}}},
        {3, 4, {{0, 0}, {0, 0}, {0, 0}, {0, 3}}},
        {7, 1, {{0, 7}}},
        {0, 2, {{0, 0}, {0, 0}}},
    };
    for (const Case& c : cases)
        for (int i = 0; i < c.n; i++) {
            int ini = -1, fin = -1;
            tc.GetIniAndFin(ini, fin, i, c.n, c.total);
            EXPECT_EQ(std::make_pair(ini, fin), c.ranges[(size_t)i]) << c.total << "/" << c.n << " #" << i;
        }
}

TEST(ThreadCommon, JobsCoverEveryItemOnce)
{
    ThreadCommon_cls tc;
    for (int items : {5, 10000, 250001}) {
        std::vector<int> in((size_t)items);
        long long expect = 0;
        for (int i = 0; i < items; i++) expect += (in[(size_t)i] = i % 1000 + 1);
        int n = 0;
        std::atomic<bool>* flags = tc.GetNewPCbFinishList(n, items, false);
        std::vector<long long> sums((size_t)n, -1);
        for (int i = 0; i < n; i++) {
            SumJob* job = new SumJob(&in, &sums[(size_t)i]);
            int ini, fin;
            tc.GetIniAndFin(ini, fin, i, n, items);
            EXPECT_TRUE(job->CreateThread(&flags[i], ini, fin));
            EXPECT_TRUE(job->RunOrDoHere());
        }
        tc.WaitThreadsAndDeleteFlag(flags, n, 1);
        long long total = 0;
        for (long long s : sums) total += s;
        EXPECT_EQ(total, expect) << items;
    }
    // A count of 0 returns at once (and frees the array).
    tc.WaitThreadsAndDeleteFlag(new std::atomic<bool>[1], 0, 1);
    std::atomic<bool> kept[2] = {{true}, {true}};
    tc.WaitThreadsNOTDeleteFlag(kept, 2, 1);
}

namespace {

cpu_set_t OwnMask()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    pthread_getaffinity_np(pthread_self(), sizeof mask, &mask);
    return mask;
}

cpu_set_t OneCPU(int cpu)
{
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(cpu, &one);
    return one;
}

int FirstCPU(const cpu_set_t& mask)
{
    for (int c = 0; c < CPU_SETSIZE; c++)
        if (CPU_ISSET(c, &mask)) return c;
    return -1;
}

// Records the mask its thread runs Entry with.
class MaskJob : public ThreadInstance_cls {
public:
    explicit MaskJob(cpu_set_t* out) : mpOut(out) {}
    ExitCode Entry() override
    {
        *mpOut = OwnMask();
        SetFinished();
        return 0;
    }
    cpu_set_t* mpOut;
};

}  // namespace

// Threads of a set that the system put on one processor: the first keeps it, the next each
// move to a processor of the caller's that none holds and get the caller's whole mask back;
// once every processor is held the rest stay where they are.
TEST(ProcessorSpread, ThreadsOnOneProcessorMoveToFreeOnesAndGetTheWholeMaskBack)
{
    const cpu_set_t whole = OwnMask();
    const int n = CPU_COUNT(&whole), first = FirstCPU(whole);
    ASSERT_GE(first, 0);
    ProcessorSpread_cls spread;
    std::vector<int> got;
    std::vector<bool> wholeAfter;
    for (int i = 0; i < n + 1; i++) {
        // One after the other, so that which thread holds what is known.
        std::thread t([&] {
            const cpu_set_t one = OneCPU(first);
            ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
            got.push_back(spread.Settle());
            const cpu_set_t after = OwnMask();
            wholeAfter.push_back(CPU_EQUAL(&after, &whole) != 0);
        });
        t.join();
    }
    ASSERT_EQ((int)got.size(), n + 1);
    EXPECT_EQ(got[0], first);
    std::set<int> held(got.begin(), got.end() - 1);
    EXPECT_EQ((int)held.size(), n);
    for (int cpu : held) EXPECT_TRUE(CPU_ISSET(cpu, &whole)) << cpu;
    for (int i = 1; i < n; i++) EXPECT_TRUE(wholeAfter[(size_t)i]) << i;
    EXPECT_EQ(got[(size_t)n], -1);
}

// Jobs given a set's processors settle on them on their own threads before Entry: created on
// one processor of the caller's, all but one move and run with the caller's whole mask.
TEST(ProcessorSpread, JobsSettleBeforeEntry)
{
    const cpu_set_t whole = OwnMask();
    const int n = CPU_COUNT(&whole), first = FirstCPU(whole);
    if (n < 2) GTEST_SKIP() << "one processor: nowhere to move";
    ProcessorSpread_cls spread;
    const int jobs = 3;
    std::vector<cpu_set_t> seen((size_t)jobs);
    std::atomic<bool> flags[jobs] = {{false}, {false}, {false}};
    std::vector<MaskJob*> made;
    // Created while the caller may run on one processor only: their threads start there.
    const cpu_set_t one = OneCPU(first);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    for (int i = 0; i < jobs; i++) {
        MaskJob* job = new MaskJob(&seen[(size_t)i]);
        job->SetSpread(&spread);
        EXPECT_TRUE(job->CreateThread(&flags[i], 0, 1));
        made.push_back(job);
    }
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof whole, &whole), 0);
    for (MaskJob* job : made) EXPECT_TRUE(job->RunOrDoHere());
    ThreadCommon_cls().WaitThreadsNOTDeleteFlag(flags, jobs, 1);
    int moved = 0, stayed = 0;
    for (const cpu_set_t& m : seen) {
        if (CPU_EQUAL(&m, &whole)) moved++;
        else if (CPU_EQUAL(&m, &one)) stayed++;
    }
    EXPECT_EQ(moved, std::min(jobs, n) - 1);
    EXPECT_EQ(stayed, jobs - moved);
}

// A job whose thread was created but would not start runs here; the thread left waiting for
// its start is woken and ends, and the object goes with it.
TEST(ThreadCommon, CreatedThreadThatCannotStartEnds)
{
    ASSERT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
    const int before = hvtest::ThreadCount();
    std::vector<int> in(100, 2);
    const int n = 6;
    std::atomic<bool> flags[n];
    std::vector<long long> sums(n, -1);
    for (int i = 0; i < n; i++) {
        flags[i] = false;
        auto* job = new RefusedSumJob(&in, &sums[(size_t)i]);
        ASSERT_TRUE(job->CreateThread(&flags[i], 0, 100));
        EXPECT_FALSE(job->RunOrDoHere());
        EXPECT_TRUE(flags[i].load());
        EXPECT_EQ(sums[(size_t)i], 200);
    }
    EXPECT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
    EXPECT_TRUE(hvtest::ThreadCountFallsTo(before)) << "threads left waiting for a start";
}

namespace {

// Notes the system's number of the thread it ran on (not reused while the program runs, unlike
// a thread's handle) and, when asked, runs a set of its own inside before counting off.
class TidJob : public ThreadInstance_cls {
public:
    static std::mutex msMutex;
    static std::vector<long> msTids;
    // Jobs on the pool's threads begin when their set ends: those found begun before.
    static std::atomic<int> msEarly;
    int mnInner = 0;
    std::atomic<int>* mpRan = nullptr;
    const std::atomic<bool>* mpSetEnded = nullptr;
    ExitCode Entry() override
    {
        if (!mpSetEnded->load()) msEarly.fetch_add(1);
        {
            std::lock_guard<std::mutex> lock(msMutex);
            msTids.push_back((long)syscall(SYS_gettid));
        }
        if (mnInner > 0) RunSet(mnInner, 0, mpRan);
        mpRan->fetch_add(1);
        SetFinished();
        return 0;
    }
    // n jobs (each with a set of `inner` inside) started as one set; returns when all are done.
    static void RunSet(int n, int inner, std::atomic<int>* ran)
    {
        std::unique_ptr<std::atomic<bool>[]> flags(new std::atomic<bool>[(size_t)n]);
        JobLatch_cls latch(n);
        std::atomic<bool> ended{false};
        {
            JobSet_cls set(n);
            for (int i = 0; i < n; i++) {
                flags[(size_t)i] = false;
                auto* job = new TidJob;
                job->mnInner = inner;
                job->mpRan = ran;
                job->mpSetEnded = &ended;
                job->SetLatch(&latch);
                job->SetFlagAndRange(&flags[(size_t)i], i, i + 1);
                set.Start(i, job);
                // A caller often prepares the next job meanwhile: a thread just made gets the
                // time to find this one handed.
                std::this_thread::yield();
            }
            ended = true;
        }
        latch.Wait();
    }
};
std::mutex TidJob::msMutex;
std::vector<long> TidJob::msTids;
std::atomic<int> TidJob::msEarly{0};

}  // namespace

// Sets of jobs run each job on a thread of its own, not the caller's, and keep their threads
// for the next sets instead of starting new ones. Sets started inside jobs and from several
// threads at once take different threads and all end (a pool that made them wait for each
// other would hang here).
TEST(JobSet, JobsRunOnThreadsKeptBetweenSetsAndSetsNeverWaitForEachOther)
{
    const long caller = (long)syscall(SYS_gettid);
    TidJob::msTids.clear();
    TidJob::msEarly = 0;
    std::atomic<int> ran{0};
    const int sets = 60, n = 3;
    for (int k = 0; k < sets; k++) TidJob::RunSet(n, 0, &ran);
    EXPECT_EQ(ran.load(), sets * n);
    EXPECT_EQ(TidJob::msEarly.load(), 0);
    ASSERT_EQ(TidJob::msTids.size(), (size_t)(sets * n));
    for (int k = 0; k < sets; k++)
        EXPECT_EQ(std::set<long>(TidJob::msTids.begin() + k * n, TidJob::msTids.begin() + (k + 1) * n).size(), (size_t)n)
            << "set " << k;
    const std::set<long> seen(TidJob::msTids.begin(), TidJob::msTids.end());
    EXPECT_EQ(seen.count(caller), 0u);
    // A new thread per job would give 180 numbers; kept threads at most the pool's bound.
    EXPECT_LE(seen.size(), 64u);

    // Four callers at once, each starting sets of 4 jobs that each start a set of 3 inside.
    ran = 0;
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; c++)
        callers.emplace_back([&ran] {
            for (int k = 0; k < 5; k++) TidJob::RunSet(4, 3, &ran);
        });
    for (std::thread& t : callers) t.join();
    EXPECT_EQ(ran.load(), 4 * 5 * (4 + 4 * 3));
}

// Callers starting sets together, jobs starting sets inside, while the pool is still making its
// threads (a made thread must not run the job it finds handed before the set has ended: its set
// would then wake it as the next of one of its own, after another set may have taken it).
// Each round runs in a new process, whose pool starts empty, so that a hang fails the round.
TEST(JobSet, SetsStartedTogetherWhileThePoolGrowsAllRunAndNoneEarly)
{
    // Steady need 4 * 2 * (1 + 2) threads: within the pool's bound even while the threads of
    // finished sets are on their way back, so that every job runs on one of the pool's.
    const int callers = 4, sets = 6, outer = 2, inner = 2;
    if (std::getenv("HV_JOBSET_BURST")) {
        std::atomic<int> ran{0}, ready{0};
        std::vector<std::thread> threads;
        for (int c = 0; c < callers; c++)
            threads.emplace_back([&] {
                ready.fetch_add(1);
                while (ready.load() < callers) std::this_thread::yield();
                for (int k = 0; k < sets; k++) TidJob::RunSet(outer, inner, &ran);
            });
        for (std::thread& t : threads) t.join();
        EXPECT_EQ(ran.load(), callers * sets * outer * (1 + inner));
        EXPECT_EQ(TidJob::msEarly.load(), 0);
        return;
    }
    const std::string filter =
        std::string("--gtest_filter=") + ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name() +
        "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::vector<std::string> env;
    for (char** e = environ; *e; e++) env.emplace_back(*e);
    env.emplace_back("HV_JOBSET_BURST=1");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char self[] = "/proc/self/exe", brief[] = "--gtest_brief=1";  // only failures are printed
    char* argv[] = {self, const_cast<char*>(filter.c_str()), brief, nullptr};
    for (int round = 0; round < 20; round++) {
        std::fflush(nullptr);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, self, nullptr, nullptr, argv, envp.data()), 0);
        int status = 0;
        if (!hvtest::WaitUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; })) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "round " << round << " hung";
        }
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round << " failed";
    }
}

// Workers taking blocks cover every item once, whatever the counts, the last block short or not;
// one worker runs on the caller, more on other threads (the pool's), never more than blocks.
TEST(RangeJob, BlocksCoverEveryItemOnce)
{
    const long caller = (long)syscall(SYS_gettid);
    for (long long n : {1LL, 99LL, 100LL, 101LL, 1234LL})
        for (int workers : {1, 2, 4, 7}) {
            std::set<long> tids;
            EXPECT_TRUE(HitAll(n, workers, 100, tids)) << n << " items, " << workers << " workers";
            const long long blocks = (n + 99) / 100;
            EXPECT_LE((long long)tids.size(), std::min<long long>(workers, blocks)) << n << " " << workers;
            if (workers == 1 || blocks == 1) EXPECT_EQ(tids, std::set<long>{caller}) << n << " " << workers;
            else EXPECT_EQ(tids.count(caller), 0u) << n << " " << workers;
        }
    std::set<long> none;
    EXPECT_TRUE(HitAll(0, 4, 100, none));
    EXPECT_TRUE(none.empty());
    // One job started on its own: its flag is set when its work is done.
    std::vector<int> hits(10, 0);
    std::mutex mutex;
    std::set<long> tids;
    std::atomic<bool> flag{false};
    RangeJob_cls::Start(new HitJob(&hits, &mutex, &tids), &flag, 2, 7);
    ThreadCommon_cls().WaitThreadsNOTDeleteFlag(&flag, 1, 1);
    EXPECT_EQ(hits, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 0, 0, 0}));
    // One refused its start runs here with its flag set, and its waiting thread ends unused.
    std::atomic<bool> refused{false};
    tids.clear();
    EXPECT_FALSE(RangeJob_cls::Start(new RefusedHitJob(&hits, &mutex, &tids), &refused, 0, 3));
    EXPECT_TRUE(refused.load());
    EXPECT_EQ(hits, (std::vector<int>{1, 1, 2, 1, 1, 1, 1, 0, 0, 0}));
    EXPECT_EQ(tids, std::set<long>{caller});
    EXPECT_TRUE(ThreadInstanceBase_cls::WaitUntilAllEnded(hvtest::kHangGuardMs));
}

TEST(ThreadCommonTypeB, ThrottleAndFinish)
{
    ThreadCommonTypeB_cls tb;
    std::atomic<int>* st = tb.GetNewPStatusList(3);
    for (int i = 0; i < 3; i++) EXPECT_EQ(st[i].load(), 0);
    tb.SetThreadNumber(3);
    st[0] = 1;
    st[1] = 1;
    tb.WaitForThread(st);  // two running, maximum three: returns at once
    st[2] = 1;
    // The clock starts before the finisher: started after it, a descheduled main thread could
    // find part of the finisher's sleep already gone.
    const auto t0 = std::chrono::steady_clock::now();
    std::thread finisher([st] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        st[1].store(2);
    });
    tb.WaitForThread(st);  // waits until one of the three stops running
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(15));
    EXPECT_EQ(st[1].load(), 2);
    finisher.join();
    st[0] = 2;
    st[2] = 2;
    tb.WaitFinishAndDeleteFlag(st, -1);

    // Many jobs through the throttle; a job with nothing to do gets status 2 without a thread.
    const int n = 40;
    std::vector<int> out(n, -1);
    st = tb.GetNewPStatusList(n);
    tb.SetThreadNumber(4);
    for (int i = 0; i < n; i++) {
        if (i % 10 == 0) {
            st[i] = 2;
            continue;
        }
        SquareJobB* job = new SquareJobB(i, &out[(size_t)i]);
        EXPECT_TRUE(job->CreateThread(&st[i]));
        tb.WaitForThread(st);
        job->RunOrDoHere();
    }
    tb.WaitFinishAndDeleteFlag(st, -1);
    for (int i = 0; i < n; i++) EXPECT_EQ(out[(size_t)i], i % 10 == 0 ? -1 : i * i);

    tb.WaitFinishAndDeleteFlag(tb.GetNewPStatusList(0), -1);  // no words: returns at once
    tb.SetThreadNumber(0);  // a maximum of 0 would wait for ever; it counts as 1
    st = tb.GetNewPStatusList(1);
    tb.WaitForThread(st);
    st[0] = 2;
    tb.WaitFinishAndDeleteFlag(st, 1);
}

TEST(Queue, MarksClearToDefaults)
{
    Queue_cls q;
    EXPECT_FALSE(q.mbFrameChanged);
    EXPECT_FALSE(q.mbFrameMaxChanged);
    EXPECT_EQ(q.miPrevFrameMax, -1);
    q.mbFrameChanged = q.mbFrameMaxChanged = true;
    q.miPrevFrameMax = 250;
    q.ClearQueue();
    EXPECT_FALSE(q.mbFrameChanged);
    EXPECT_FALSE(q.mbFrameMaxChanged);
    EXPECT_EQ(q.miPrevFrameMax, -1);
}

TEST(ClassProvider, StaticMembersTakeProcessorCount)
{
    CpuCountGuard guard;
    ThreadCommon_cls::msCPUCount = -7;
    ClassProvider_cls::InitializeStaticMembers();
    EXPECT_EQ(ThreadCommon_cls::msCPUCount.load(), wxThread::GetCPUCount());
    hvtest::CreateModelServices();
    ASSERT_NE(ClassProvider_cls::GetPCQueue(), nullptr);
    EXPECT_EQ(ClassProvider_cls::GetPCQueue()->miPrevFrameMax, -1);
    hvtest::DeleteModelServices();
    EXPECT_EQ(ClassProvider_cls::GetPCQueue(), nullptr);
}

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
// A program that used the pool ends normally: its parked threads are told to end and joined
// while static objects are destroyed, in a child process that got a pool of its own (threads
// started after a fork are refused under the sanitizers).
TEST(JobSet, ProgramEndsWithThePoolsThreads)
{
    std::atomic<int> ran{0};
    TidJob::RunSet(2, 0, &ran);  // the parent's pool has threads when the child is made
    std::fflush(nullptr);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ran = 0;
        TidJob::RunSet(4, 2, &ran);
        std::exit(ran.load() == 12 ? 0 : 20);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {
long VmSizeBytes()
{
    std::ifstream f("/proc/self/status");
    std::string line;
    while (std::getline(f, line))
        if (line.rfind("VmSize:", 0) == 0) return std::stol(line.substr(7)) * 1024;
    return -1;
}
}  // namespace

// With the address space capped no thread stack can be mapped: the jobs must then run on the
// calling thread instead of leaving the waits polling for ever. Runs in a child process so the
// cap stays there; an alarm turns a hang into a failure.
TEST(ThreadCommon, JobsRunOnCallerWhenNoThreadCanBeCreated)
{
    std::vector<int> in(1000, 3);
    std::vector<ArrayAndIndex_cls> recs(4001);
    for (size_t i = 0; i < recs.size(); i++) {
        recs[i].mIndex = (int)i;
        recs[i].mfKey = (float)((i * 7919) % 4001);
    }
    fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(20);
        long vm = VmSizeBytes();
        if (vm <= 0) _exit(10);
        struct rlimit lim = {(rlim_t)vm + (2 << 20), (rlim_t)vm + (2 << 20)};
        if (setrlimit(RLIMIT_AS, &lim) != 0) _exit(11);
        // Thread stacks cached from earlier threads could still be reused: take them all by
        // parked threads until no new thread can be created.
        static std::atomic<bool> release{false};
        std::vector<pthread_t> parked;
        for (int k = 0; k < 256; k++) {
            pthread_t t;
            auto park = [](void*) -> void* {
                while (!release.load()) usleep(1000);
                return nullptr;
            };
            if (pthread_create(&t, nullptr, park, nullptr) != 0) break;
            parked.push_back(t);
        }
        ThreadCommon_cls tc;
        std::atomic<bool>* flags = new std::atomic<bool>[1];
        flags[0] = false;
        long long sum = 0;
        SumJob* job = new SumJob(&in, &sum);
        if (job->CreateThread(&flags[0], 0, 1000)) _exit(12);  // the cap did not bite
        if (job->RunOrDoHere()) _exit(13);
        tc.WaitThreadsAndDeleteFlag(flags, 1, 1);
        if (sum != 3000) _exit(14);
        SortParallel_cls().SortParallel(recs.data(), (int)recs.size());
        for (size_t i = 0; i < recs.size(); i++)
            if (recs[i].mfKey != (float)i) _exit(15);
        // A set of jobs gets neither threads of the pool (the parent's are not in this process)
        // nor new ones: its jobs run here, one after the other, and all count off.
        std::atomic<int> ran{0};
        TidJob::msTids.clear();
        TidJob::RunSet(3, 0, &ran);
        if (ran.load() != 3) _exit(16);
        for (long tid : TidJob::msTids)
            if (tid != (long)syscall(SYS_gettid)) _exit(17);
        // Workers taking blocks likewise: the first takes them all here, the others find none.
        std::set<long> tids;
        if (!HitAll(1001, 4, 100, tids)) _exit(18);
        if (tids != std::set<long>{(long)syscall(SYS_gettid)}) _exit(19);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
