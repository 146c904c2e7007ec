#include "CORE/clsParamArena.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>
#include <vector>

namespace {

constexpr size_t GClasses = ParamArena_cls::MostBytes / ParamArena_cls::LineBytes;

// Released blocks wait in a list per size (in lines) for the next block of that size; regions
// are never given back (a project read again fills them as before).
struct ArenaState {
    std::mutex mMutex;
    void* mpFree[GClasses + 1] = {};
    char* mpNext = nullptr;
    char* mpEnd = nullptr;
    std::vector<const char*> mVRegions;
};

// Never destroyed: groups of static objects may be released after the end of main.
ArenaState& State()
{
    static ArenaState* state = new ArenaState;
    return *state;
}

size_t Lines(size_t bytes)
{
    return (bytes + ParamArena_cls::LineBytes - 1) / ParamArena_cls::LineBytes;
}

void PushFree(ArenaState& s, void* p, size_t lines)
{
    *static_cast<void**>(p) = s.mpFree[lines];
    s.mpFree[lines] = p;
}

// A region aligned to its size, so that it can be one huge page per region.
char* MapRegion(bool huge)
{
    const size_t size = ParamArena_cls::RegionBytes;
    void* p = mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return nullptr;
    char* base = static_cast<char*>(p);
    char* aligned = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(base) + size - 1) & ~(uintptr_t)(size - 1));
    if (aligned > base) munmap(base, (size_t)(aligned - base));
    char* end = base + 2 * size;
    if (end > aligned + size) munmap(aligned + size, (size_t)(end - aligned - size));
#ifdef MADV_HUGEPAGE
    // The first region stays in small pages: a small project keeps the memory it uses.
    if (huge) madvise(aligned, size, MADV_HUGEPAGE);
#else
    (void)huge;
#endif
    return aligned;
}

}  // namespace

void* ParamArena_cls::Allocate(size_t bytes)
{
    const size_t lines = Lines(bytes == 0 ? 1 : bytes);
#ifndef HV_PARAM_ARENA_OFF
    if (lines <= GClasses) {
        ArenaState& s = State();
        std::lock_guard<std::mutex> lock(s.mMutex);
        if (void* p = s.mpFree[lines]) {
            s.mpFree[lines] = *static_cast<void**>(p);
            return p;
        }
        const size_t need = lines * LineBytes;
        if ((size_t)(s.mpEnd - s.mpNext) < need) {
            char* region = MapRegion(!s.mVRegions.empty());
            if (!region) throw std::bad_alloc();
            // What is left of the old region serves the next block of its size.
            if (s.mpEnd != s.mpNext) PushFree(s, s.mpNext, (size_t)(s.mpEnd - s.mpNext) / LineBytes);
            s.mVRegions.push_back(region);
            s.mpNext = region;
            s.mpEnd = region + RegionBytes;
        }
        void* p = s.mpNext;
        s.mpNext += need;
        return p;
    }
#endif
    return ::operator new(lines * LineBytes, std::align_val_t(LineBytes));
}

void ParamArena_cls::Release(void* p, size_t bytes) noexcept
{
    if (!p) return;
    const size_t lines = Lines(bytes == 0 ? 1 : bytes);
#ifndef HV_PARAM_ARENA_OFF
    if (lines <= GClasses) {
        ArenaState& s = State();
        std::lock_guard<std::mutex> lock(s.mMutex);
        PushFree(s, p, lines);
        return;
    }
#endif
    ::operator delete(p, std::align_val_t(LineBytes));
}

size_t ParamArena_cls::GetMappedBytes()
{
    ArenaState& s = State();
    std::lock_guard<std::mutex> lock(s.mMutex);
    return s.mVRegions.size() * RegionBytes;
}

bool ParamArena_cls::IsInArena(const void* p)
{
    ArenaState& s = State();
    std::lock_guard<std::mutex> lock(s.mMutex);
    const char* c = static_cast<const char*>(p);
    for (const char* region : s.mVRegions) {
        if (c >= region && c < region + RegionBytes) return true;
    }
    return false;
}
