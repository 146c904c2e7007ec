// Splitting one particle job over worker threads: the caller's thread takes the first part
// and the others run on detached job threads (on the caller too when none can be created),
// so the call always returns with every part done.
#pragma once
#include <functional>

class ParticleParallel_cls {
public:
    // Parts for n items when each part should hold at least minPerPart items: 1 up to the
    // processor count, at most maxParts.
    static int GetPartNum(long long n, long long minPerPart, int maxParts = 16);
    // Part i of nPart over [0, n): the last part takes the remainder.
    static void GetRange(long long n, int i, int nPart, long long& ini, long long& fin);
    // Runs fn(part, ini, fin) for every part and returns when all have finished.
    static void Run(long long n, int nPart, const std::function<void(int, long long, long long)>& fn);
};
