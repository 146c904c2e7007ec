// Splitting one particle job over worker threads: one part runs on the caller; more each run
// on a thread of their own (see JobSet_cls; on the caller when none can be had) while the
// caller waits, so the call always returns with every part done.
#pragma once
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>

class ParticleParallel_cls {
public:
    // Parts for n items when each part should hold at least minPerPart items: 1 up to the
    // processor count, at most maxParts.
    static int GetPartNum(long long n, long long minPerPart, int maxParts = 16);
    // Part i of nPart over [0, n): the last part takes the remainder.
    static void GetRange(long long n, int i, int nPart, long long& ini, long long& fin);
    // Runs fn(part, ini, fin) for every part and returns when all have finished.
    static void Run(long long n, int nPart, const std::function<void(int, long long, long long)>& fn);

    // Scratch memory for large temporaries (sort records, array copies), on huge pages where
    // the system has them: faulting in hundreds of megabytes page by page costs as much as the
    // work done in them. Uninitialised; null when there is no room.
    struct FreeDeleter {
        void operator()(void* p) const { std::free(p); }
    };
    using Scratch = std::unique_ptr<char, FreeDeleter>;
    static Scratch NewScratch(size_t bytes);
};
