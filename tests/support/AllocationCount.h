// The heap a piece of code holds at its peak: while a PeakHeap is alive, the most bytes that
// malloc, calloc, realloc and the aligned allocations of any thread (operator new and the
// libraries' allocations among them) held at once, counted from when it began as the
// allocator's usable sizes (freeing a block taken before lowers the count). A measure that no
// timing or load moves.
//
// The C library's allocation functions are replaced by ones that forward to it, in the whole
// test program: include this header in exactly one source of a program. Sanitizer builds keep
// their own allocator; there IsCounting() is false.
#pragma once
#include <malloc.h>
#include <stddef.h>

#include <atomic>
#include <cerrno>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define HV_TEST_COUNTS_HEAP 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define HV_TEST_COUNTS_HEAP 0
#endif
#endif
#ifndef HV_TEST_COUNTS_HEAP
#define HV_TEST_COUNTS_HEAP 1
#endif

namespace hvtest {

struct HeapCount {
    std::atomic<bool> armed{false};
    std::atomic<long long> held{0};
    std::atomic<long long> peak{0};
};

inline HeapCount& GetHeapCount()
{
    static HeapCount count;
    return count;
}

inline void CountHeap(void* p, bool taken)
{
    HeapCount& c = GetHeapCount();
    if (!p || !c.armed.load(std::memory_order_relaxed)) return;
    const long long n = (long long)malloc_usable_size(p);
    if (!taken) {
        c.held.fetch_sub(n, std::memory_order_relaxed);
        return;
    }
    const long long now = c.held.fetch_add(n, std::memory_order_relaxed) + n;
    long long top = c.peak.load(std::memory_order_relaxed);
    while (now > top && !c.peak.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
    }
}

class PeakHeap {
public:
    PeakHeap()
    {
        HeapCount& c = GetHeapCount();
        c.held = 0;
        c.peak = 0;
        c.armed.store(true);
    }
    ~PeakHeap() { GetHeapCount().armed.store(false); }
    PeakHeap(const PeakHeap&) = delete;
    PeakHeap& operator=(const PeakHeap&) = delete;
    long long GetPeakBytes() const { return GetHeapCount().peak.load(); }
    static bool IsCounting() { return HV_TEST_COUNTS_HEAP != 0; }
};

}  // namespace hvtest

#if HV_TEST_COUNTS_HEAP
extern "C" {
void* __libc_malloc(size_t);
void __libc_free(void*);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);

void* malloc(size_t n)
{
    void* p = __libc_malloc(n);
    hvtest::CountHeap(p, true);
    return p;
}

void free(void* p)
{
    hvtest::CountHeap(p, false);
    __libc_free(p);
}

void* calloc(size_t count, size_t size)
{
    void* p = __libc_calloc(count, size);
    hvtest::CountHeap(p, true);
    return p;
}

void* realloc(void* old, size_t n)
{
    const long long before = old ? (long long)malloc_usable_size(old) : 0;
    void* p = __libc_realloc(old, n);
    if (p || n == 0) {
        hvtest::HeapCount& c = hvtest::GetHeapCount();
        if (old && c.armed.load(std::memory_order_relaxed)) c.held.fetch_sub(before, std::memory_order_relaxed);
        hvtest::CountHeap(p, true);
    }
    return p;
}

void* memalign(size_t alignment, size_t n)
{
    void* p = __libc_memalign(alignment, n);
    hvtest::CountHeap(p, true);
    return p;
}

void* aligned_alloc(size_t alignment, size_t n)
{
    return memalign(alignment, n);
}

int posix_memalign(void** out, size_t alignment, size_t n)
{
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, n);
    if (!p && n != 0) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif
