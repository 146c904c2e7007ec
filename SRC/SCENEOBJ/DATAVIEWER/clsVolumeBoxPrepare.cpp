// The volume box's preparation for a draw: the file check, the snapshots of the time read in
// place when the read-ahead has not got there, the render buffer rebuilt when its step, factor
// or processing signature changed, and the preparation of the next playback sample on a
// worker thread.
#include <wx/intl.h>
#include <wx/log.h>

#include <climits>
#include <utility>

#include "CORE/clsMisc.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "CORE/clsFlagScope.h"
#include "SCENEOBJ/DATAVIEWER/clsViewerClone.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SIMDATA/clsVolumeFoRender.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSequence.h"
#include "SIMDATA/clsVolumeSnap.h"
#include "TIME/clsTimeCtrl.h"

bool VolumeBox_cls::GetFrames(double nt, int& frame, int& frame2, double& factor, bool requireInside)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    frame = 0;
    int sub = 0;
    factor = time ? time->GetFrameFromNT(nt, frame, sub) : 0.0;
    const int count = GetCount();
    bool loop = false;
    if (SequenceRemap_cls* remap = GetPCRemap(true)) {
        frame = remap->GetRemappedFrame(nt, frame, count);
        factor = remap->GetInterpFactor(nt, frame, factor);
        loop = remap->IsRepeat();
        if (requireInside && (frame < 0 || frame >= count)) return false;
    }
    if (!(factor >= 1e-8)) factor = 0.0;
    // A frame at the int range's end would overflow its neighbour.
    if (frame == INT_MAX) frame--;
    frame2 = frame + 1;
    ModFrame(frame, count, loop);
    ModFrame(frame2, count, loop);
    return true;
}

bool VolumeBox_cls::ReadSnap(VolumeSnap_cls* snap, int frame)
{
    const bool zStack = mCZStack.GetBodyBOOL();
    PrepareFilename(snap, frame, zStack);
    SyncCopyShape();
    auto* clone = new VolumeFormatClone_cls();
    clone->CloneFromFormat(*mpCFormat);
    snap->ReadHeader(clone, zStack, false);
    // The frame is read whatever the budget says, but first in the room of snapshots no draw
    // works from.
    if (const long long need = snap->GetPendingByte()) {
        long long room = GetMemoryRoomByte();
        mpCVolumeSequence->MakeRoom(need, {}, room, GetPCRemap(false));
    }
    snap->AllocatePending();
    if (snap->ReadData(clone, false)) return true;
    delete clone;
    return false;
}

void VolumeBox_cls::PrepareDraw(int sample, int composite, bool allowAhead)
{
    // Boxes nesting one another would prepare each other for ever.
    if (mbInPrepareDraw) return;
    FlagScope_cls busy(mbInPrepareDraw);
    if (!mCUseImageInterp.GetBodyBOOL()) composite = 0;
    for (VolumeBox_cls* nested : GetVpCDependency()) nested->PrepareDraw(sample, composite, false);

    const bool first = sample == 0 && mProcessedMark == 0;
    // A committed format edit (or its undo) reads the files again, as Reload does.
    if (first && IsFormatChanged(mpCFormat->mCConfList)) Reload();
    if (first && (mCPath.GetBodySTR() != mStrPathChecked || mCZStack.GetBodyBOOL() != mbZStackChecked))
        CheckFileSequence();

    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(true) : 0.0;
    int frame = 0, frame2 = 0;
    double factor = 0.0;
    GetFrames(nt, frame, frame2, factor, false);
    if (time) {
        if (composite == 1) time->StoreInterpFactorForComposit(factor);
        if (mCUseImageInterp.GetBodyBOOL()) time->AdjustFrameForComposer(&frame, &frame2, &factor, composite, false);
    }
    mNoDataNT = nt;

    VolumeSequence_cls& seq = *mpCVolumeSequence;
    if (seq.mbSequence && (frame < 0 || frame >= GetCount())) {
        mStrNoData = wxString::Format(_("its path \"%s\" names no file"), mCPath.GetBodySTR());
        return;
    }
    VolumeSnap_cls* snap = seq.GenerateIfNot(frame);
    VolumeSnap_cls* snap2 = nullptr;
    if (snap && seq.mbSequence && factor != 0.0) snap2 = seq.GenerateIfNot(frame2);
    if (!snap || (seq.mbSequence && factor != 0.0 && !snap2)) {
        mStrNoData = wxString::Format(_("frame %d has no place in its sequence"), snap ? frame2 : frame);
        return;
    }
    // The snapshots of this draw, and those of a next-sample preparation still running, stay
    // whatever the read-ahead needs room for.
    seq.mVDrawSlot[0] = {snap->mIndex};
    if (snap2) seq.mVDrawSlot[0].push_back(snap2->mIndex);
    if (mbNextFinished.load(std::memory_order_acquire)) seq.mVDrawSlot[1].clear();
    // A buffer about to be rebuilt lets go of the voxels of the frame it showed before, so
    // that releasing that frame to read this one frees them.
    if (first && !mpCCurrent->IsSameStep(frame, factor)) mpCCurrent->DropSharedVoxels();
    bool fresh = ReadSnap(snap, frame);
    if (fresh) UpdatePanels("PROPERTY_INFO");
    if (snap2 && ReadSnap(snap2, frame2)) fresh = true;
    PrefetchDataWithinBudget();
    if (!first) {
        // Prepared by the first draw of the pass, or not at all.
        NoteCurrentData(snap, snap2, frame, factor);
        return;
    }

    // The next buffer belongs to a running preparation until its flag is set.
    if (time && time->mnPlayDirection == 1 && mbNextFinished.load(std::memory_order_acquire) &&
        mpCNext->mStep == frame && Misc_cls().IsNearlySame((double)mpCNext->mInterpFactor, factor, 1e-5))
        std::swap(mpCCurrent, mpCNext);

    const wxString signature = mpCCurrent->GetStrProcCounterForProcess(this, nt);
    bool changed = false;
    bool rebuild = true;
    if (signature == mpCCurrent->mStrProcCounter) {
        // A frame read just now for the same step (a stack refused before, weighed again once
        // there was room) is shown afresh too.
        rebuild = fresh || !mpCCurrent->IsSameStep(frame, factor);
    } else {
        wxLogMessage("%s", signature + "\n" + mpCCurrent->mStrProcCounter + "\n");
        changed = true;
    }
    if (rebuild) {
        auto* clone = new ViewerClone_cls();
        Clone(*clone, nt);
        if (snap2) mpCCurrent->PrepareData(snap, snap2, frame, factor, clone, changed, nt);
        else mpCCurrent->PrepareData(snap, nullptr, frame, 0.0, clone, changed, nt);
    }
    NoteCurrentData(snap, snap2, frame, factor);
    if (allowAhead) allowAhead = mbPrepareNextAllowed;
    if (allowAhead && time && time->mnPlayDirection == 1) PrepareDataNext(composite);
}

void VolumeBox_cls::NoteCurrentData(VolumeSnap_cls* snap, VolumeSnap_cls* snap2, int frame, double factor)
{
    const VolumeFoRender_cls& current = *mpCCurrent;
    const wxString blendMissing = GetStrBlendMissing();
    if (snap->IsReadFailed()) {
        mStrNoData = snap->mStrReadError;
    } else if (current.mStep != frame ||
               (snap2 && !Misc_cls().IsNearlySame((double)current.mInterpFactor, factor, 1e-5))) {
        mStrNoData = wxString::Format(_("the voxels of frame %d are not prepared"), frame);
    } else if (!current.mStrMissing.empty()) {
        // Shown from the first file alone, which is not this time's data.
        mStrNoData = current.mStrMissing;
    } else if (current.GetNumVoxel() <= 0 || !(current.mpData_uchar || current.mpData_ushort)) {
        mStrNoData = mCPath.GetBodySTR().empty() ? wxString(_("it has no path"))
                                                 : wxString::Format(_("frame %d has no voxels"), frame);
    } else {
        mStrNoData.clear();
    }
    // The information page names the file a blend lacks; no read tells it of one that failed before.
    if (GetStrBlendMissing() != blendMissing) UpdatePanels("PROPERTY_INFO");
}

