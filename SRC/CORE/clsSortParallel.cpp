#include "CORE/clsSortParallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Records below this many per thread are not worth a thread of their own.
const int kMinRunPerThread = 1 << 15;
// Below this many records a plain stable sort is quicker than the radix passes' set-up.
const int kMinRadix = 1024;
// More runs than this only make more merge levels.
const int kMaxThreads = 64;

// The radix key: unsigned, in the order operator< gives, equal exactly where operator< sees two
// records as equal. NaN keys (any sign or payload) are one key above +inf; -0 is +0.
inline uint32_t RadixKey(const ArrayAndIndex_cls& r)
{
    float f = r.mfKey;
    if (f != f) return 0xFFFFFFFFu;
    if (f == 0.0f) f = 0.0f;
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

inline uint64_t RadixKey(const LongLongArrayAndIndex_cls& r)
{
    return (uint64_t)r.mKey ^ (1ull << 63);
}

// Stable LSD radix sort of a[0, n) by bytes, with tmp[0, n) as the other buffer; returns the
// buffer the sorted records ended in. Bytes equal in every key are skipped.
template <class Rec>
Rec* RadixSort(Rec* a, Rec* tmp, size_t n)
{
    using Key = decltype(RadixKey(*a));
    const int bytes = (int)sizeof(Key);
    std::vector<uint32_t> count((size_t)bytes * 256, 0);
    for (size_t i = 0; i < n; i++) {
        const Key k = RadixKey(a[i]);
        for (int b = 0; b < bytes; b++) count[(size_t)b * 256 + ((k >> (8 * b)) & 0xFF)]++;
    }
    Rec* src = a;
    Rec* dst = tmp;
    const Key first = RadixKey(a[0]);
    for (int b = 0; b < bytes; b++) {
        uint32_t* c = &count[(size_t)b * 256];
        if (c[(first >> (8 * b)) & 0xFF] == n) continue;  // one value in this byte: nothing moves
        uint32_t offset[256];
        uint32_t sum = 0;
        for (int d = 0; d < 256; d++) {
            offset[d] = sum;
            sum += c[d];
        }
        for (size_t i = 0; i < n; i++) {
            const Key k = RadixKey(src[i]);
            dst[offset[(k >> (8 * b)) & 0xFF]++] = src[i];
        }
        std::swap(src, dst);
    }
    return src;
}

// The sorted records of [0, n) in `records`, using scratch[0, n); on one thread.
template <class Rec>
void SortRun(Rec* records, Rec* scratch, size_t n)
{
    if (n < (size_t)kMinRadix || !scratch) {
        std::stable_sort(records, records + n);
        return;
    }
    Rec* out = RadixSort(records, scratch, n);
    if (out != records) std::memcpy(static_cast<void*>(records), out, n * sizeof(Rec));
}

// How many of the first k records of the stable merge of a[0, na) and b[0, nb) come from a.
// Among equal keys a's records come first.
template <class Rec>
size_t FirstRunShare(const Rec* a, size_t na, const Rec* b, size_t nb, size_t k)
{
    size_t lo = k > nb ? k - nb : 0, hi = k < na ? k : na;
    while (lo < hi) {
        const size_t i = lo + (hi - lo) / 2;
        // a[i] comes before b[k - i - 1]: at least i + 1 of the first k are a's.
        if (!(b[k - i - 1] < a[i])) lo = i + 1;
        else hi = i;
    }
    return lo;
}

// Output positions [from, to) of the stable merge of a[0, na) and b[0, nb) into out[0, na + nb).
template <class Rec>
void MergeRange(const Rec* a, size_t na, const Rec* b, size_t nb, Rec* out, size_t from, size_t to)
{
    size_t i = FirstRunShare(a, na, b, nb, from), j = from - i;
    Rec* o = out + from;
    Rec* const end = out + to;
    // Without a branch on the data: random keys would mispredict it half the time.
    while (o < end && i < na && j < nb) {
        const bool takeB = b[j] < a[i];
        *o++ = takeB ? b[j] : a[i];
        j += takeB;
        i += !takeB;
    }
    while (o < end && i < na) *o++ = a[i++];
    while (o < end && j < nb) *o++ = b[j++];
}

// The threads of one sort: the caller and up to threads - 1 workers that stay for every step,
// so that a step costs a wake-up instead of thread creations. A step runs work(0 .. count - 1)
// on all of them and returns when every one is done.
class SortTeam_cls {
public:
    explicit SortTeam_cls(int threads);
    ~SortTeam_cls();
    SortTeam_cls(const SortTeam_cls&) = delete;
    SortTeam_cls& operator=(const SortTeam_cls&) = delete;
    int GetCount() const { return mnCount; }
    void Step(const std::function<void(int)>& work);

private:
    class Worker_cls : public ThreadInstanceBase_cls {
    public:
        Worker_cls(SortTeam_cls* team, int index) : mpTeam(team), mIndex(index) {}
        bool Create() { return CreateSystemThread(); }

    protected:
        ExitCode Entry() override
        {
            mpTeam->Serve(mIndex);
            return nullptr;
        }

    private:
        SortTeam_cls* mpTeam;
        int mIndex;
    };
    void Serve(int index);

    std::mutex mMutex;
    std::condition_variable mStart, mDone;
    const std::function<void(int)>* mpWork = nullptr;
    int mnGeneration = 0;
    int mnPending = 0;  // workers still in the step (or, at the end, still to leave)
    bool mbQuit = false;
    int mnCount = 1;
};

SortTeam_cls::SortTeam_cls(int threads)
{
    // Threads are made first and started only once their number is known: one that cannot be
    // made just leaves its share to the others.
    std::vector<Worker_cls*> workers;
    for (int k = 1; k < threads; k++) {
        Worker_cls* w = new Worker_cls(this, k);
        if (!w->Create()) {
            delete w;
            break;
        }
        workers.push_back(w);
    }
    mnCount = 1 + (int)workers.size();
    for (Worker_cls* w : workers) w->RunOrDoHere();  // a made thread always starts
}

SortTeam_cls::~SortTeam_cls()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mbQuit = true;
    mnPending = mnCount - 1;
    mStart.notify_all();
    mDone.wait(lock, [this] { return mnPending == 0; });
}

