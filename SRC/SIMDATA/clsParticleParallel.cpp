#include "SIMDATA/clsParticleParallel.h"

#include <wx/thread.h>

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "CORE/clsRangeJob.h"

namespace {

class ThreadParticlePart_cls : public RangeJob_cls {
public:
    const std::function<void(int, long long, long long)>* mpFn = nullptr;
    long long mIniL = 0;
    long long mFinL = 0;
    void DummyEntry() override { (*mpFn)(mIni, mIniL, mFinL); }
};

int CPUCount()
{
    int n = ThreadCommon_cls::msCPUCount.load(std::memory_order_relaxed);
    if (n < 1) n = wxThread::GetCPUCount();
    // The machine's count overstates what a process held to fewer processors can use: parts
    // beyond those only take turns on them.
    n = std::min(n, ThreadCommon_cls::GetUsableCPUCount());
    return n < 1 ? 1 : n;
}

}  // namespace

int ParticleParallel_cls::GetPartNum(long long n, long long minPerPart, int maxParts)
{
    if (n <= 0 || minPerPart < 1) return 1;
    long long parts = n / minPerPart;
    long long cap = CPUCount();
    if (cap > maxParts) cap = maxParts;
    if (parts > cap) parts = cap;
    return parts < 1 ? 1 : (int)parts;
}

void ParticleParallel_cls::GetRange(long long n, int i, int nPart, long long& ini, long long& fin)
{
    long long chunk = n / nPart;
    ini = chunk * i;
    fin = (i == nPart - 1) ? n : chunk * (i + 1);
}

void ParticleParallel_cls::Run(long long n, int nPart, const std::function<void(int, long long, long long)>& fn)
{
    if (nPart < 1) nPart = 1;
    if (nPart == 1 || n <= 1) {
        fn(0, 0, n);
        return;
    }
    // Every part on a thread of its own while the caller sleeps: a caller that works along
    // often gets a new thread started on its own processor, and with equal parts the pair of
    // them then takes twice as long as the rest.
    RangeJob_cls::RunOnPool(nPart, [&](int i) {
        ThreadParticlePart_cls* job = new ThreadParticlePart_cls;
        job->mpFn = &fn;
        GetRange(n, i, nPart, job->mIniL, job->mFinL);
        job->SetRange(i, i + 1);
        return job;
    });
}

ParticleParallel_cls::Scratch ParticleParallel_cls::NewScratch(size_t bytes)
{
    const size_t huge = (size_t)2 << 20;
    if (bytes < 2 * huge) return Scratch((char*)std::malloc(bytes ? bytes : 1));
    const size_t rounded = (bytes + huge - 1) / huge * huge;
    void* p = std::aligned_alloc(huge, rounded);
    if (p) madvise(p, rounded, MADV_HUGEPAGE);  // advice only
    return Scratch((char*)p);
}
