#include "CORE/clsConfBody.h"

#include <atomic>

namespace {
// The next block of stamps to hand out; 0 is never a stamp, so an owner may start from it.
std::atomic<unsigned long long> gsNextStampBlock{1};
constexpr unsigned long long GStampBlock = 1024;
}  // namespace

unsigned long long ConfBody_cls::NewStamp()
{
    thread_local unsigned long long next = 0, end = 0;
    if (next == end) {
        next = gsNextStampBlock.fetch_add(GStampBlock, std::memory_order_relaxed);
        end = next + GStampBlock;
    }
    return next++;
}