void SortTeam_cls::Step(const std::function<void(int)>& work)
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mpWork = &work;
        mnPending = mnCount - 1;
        mnGeneration++;
    }
    mStart.notify_all();
    work(0);
    std::unique_lock<std::mutex> lock(mMutex);
    mDone.wait(lock, [this] { return mnPending == 0; });
}

void SortTeam_cls::Serve(int index)
{
    int seen = 0;
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mStart.wait(lock, [&] { return mnGeneration != seen || mbQuit; });
        if (mbQuit) break;
        seen = mnGeneration;
        const std::function<void(int)>* work = mpWork;
        lock.unlock();
        (*work)(index);
        lock.lock();
        if (--mnPending == 0) mDone.notify_all();
    }
    // The owner waits for this count to leave; nothing of the team is touched after the unlock.
    if (--mnPending == 0) mDone.notify_all();
}

// The scratch array, freed with std::free; null when there is no room. Every position is
// written before it is read, so it is left unfilled: the threads fault its pages in, each its
// own run. Small pages on purpose: asking for huge ones made the kernel compact memory for up to
// seconds on a busy machine, several times the whole sort.
template <class Rec>
Rec* AllocScratch(size_t n)
{
    return static_cast<Rec*>(std::malloc(sizeof(Rec) * n));
}

}  // namespace

void SortParallel_cls::SortParallel(ArrayAndIndex_cls* records, int n)
{
    SortParallelT(records, n);
}

void SortParallel_cls::SortParallel(LongLongArrayAndIndex_cls* records, int n)
{
    SortParallelT(records, n);
}

template <class Rec>
void SortParallel_cls::SortParallelT(Rec* records, int n)
{
    if (!records || n < 2) return;
    if (n < kMinRadix) {
        std::stable_sort(records, records + n);
        return;
    }
    Rec* scratch = AllocScratch<Rec>((size_t)n);
    if (!scratch) {
        // No room for a second array: the standard stable sort manages without one.
        std::stable_sort(records, records + n);
        return;
    }
    int threads = std::min(ThreadCommon_cls::GetUsableCPUCount(), kMaxThreads);
    threads = std::max(1, std::min(threads, n / kMinRunPerThread));
    SortTeam_cls team(threads);
    threads = team.GetCount();

    // One run per thread, sorted in place.
    std::vector<size_t> bound((size_t)threads + 1);
    for (int r = 0; r <= threads; r++) bound[(size_t)r] = (size_t)n * (size_t)r / (size_t)threads;
    team.Step([&](int r) {
        const size_t b0 = bound[(size_t)r], b1 = bound[(size_t)r + 1];
        SortRun(records + b0, scratch + b0, b1 - b0);
    });

    // The output of a level (or of the last copy) in equal chunks, a few per thread, taken in
    // turn: a thread that the machine gives less time takes fewer.
    const size_t chunks = threads == 1 ? 1 : (size_t)threads * 4;
    auto eachChunk = [&](std::atomic<size_t>& next, const std::function<void(size_t, size_t)>& work) {
        for (size_t c; (c = next.fetch_add(1, std::memory_order_relaxed)) < chunks;)
            work((size_t)n * c / chunks, (size_t)n * (c + 1) / chunks);
    };

    // Merge levels: runs 2k and 2k + 1 become one (a last odd run is carried over), from one
    // array into the other.
    Rec* src = records;
    Rec* dst = scratch;
    while (bound.size() > 2) {
        std::vector<size_t> merged;
        for (size_t r = 0; r + 1 < bound.size(); r += 2) merged.push_back(bound[r]);
        merged.push_back((size_t)n);
        std::atomic<size_t> next{0};
        team.Step([&](int) {
            eachChunk(next, [&](size_t from, size_t to) {
                for (size_t m = 0; m + 1 < merged.size(); m++) {
                    const size_t s = merged[m], e = merged[m + 1];
                    if (e <= from || s >= to) continue;
                    // The merged pair, or the carried run with nothing to merge.
                    const size_t mid = 2 * m + 1 < bound.size() - 1 ? bound[2 * m + 1] : e;
                    MergeRange(src + s, mid - s, src + mid, e - mid, dst + s, std::max(from, s) - s,
                               std::min(to, e) - s);
                }
            });
        });
        bound.swap(merged);
        std::swap(src, dst);
    }
    if (src != records) {
        std::atomic<size_t> next{0};
        team.Step([&](int) {
            eachChunk(next, [&](size_t from, size_t to) {
                std::memcpy(static_cast<void*>(records + from), src + from, (to - from) * sizeof(Rec));
            });
        });
    }
    std::free(scratch);
}
