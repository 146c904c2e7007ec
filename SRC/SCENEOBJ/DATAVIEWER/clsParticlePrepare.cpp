// The particle object's preparation for a draw: the snapshots of the sample read (in place when
// the idle loop's read-ahead has not got there yet), the render-ready arrays built for the
// sample's time and view, and the material tests that pick a drawer.
#include <wx/log.h>

#include <algorithm>

#include "CORE/clsFlagScope.h"
#include "SCENEOBJ/DATAVIEWER/clsMaterialParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsParticle.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsParticleForRender.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleSequence.h"
#include "SIMDATA/clsParticleSnap.h"
#include "TIME/clsTimeCtrl.h"

// Readies this object's render data for the current time. The objects it depends on go first, then
// the snapshots of the current frame and its neighbours are looked up. On the first sample of a
// frame those snapshots are read and handed, with copies of the settings, to mpCCurrent.
void Particle_cls::PrepareDraw(int sample, int composite, bool prepareAhead)
{
    // Preparation ahead stays off: mbPrepareNextAllowed is never set (see the header).
    (void)prepareAhead;
    // Two objects that merge or exclude each other would prepare one another for ever.
    if (mbInPrepareDraw) return;
    FlagScope_cls busy(mbInPrepareDraw);
    // Without image interpolation no composite step is used.
    if (!mCUseImageInterp.GetBodyBOOL()) composite = 0;
    // Dependencies get their render data first, so a merge or exclude partner is ready when this
    // object reads it; they never prepare ahead.
    for (Particle_cls* source : GetVpCDependency())
        if (source != this) source->PrepareDraw(sample, composite, false);

    // Only the first sample of a frame not yet processed reads files and builds render data; later
    // samples return before that point.
    const bool first = sample == 0 && mProcessedMark == 0;
    // A committed layout edit (or its undo) reads the files again, as Reload does.
    if (first && IsFormatChanged(mpCFormat->mCConfList)) Reload();
    if (first && mCPath.GetBodySTR() != mStrPathChecked) CheckFileSequence();

    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    int prev = 0, cur = 0, next = 0, nextNext = 0, sub = 0;
    double factor = GetFrameInfo(prev, cur, next, nextNext, sub, nt);
    const int step = time ? time->GetStep(cur, sub) : 0;
    // The neighbours are always required; only the image composition may make it 0 again.
    if (factor == 0.0) factor = 1e-7;
    if (time) {
        if (composite == 1) time->StoreInterpFactorForComposit(factor);
        if (mCUseImageInterp.GetBodyBOOL()) time->AdjustFrameForComposer(&cur, &next, &factor, composite, false);
    }

    ParticleSequence_cls& seq = *mpCParticleSequence;
    // In a valid numbered sequence, a frame outside 0 to count-1 draws nothing.
    if (seq.mbSequence && seq.IsDataValid() && (cur < 0 || cur >= seq.GetCount())) return;

    ParticleSnap_cls* snapCur = seq.GenerateIfNot(cur);
    if (!snapCur) return;
    ParticleSnap_cls* snapNext = nullptr;
    ParticleSnap_cls* snapPrev = nullptr;
    ParticleSnap_cls* snapNextNext = nullptr;
    if (factor != 0.0) {
        snapNext = seq.GenerateIfNot(next);
        snapPrev = seq.GenerateIfNot(prev);
        // A missing neighbour leaves the render data as it was.
        if (!snapNext || !snapPrev) return;
        const long long interp = mCInterpType.GetBodyINT();
        // Interpolation types 3 and 4 also need the snapshot after next.
        if (interp == 3 || interp == 4) {
            snapNextNext = seq.GenerateIfNot(nextNext);
            if (!snapNextNext) return;
        }
    }

    // The snapshots of this draw stay until the next draw, whatever the read-ahead needs room for.
    seq.mVDrawSlot[0].clear();
    // The slot holds the indices of the snapshots this draw uses, in the order current, next,
    // previous, after next.
    for (ParticleSnap_cls* snap : {snapCur, snapNext, snapPrev, snapNextNext})
        if (snap) seq.mVDrawSlot[0].push_back(snap->mIndex);

    const bool storeValue = DoesStoreValue();
    const bool byId = mCInterpolateBy.GetBodyINT() == 1;
    if (first) {
        // Frames and snapshots are kept in the same order, so each snapshot gets the file name of
        // its own frame.
        const int frames[4] = {cur, next, prev, nextNext};
        ParticleSnap_cls* snaps[4] = {snapCur, snapNext, snapPrev, snapNextNext};
        for (int k = 0; k < 4; k++) {
            ParticleSnap_cls* snap = snaps[k];
            if (!snap) continue;
            // A read of this snapshot on a worker finishes first; no second read beside it.
            snap->WaitReadingThread(3);
            PrepareFilename(snap, frames[k]);
            auto* clone = new ParticleFormatClone_cls();
            // Each snapshot reads with its own copy of the format; only a failed read deletes the
            // copy here.
            clone->CloneFromFormat(*mpCFormat, byId);
            snap->ReadHeader(clone, false);
            // The frame is read whatever the budget says, but first in the room of snapshots
            // no draw works from.
            if (const long long need = snap->GetPendingByte()) {
                long long room = GetMemoryRoomByte();
                seq.MakeRoom(need, {}, room, GetPCRemap(false));
            }
            snap->AllocatePending();
            if (snap->ReadData(clone, false)) {
                // Only a read of the current frame refreshes the info panel.
                if (k == 0) UpdatePanels("PROPERTY_INFO");
            } else {
                delete clone;
            }
        }
        // Once the frames of this draw are read, further frames are read ahead within the memory
        // budget.
        PrefetchDataWithinBudget();
    }
    // Read above (the flags are only final after the reads).
    const bool use64 = DoesUseIDLongLong() && snapCur->mpIDLongLong;

    PositionAndDirection_cls pose = mCViewpoint;
    // Sort type 6 takes the view from the matrix of the object named in mCSortObject at this time;
    // with no such object the stored viewpoint stays.
    if (mCSortType.GetBodyINT() == 6) {
        SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
        if (SceneObj_cls* target = scene ? scene->GetPCFromName(mCSortObject.GetBodySTR()) : nullptr) {
            double m[16];
            target->GetMatrix16(m, nt, nullptr);
            pose = PositionAndDirection_cls(m, false);
        }
    }
    if (!first) return;

    ParticlePrepareInput_cls input;
    // The settings at nt are copied, so the preparation works from these copies and not from the
    // live object.
    input.mpClone.reset(new ViewerClone_cls());
    Clone(*input.mpClone, nt);
    Particle_cls* source = GetPCLinkSource();
    // A linked object's settings are copied beside this object's own.
    if (source != this) {
        input.mpCloneMaterial.reset(new ViewerClone_cls());
        source->Clone(*input.mpCloneMaterial, nt);
    }
    input.mCSettings = GetPrepareSettings();
    input.mVpCPartner = GetVpCPartner(*input.mpClone);
    // The factor is 0 here only when the composer has set it so; then only the current snapshot is
    // passed.
    if (factor == 0.0) snapNext = snapPrev = snapNextNext = nullptr;
    input.SetTime(snapCur, snapNext, snapPrev, snapNextNext, cur, sub, step, factor, nt);
    input.mCCameraPose = pose;
    input.mbIDLongLong = use64;
    input.mbStoreValue = storeValue;
    mpCCurrent->mbUpdateOnTime = true;
    mpCCurrent->PrepareData(std::move(input));
    // A missing-source message is logged only when it changes. An empty one logs nothing but still
    // refreshes the info panel.
    if (mpCCurrent->mStrMissingSource != mStrMissingSourceSaid) {
        mStrMissingSourceSaid = mpCCurrent->mStrMissingSource;
        if (!mStrMissingSourceSaid.empty()) wxLogMessage("%s\n", GetStrName() + ": " + mStrMissingSourceSaid);
        UpdatePanels("PROPERTY_INFO");
    }
}

