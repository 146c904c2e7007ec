/*
 * Splits a particle range into fixed blocks with prefix-summed output slots, and hands blocks out
 * to workers through an atomic counter.
 */
#include "SIMDATA/INTERPTHREAD/clsInterpBlocks.h"

#include <algorithm>

void InterpBlocks_cls::Reset(long long count, long long size,
                             const std::function<long long(long long, long long)>& kept)
{
    mnCount = std::max(count, 0LL);
    mnSize = std::max(size, 1LL);
    // Blocks are counted by rounding up: count 20000 with size 8192 gives 3 blocks, and the last
    // holds 3616.
    const long long n = (mnCount + mnSize - 1) / mnSize;
    mvSlot.assign((size_t)n + 1, 0);
    for (long long b = 0; b < n; b++) {
        const long long ini = b * mnSize, fin = std::min(ini + mnSize, mnCount);
        mvSlot[(size_t)b + 1] = mvSlot[(size_t)b] + (kept ? kept(ini, fin) : fin - ini);
    }
    mnNext.store(0, std::memory_order_relaxed);
}

bool InterpBlocks_cls::Take(long long& ini, long long& fin, long long& slot)
{
    // fetch_add gives each block index to exactly one caller. Calls past the end return false.
    const long long b = mnNext.fetch_add(1, std::memory_order_relaxed);
    if (b >= GetNumBlock()) return false;
    ini = b * mnSize;
    fin = std::min(ini + mnSize, mnCount);
    slot = mvSlot[(size_t)b];
    return true;
}
