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

    ParticlePrepareInput_cls input;
    input.SetTime(snapCur, snapNext, snapPrev, snapNextNext, cur, sub, step, (double)(float)factor, ntNext);
    input.mCCameraPose = viewpoint;
    input.mbStoreValue = storeValue;
    input.mbNext = true;
    input.mCSettings = GetPrepareSettings();
    input.mpClone.reset(clone);
    if (linkClone != clone) input.mpCloneMaterial.reset(linkClone);
    mpCNext->mbUpdateOnTime = true;
    mbNextFinished.store(false, std::memory_order_release);
    auto* job = new ThreadParticlePrepareNext_cls(mpCNext, std::move(input));
    // Without a thread of its own the job runs here, so the flag is set either way.
    RangeJob_cls::Start(job, &mbNextFinished);
    return true;
}

ThreadParticlePrepareNext_cls::ThreadParticlePrepareNext_cls(ParticleForRender_cls* target,
                                                             ParticlePrepareInput_cls input)
    : mpTarget(target), mpInput(new ParticlePrepareInput_cls(std::move(input)))
{
}

ThreadParticlePrepareNext_cls::~ThreadParticlePrepareNext_cls() = default;

void ThreadParticlePrepareNext_cls::DummyEntry()
{
    mpTarget->PrepareData(std::move(*mpInput));
}
