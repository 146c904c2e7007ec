// The background preparation of the next sample: the snapshots it needs must be read already;
// the worker owns the value snapshots and writes only mpCNext, then its finish flag.
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "TIME/clsTimeCtrl.h"

bool Particle_cls::IsSnapReady(ParticleSnap_cls* snap)
{
    return snap && snap->mbHeaderValid && snap->mbAllocated && snap->mbReadDone.load(std::memory_order_acquire) &&
           !snap->IsReadFailed();
}

bool Particle_cls::PrepareDataNext(ViewerClone_cls* clone, ViewerClone_cls* linkClone, int composite, double ntNext,
                                   PositionAndDirection_cls viewpoint, bool storeValue)
{
    // mpCNext belongs to a running preparation until its flag is set.
    if (!clone || !mbNextFinished.load(std::memory_order_acquire)) return false;
    int prev = 0, cur = 0, next = 0, nextNext = 0, sub = 0;
    double factor = GetFrameInfo(prev, cur, next, nextNext, sub, ntNext);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const int step = time ? time->GetStep(cur, sub) : 0;
    if (time) time->AdjustFrameForComposer(&cur, &next, &factor, composite, false);

    ParticleSnap_cls* snapCur = mpCParticleSequence->GenerateIfNot(cur);
    if (!IsSnapReady(snapCur)) return false;
    ParticleSnap_cls* snapNext = nullptr;
    ParticleSnap_cls* snapPrev = nullptr;
    ParticleSnap_cls* snapNextNext = nullptr;
    if (factor != 0.0) {
        snapNext = mpCParticleSequence->GenerateIfNot(next);
        if (!IsSnapReady(snapNext)) return false;
        snapPrev = mpCParticleSequence->GenerateIfNot(prev);
        if (!IsSnapReady(snapPrev)) return false;
        const long long interp = mCInterpType.GetBodyINT();
        if (interp == 3 || interp == 4) {
            snapNextNext = mpCParticleSequence->GenerateIfNot(nextNext);
            if (!IsSnapReady(snapNextNext)) return false;
        }
    }

    mpCNext->mbUpdateOnTime = true;
    mbNextFinished.store(false, std::memory_order_release);
    auto* job = new ThreadParticlePrepareNext_cls();
    job->SetParameters(mpCNext, snapCur, snapNext, snapPrev, snapNextNext, cur, sub, step, (float)factor, clone,
                       linkClone ? linkClone : clone, ntNext, viewpoint, storeValue);
    job->CreateThread(&mbNextFinished, 0, 0);
    // Without a thread of its own the job runs here, so the flag is set either way.
    job->RunOrDoHere();
    return true;
}

void ThreadParticlePrepareNext_cls::SetParameters(ParticleForRender_cls* target, ParticleSnap_cls* cur,
                                                  ParticleSnap_cls* next, ParticleSnap_cls* prev,
                                                  ParticleSnap_cls* nextNext, int frame, int subFrame, int step,
                                                  float factor, ViewerClone_cls* clone, ViewerClone_cls* linkClone,
                                                  double nt, PositionAndDirection_cls viewpoint, bool storeValue)
{
    mpTarget = target;
    mpSnap[0] = cur;
    mpSnap[1] = next;
    mpSnap[2] = prev;
    mpSnap[3] = nextNext;
    mFrame = frame;
    mSubFrame = subFrame;
    mStep = step;
    mFactor = factor;
    mpClone = clone;
    mpLinkClone = linkClone;
    mNT = nt;
    mCViewpoint = viewpoint;
    mbStoreValue = storeValue;
}

wxThread::ExitCode ThreadParticlePrepareNext_cls::Entry()
{
    mpTarget->PrepareData(mpSnap[0], mpSnap[1], mpSnap[2], mpSnap[3], mFrame, mSubFrame, mStep, (double)mFactor,
                          mpClone, mpLinkClone, mNT, mCViewpoint, false, mbStoreValue, true);
    SetFinished();
    return 0;
}