wxString VolumeBox_cls::GetStrBlendMissing()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(true) : 0.0;
    if (nt != mNoDataNT || mStrNoData.empty() || mStrNoData != mpCCurrent->mStrMissing) return wxString();
    return mStrNoData;
}

bool VolumeBox_cls::HasCurrentData(wxString* why)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(true) : 0.0;
    wxString reason = mStrNoData;
    if (nt != mNoDataNT) reason = _("it was not prepared for this time");
    if (why) *why = reason;
    return reason.empty();
}

void VolumeBox_cls::PrepareDataNext(int composite)
{
    // The next buffer belongs to a running preparation until its flag is set.
    if (!mbNextFinished.load(std::memory_order_acquire)) return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return;
    const double nt = time->GetNextNT(true);
    int frame = 0, frame2 = 0;
    double factor = 0.0;
    if (!GetFrames(nt, frame, frame2, factor, true)) return;
    if (mCUseImageInterp.GetBodyBOOL()) time->AdjustFrameForComposer(&frame, &frame2, &factor, composite, true);

    VolumeSequence_cls& seq = *mpCVolumeSequence;
    VolumeSnap_cls* snap = seq.GenerateIfNot(frame);
    if (!snap || snap->mNumX == 0) return;
    seq.mVDrawSlot[1] = {snap->mIndex};
    ReadSnap(snap, frame);
    VolumeSnap_cls* snap2 = nullptr;
    if (seq.mbSequence && factor != 0.0) {
        snap2 = seq.GenerateIfNot(frame2);
        if (!snap2 || snap2->mNumX == 0) return;
        seq.mVDrawSlot[1].push_back(snap2->mIndex);
        ReadSnap(snap2, frame2);
    }
    if (mpCNext->IsSameStep(frame, factor)) return;

    auto* clone = new ViewerClone_cls();
    Clone(*clone, nt);
    // Voxels shown as read are the snapshot's own, taken at once on this thread; a worker
    // prepares only a buffer of its own.
    if (VolumeFoRender_cls::CanShare(snap, snap2, factor, clone)) {
        mpCNext->PrepareData(snap, snap2, frame, factor, clone, false, nt);
        return;
    }
    mpCNext->DropSharedVoxels();
    // The worker must not look at the scene: the booleans' shape objects are taken here.
    mpCNext->ResolveBooleanTargets(clone, nt);
    mbNextFinished.store(false, std::memory_order_release);
    auto* job = new ThreadVolumePrepareNext_cls();
    job->SetParameters(mpCNext, snap, snap2, frame, (float)factor, nt, clone);
    // Without a thread of its own the job runs here, so the flag is set either way.
    RangeJob_cls::Start(job, &mbNextFinished);
}

void ThreadVolumePrepareNext_cls::SetParameters(VolumeFoRender_cls* target, VolumeSnap_cls* first,
                                                VolumeSnap_cls* second, int frame, float factor, double nt,
                                                ViewerClone_cls* clone)
{
    mpTarget = target;
    mpFirst = first;
    mpSecond = second;
    mFrame = frame;
    mFactor = factor;
    mNT = nt;
    mpClone = clone;
}

void ThreadVolumePrepareNext_cls::DummyEntry()
{
    mpTarget->PrepareData(mpFirst, mpSecond, mFrame, (double)mFactor, mpClone, false, mNT);
}
