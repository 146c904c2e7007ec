/*
 * Fits volume snapshots into the generic sequence. The constructor installs the hooks that delete
 * a snapshot and count its bytes. The other methods create, fetch and name snapshots by frame, and
 * read ahead. PrefetchData walks the frames after the current time, remapped when a remap is
 * given. Without a budget it reads each snapshot outright; with one it reads the header first,
 * makes room for the pending allocation, and only then allocates and reads.
 */
#include "SIMDATA/clsVolumeSequence.h"

#include "MODIFIER/clsSequenceRemap.h"
#include "TIME/clsTimeCtrl.h"

static long long VolumeSnapBytes(const DataSnap_cls* snap)
{
    // Voxels a render buffer shows stay with it when the snapshot goes.
    const auto* volume = static_cast<const VolumeSnap_cls*>(snap);
    return volume->IsVoxelsShared() ? 0 : volume->GetUsedMemoryByte();
}

VolumeSequence_cls::VolumeSequence_cls() : DataSequence_cls(KIND_VOLUME)
{
    mpfDeleteSnap = DeleteSnapAs<VolumeSnap_cls>;
    mpfSnapBytes = VolumeSnapBytes;
}

VolumeSequence_cls::~VolumeSequence_cls()
{
    ClearSequence();
}

VolumeSnap_cls* VolumeSequence_cls::GenerateIfNot(int index)
{
    return GenerateSnap<VolumeSnap_cls>(this, index);
}

VolumeSnap_cls* VolumeSequence_cls::GetPCSnap(int index)
{
    return GetSnapOf<VolumeSnap_cls>(index);
}

void VolumeSequence_cls::NameSnap(VolumeSnap_cls* snap, int f, bool zStack)
{
    if (zStack) {
        snap->SetFileSequenceDual(this, f);
        snap->SetStrFile(GetAlternativeFile(GetModifiedStrDual(f, 0, 0, wxString())));
    } else if (mbSequence) {
        snap->SetStrFile(GetAlternativeFile(GetModifiedStr(f, 0, wxString())));
        // Passing null only sets the frame: any earlier two-index naming stays in the snapshot.
        snap->SetFileSequenceDual(nullptr, f);
    } else {
        snap->SetStrFile(GetAlternativeFile(FileSequence_cls::mstrPath));
        snap->SetFileSequenceDual(nullptr, f);
    }
}

bool VolumeSequence_cls::PrefetchData(VolumeFormatClone_cls* format, SequenceRemap_cls* remap, bool zStack,
                                      long long* room)
{
    // While mReadingLock is above zero, nothing is read ahead.
    if (mReadingLock.load(std::memory_order_acquire) > 0) return false;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time || !mppSnap) return false;
    const double nt = time->GetCurrentNT(false);
    const double dnt = time->GetDNT();
    int frame = 0, sub = 0;
    time->GetFrameFromNT(nt, frame, sub);
    // The frame count n comes from the first index in two-index mode; it is handed to Begin and to
    // the remap.
    const int n = zStack ? FileSequenceDual_cls::miFileNum1 : FileSequence_cls::miFileNum;
    const int L = GetPrefetchSteps(frame, n, remap != nullptr);
    mCAhead.Begin(GetAheadKey(nt, dnt, L, remap, room != nullptr, zStack ? 1 : 0), n, L);
    std::vector<int>& wanted = mCAhead.GetWanted();  // slots of the frames wanted so far
    for (int k = 0; mCAhead.NextStep(k);) {
        int f = frame + k;
        // With a remap, step k asks for time nt + k*dnt, so with dnt 0.1 step 2 looks at nt + 0.2.
        if (remap) f = remap->GetRemappedFrame(nt + k * dnt, frame + k, n);
        if (!mCAhead.Take(f)) continue;
        VolumeSnap_cls* s = GenerateIfNot(f);
        if (!s) continue;
        // The slot joins wanted before room is made, so it is among the slots passed to MakeRoom.
        wanted.push_back(GetSlotOf(f));
        NameSnap(s, f, zStack);
        bool started = false;
        // A stack that does not fit beside what the other objects hold waits for room: the
        // read-ahead pushes none of them out.
        s->mbReadAhead = true;
        // ReadHeader with allocate false only marks the allocation pending, so GetPendingByte can
        // be weighed against room first.
        if (!room) {
            started = s->PrefetchData(format, zStack);
        } else if (s->ReadHeader(format, zStack, false)) {
            s->mbReadAhead = false;
            if (!MakeRoom(s->GetPendingByte(), wanted, *room, remap)) {
                mCAhead.Forget();
                return false;
            }
            s->AllocatePending();
            started = s->ReadData(format, true);
        }
        s->mbReadAhead = false;
        // A stack that WeighStack told to wait ends the pass with no read started.
        if (s->mbWaitsForRoom) {
            mCAhead.Forget();
            return false;
        }
        // At most one read starts per call.
        if (started) {
            mCAhead.Forget();
            return true;
        }
    }
    return false;
}

int VolumeSequence_cls::GetTotalUsedMemoryMB()
{
    return SumUsedMemory<VolumeSnap_cls>();
}