// Returns one entry per attribute clone. Entry k is set only for a merge or exclude attribute
// whose Target names another visible particle object, and then holds that object's current render
// data.
std::vector<ParticleForRender_cls*> Particle_cls::GetVpCPartner(ViewerClone_cls& clone)
{
    std::vector<ParticleForRender_cls*> partners(clone.mvpAttribClone.size(), nullptr);
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (!scene) return partners;
    for (size_t k = 0; k < partners.size(); k++) {
        AttributeClone_cls* a = clone.mvpAttribClone[k];
        if (!a || !(a->IsAttributeValidAndSameAs("ParticleMerge_cls") || a->IsAttributeValidAndSameAs("ParticleExclude_cls")))
            continue;
        ConfItem_cls* name = a->GetPCItem("Target=");
        SceneObj_cls* target = name ? scene->GetPCFromName(name->GetBodySTR()) : nullptr;
        // Itself would be read while it is being written.
        if (!target || target == this || !target->IsSameAs("Particle_cls") || !target->mCVisible.GetBodyBOOL()) continue;
        partners[k] = static_cast<Particle_cls*>(target)->mpCCurrent;
    }
    return partners;
}

// Collects the values the preparation needs. Classification, interpolation, sorting and alpha come
// from this object; point size, textures, distance and the material rows come from the link
// source.
ParticlePrepareSettings_cls Particle_cls::GetPrepareSettings()
{
    ParticlePrepareSettings_cls s;
    s.mClassifyType = (int)mCClassifyType.GetBodyINT();
    s.mStrClassify = mCClassify.GetBodySTR();
    s.mClassifyCounter = mCClassify.mProcCounter;
    s.mClassifyTypeCounter = mCClassifyType.mProcCounter;
    s.mInterpType = (int)mCInterpType.GetBodyINT();
    s.mVanishType = (int)mCVanishSizeType.GetBodyINT();
    s.mExtrapolateType = (int)mCExtrapolateType.GetBodyINT();
    s.mSortType = (int)mCSortType.GetBodyINT();
    s.mSortFrequency = (float)mCSortFrequency.GetBodyDOUBLE();
    s.mAlphaCrit = (float)mCAlphaCrit.GetBodyDOUBLE();
    s.mbByID = mCInterpolateBy.GetBodyINT() == 1;
    s.mbTimeLag = mCUseTimelagInterp.GetBodyBOOL();
    Particle_cls* source = GetPCLinkSource();
    s.mPointSizeFactor = source->mCPointSizeFactor.GetBodyDOUBLE();
    s.mStrPointSizeFactor = source->mCPointSizeFactor.GetBodySTR();
    s.mStrAlphaCritMaterial = source->mCAlphaCrit.GetBodySTR();
    s.mTextureNum = source->mCTextureNum.GetBodyINT();
    for (int k = 0; k < 3; k++) s.mStrTexturePath[k] = source->mCTexturePath[k].GetBodySTR();
    s.mbDependDistance = source->mCDependDistance.GetBodyINT() != 0;
    s.mDistanceBase = source->mCDistanceBase.GetBodyDOUBLE();
    for (int i = 0; MaterialParticle_cls* m = source->GetPCMaterial(i); i++) s.mVCMaterial.push_back(m->GetPrepareRow());
    return s;
}

