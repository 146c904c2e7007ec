/*
 * Gives the generic data sequence its streamline snapshot type: how to delete and weigh a
 * snapshot, how to create or fetch one by index, and which file an index maps to. PrefetchData
 * walks frames from the current one in steps handed out by the shared ahead-state. At each step it
 * takes the frame and the one after it. It stops at the first read it starts, or at the first read
 * the memory budget cannot fit.
 */
#include "SIMDATA/clsStreamlineSequence.h"

#include <vector>

#include "MODIFIER/clsSequenceRemap.h"
#include "TIME/clsTimeCtrl.h"

namespace {

long long StreamlineSnapBytes(const DataSnap_cls* snap)
{
    return static_cast<const StreamlineSnap_cls*>(snap)->GetUsedMemoryByte();
}

}  // namespace

StreamlineSequence_cls::StreamlineSequence_cls() : DataSequence_cls(KIND_STREAMLINE)
{
    // The base sequence frees and weighs its snapshots through these pointers, cast back to the
    // streamline type.
    mpfDeleteSnap = DeleteSnapAs<StreamlineSnap_cls>;
    mpfSnapBytes = StreamlineSnapBytes;
}

StreamlineSequence_cls::~StreamlineSequence_cls()
{
    ClearSequence();
}

StreamlineSnap_cls* StreamlineSequence_cls::GenerateIfNot(int index)
{
    return GenerateSnap<StreamlineSnap_cls>(this, index);
}

StreamlineSnap_cls* StreamlineSequence_cls::GetPCSnap(int index)
{
    return GetSnapOf<StreamlineSnap_cls>(index);
}

wxString StreamlineSequence_cls::GetStrFileOf(int index)
{
    if (mbSequence) return GetAlternativeFile(GetModifiedStr(index, 0, wxString()));
    return GetAlternativeFile(FileSequence_cls::mstrPath);
}

int StreamlineSequence_cls::PrefetchData(StreamlineFormatClone_cls* format, SequenceRemap_cls* remap, long long* room)
{
    // While the reading lock count is above zero, this call prefetches nothing.
    if (mReadingLock.load(std::memory_order_acquire) > 0) return 0;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time || !mppSnap) return 0;
    const double nt = time->GetCurrentNT(false);
    const double dnt = time->GetDNT();
    int frame = 0, sub = 0;
    time->GetFrameFromNT(nt, frame, sub);
    const int n = GetCount();
    // L is how many steps ahead to look; below 1 nothing is prefetched.
    const int L = GetPrefetchSteps(frame, n, remap != nullptr);
    if (L < 1) return 0;
    mCAhead.Begin(GetAheadKey(nt, dnt, L, remap, room != nullptr), n, L);
    // Slots of the frames wanted so far: none makes room for another.
    std::vector<int>& wanted = mCAhead.GetWanted();
    for (int k = 0; mCAhead.NextStep(k);) {
        int idx = frame + k;
        // With a remap, the time of step k chooses the data index in place of frame + k.
        if (remap) idx = remap->GetRemappedFrame(nt + k * dnt, frame + k, n);
        if (idx < 0 || idx >= n) continue;
        // Each wanted index is taken with the one after it, since a blended frame needs both; idx
        // 4 with n 5 takes only 4.
        for (int j = idx; j <= idx + 1 && j < n; j++) {
            // An index already taken in this pass is skipped.
            if (!mCAhead.Take(j)) continue;
            StreamlineSnap_cls* s = GenerateIfNot(j);
            if (!s) continue;
            s->SetStrFile(GetStrFileOf(j));
            wanted.push_back(GetSlotOf(j));
            int started = 0;
            if (!room) {
                started = s->PrefetchData(format);
            } else if (s->ReadHeader(format, false)) {
                // With a budget, the lines are counted first and the arrays are made only after
                // MakeRoom frees enough. When it cannot, the whole pass is dropped.
                if (!MakeRoom(s->GetPendingByte(), wanted, *room, remap)) {
                    mCAhead.Forget();
                    return 0;
                }
                s->AllocatePending();
                started = s->ReadData(format, true);
            }
            // At most one read is started per call, so the ahead-state is forgotten and the call
            // returns.
            if (started == 1) {
                mCAhead.Forget();
                return 1;
            }
        }
    }
    return 0;
}

int StreamlineSequence_cls::GetTotalUsedMemoryMB()
{
    return SumUsedMemory<StreamlineSnap_cls>();
}
