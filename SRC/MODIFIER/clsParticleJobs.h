// Runs a particle job over [0, n) split into parts by the item-count rule. One part runs on the
// calling thread without a thread of its own; more parts run on detached workers, and a part
// whose worker cannot be had runs on the calling thread, so the wait always ends.
// A Job derives from ThreadInstance_cls and offers DummyEntryMain(), the work over its range.
#pragma once
#include <algorithm>
#include <atomic>
#include <climits>

#include "CORE/clsThreadCommon.h"

template <class Job, class Setup>
void RunParticleJobs(long long n, bool fewer, int pollMs, Setup setup)
{
    if (n < 0) n = 0;
    const int total = (int)std::min<long long>(n, INT_MAX);
    ThreadCommon_cls tc;
    int parts = 1;
    std::atomic<bool>* flags = tc.GetNewPCbFinishList(parts, total, fewer);
    for (int i = 0; i < parts; i++) {
        int ini = 0, fin = 0;
        tc.GetIniAndFin(ini, fin, i, parts, total);
        Job* job = new Job;
        setup(*job);
        if (parts == 1) {
            job->SetRange(ini, fin);
            job->DummyEntryMain();
            delete job;
            flags[i].store(true, std::memory_order_release);
            continue;
        }
        job->CreateThread(&flags[i], ini, fin);
        job->RunOrDoHere();
    }
    tc.WaitThreadsAndDeleteFlag(flags, parts, pollMs);
}