// True when every linked material, up to MAX_MATERIAL of them, has this base type. Null materials
// are skipped, and no materials at all give true.
bool Particle_cls::IsBaseTypeAll(int base)
{
    const int n = std::min(GetNumMaterialLink(), (int)MAX_MATERIAL);
    for (int i = 0; i < n; i++) {
        MaterialParticle_cls* m = GetPCMaterialLink(i);
        if (m && m->mCBaseType.GetBodyINT() != base) return false;
    }
    return true;
}

bool Particle_cls::IsPointAll()
{
    return IsBaseTypeAll(0);
}

bool Particle_cls::IsBillboardAll()
{
    return IsBaseTypeAll(1);
}

bool Particle_cls::IsSphereAll()
{
    return IsBaseTypeAll(2);
}

// Reports whether any linked material has billboard shader type 1. The last such material sets
// threshold and radius, which stay untouched when none does.
bool Particle_cls::DoesUseLOD(float& threshold, float& radius)
{
    bool found = false;
    const int n = std::min(GetNumMaterialLink(), (int)MAX_MATERIAL);
    for (int i = 0; i < n; i++) {
        MaterialParticle_cls* m = GetPCMaterialLink(i);
        if (!m || m->mCShaderTypeBillboard.GetBodyINT() != 1) continue;
        found = true;
        threshold = (float)m->mCLODThreshold.GetBodyDOUBLE();
        radius = (float)m->mCLODCritRadius.GetBodyDOUBLE();
    }
    return found;
}
