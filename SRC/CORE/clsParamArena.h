// Memory of its own for parameter groups, their member arrays and the members' key arrays.
// A frame of a large scene evaluates thousands of groups, each reading a few lines of its
// object, of its members and of their keys; in the common heap those lie among every other
// allocation and the scene's pages outnumber what the processor's address cache holds. Here
// they lie side by side in blocks of 64-byte lines, and once the scene outgrows its first
// 2 MB the regions after it are offered to the kernel for huge pages (where transparent huge
// pages are off this changes nothing but the placement).
#pragma once
#include <cstddef>
#include <new>

// Under the address sanitizer every block comes from the heap, so that its checks still see
// each one of them.
#if defined(__SANITIZE_ADDRESS__)
#define HV_PARAM_ARENA_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HV_PARAM_ARENA_OFF 1
#endif
#endif

class ParamArena_cls {
public:
    // Blocks up to this size come from the arena, larger ones from the common heap; the
    // size given back on release chooses the same way.
    static constexpr size_t MostBytes = 4096;
    static constexpr size_t LineBytes = 64;
    static constexpr size_t RegionBytes = size_t(2) << 20;

    static void* Allocate(size_t bytes);
    static void Release(void* p, size_t bytes) noexcept;

    // Bytes of the regions taken from the system so far (tests and the bench).
    static size_t GetMappedBytes();
    // Whether p lies in one of the arena's regions.
    static bool IsInArena(const void* p);
};

// Standard allocator over the arena; stateless, so containers swap and move as with the
// default one.
template <class T>
class ParamArenaAllocator_cls {
public:
    using value_type = T;
    ParamArenaAllocator_cls() noexcept = default;
    template <class U>
    ParamArenaAllocator_cls(const ParamArenaAllocator_cls<U>&) noexcept
    {
    }
    T* allocate(size_t n)
    {
        if (n > (size_t)-1 / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(ParamArena_cls::Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept { ParamArena_cls::Release(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ParamArenaAllocator_cls<U>&) const noexcept
    {
        return true;
    }
    template <class U>
    bool operator!=(const ParamArenaAllocator_cls<U>&) const noexcept
    {
        return false;
    }
};
