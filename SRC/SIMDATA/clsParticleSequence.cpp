/*
 * Keeps a particle viewer's snapshots, one slot per file, and reads frames ahead under a memory
 * budget. ReadAheadWithinRoom sets the order of a budgeted read: the header first without arrays,
 * then mpRoomFor is set while MakeRoom frees other snapshots, then the arrays are allocated, then
 * mpRoomFor is cleared and any unused spare is freed, and only then does the body read start.
 * While mpRoomFor is set, DeleteParticleSnapOf may park a released snapshot as mpSpare instead of
 * freeing it. AllocateIfNot in the snapshot collects it through TakeSpareFor. Column notes arrive
 * from reader threads and are filtered under mColumnMutex, so each change is logged once.
 */
#include "SIMDATA/clsParticleSequence.h"

#include <wx/log.h>

#include "MODIFIER/clsSequenceRemap.h"
#include "SIMDATA/clsParticleSnap.h"
#include "TIME/clsTimeCtrl.h"

// A snapshot released while room is made for a read of the same size lends that read its
// arrays: their pages are mapped already.
void DeleteParticleSnapOf(DataSnap_cls* snap)
{
    ParticleSnap_cls* p = static_cast<ParticleSnap_cls*>(snap);
    ParticleSequence_cls* seq = static_cast<ParticleSequence_cls*>(p->mpSequence);
    // Only one spare is held; a second snapshot that could lend its arrays is deleted.
    // CanLendArraysTo demands arrays allocated for exactly the pending count and fields, and no
    // read running on them.
    if (seq && seq->mpRoomFor && !seq->mpSpare && p->CanLendArraysTo(*seq->mpRoomFor)) {
        seq->mpSpare = p;
        return;
    }
    delete p;
}

namespace {

long long ParticleSnapBytes(const DataSnap_cls* snap)
{
    return static_cast<const ParticleSnap_cls*>(snap)->GetUsedMemoryByte();
}

}  // namespace

ParticleSequence_cls::ParticleSequence_cls() : DataSequence_cls(KIND_PARTICLE)
{
    // The base class keeps these two function pointers, so each snapshot it deletes or measures
    // goes through the particle versions above.
    mpfDeleteSnap = DeleteParticleSnapOf;
    mpfSnapBytes = ParticleSnapBytes;
}

ParticleSequence_cls::~ParticleSequence_cls()
{
    // Snapshots are cleared first. A parked spare sits in no slot, so it has to be freed on its
    // own.
    ClearSequence();
    DropSpare();
}

void ParticleSequence_cls::DropSpare()
{
    delete mpSpare;
    mpSpare = nullptr;
}

ParticleSnap_cls* ParticleSequence_cls::TakeSpareFor(const ParticleSnap_cls* snap)
{
    // The spare goes only to the snapshot room is being made for; any other caller gets null.
    // Ownership passes to the caller, who must delete it.
    if (!mpSpare || snap != mpRoomFor) return nullptr;
    ParticleSnap_cls* spare = mpSpare;
    mpSpare = nullptr;
    return spare;
}

void ParticleSequence_cls::SayColumnNote(const wxString& file, const wxString& note)
{
    {
        std::lock_guard<std::mutex> lock(mColumnMutex);
        // The note is compared and stored under the lock, so two reader threads with the same note
        // log it once. An empty note is stored as well: with note A, then a clean read, then A
        // again, A is logged twice.
        if (note == mStrColumnNoteSaid) return;
        mStrColumnNoteSaid = note;
    }
    if (note.empty()) return;
    wxLogMessage("%s\n", file + ": " + note);
    DataSnap_cls::SayReadNote(file + ": " + note + "::Particle Format");
}

// The total is rebuilt from the slots on each call. For example, 1.5 MiB in all gives 1 MB,
// because of the integer division.
int ParticleSequence_cls::GetTotalUsedMemoryMB()
{
    if (!mppSnap) return 0;
    long long total = 0;
    for (int s = 0; s < mNumSlot; s++)
        if (ParticleSnap_cls* snap = static_cast<ParticleSnap_cls*>(mppSnap[s])) total += snap->GetUsedMemoryByte();
    mUsedMemoryByte = total;
    mUsedMemoryMB = (int)(total / 1048576);
    return mUsedMemoryMB;
}

ParticleSnap_cls* ParticleSequence_cls::GenerateIfNot(int index)
{
    // A negative slot means the sequence has no slots.
    const int slot = GetSlotOf(index);
    if (slot < 0) return nullptr;
    if (!mppSnap[slot]) mppSnap[slot] = new ParticleSnap_cls(this, slot);
    return static_cast<ParticleSnap_cls*>(mppSnap[slot]);
}

ParticleSnap_cls* ParticleSequence_cls::GetPCSnap(int index)
{
    return static_cast<ParticleSnap_cls*>(GetSnapAt(GetSlotOf(index)));
}

void ParticleSequence_cls::ReleaseMemoryData(SequenceRemap_cls* remap)
{
    // The priority window is marked before the oldest drawn snapshot is chosen, so snapshots
    // inside it are not picked. With a remap, the window follows its group and repeat setting.
    MarkPriority(remap ? remap->GetPCRemapGroup() : nullptr, remap ? remap->IsRepeat() : false);
    const int i = GetOldestDrawnIndex();
    if (i < 0) return;
    DeleteSnapAt(GetSlotOf(i));
}

bool ParticleSequence_cls::PrefetchData(ParticleFormatClone_cls* format, SequenceRemap_cls* remap, long long* room)
{
    // No read ahead starts while the reading lock is held.
    if (mReadingLock.load(std::memory_order_acquire) > 0) return false;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time || !format) return false;
    const double nt = time->GetCurrentNT(false);
    const double dnt = time->GetDNT();
    int frame = 0, sub = 0;
    time->GetFrameFromNT(nt, frame, sub);
    const int count = GetCount();
    const int L = GetPrefetchSteps(frame, count, remap != nullptr);
    if (L < 1) return false;

    // Slots of the frames wanted so far: a frame read ahead may take the room of any other.
    mCAhead.Begin(GetAheadKey(nt, dnt, L, remap, room != nullptr), count, L);
    // Each tryIndex pushes the slot it reads into this list, so later MakeRoom calls in the same
    // walk do not free frames already read ahead.
    std::vector<int>& wanted = mCAhead.GetWanted();
    bool noRoom = false;
    // Without a room, the snapshot reads its header and body directly. With a room,
    // ReadAheadWithinRoom may refuse the read and set noRoom, which ends the walk.
    auto tryIndex = [&](int f) -> bool {
        if (room) return ReadAheadWithinRoom(f, format, wanted, *room, remap, noRoom);
        ParticleSnap_cls* snap = GenerateIfNot(f);
        if (!snap) return false;
        wanted.push_back(GetSlotOf(f));
        wxString path = mbSequence ? GetModifiedStr(f, 0, wxString()) : FileSequence_cls::mstrPath;
        snap->SetStrFile(GetAlternativeFile(path));
        return snap->PrefetchData(format);
    };
    // The walk stops at the first read that starts, so at most one read begins per call. When
    // frame f starts none, f + 1 is tried before the next step.
    for (int k = 0; !noRoom && mCAhead.NextStep(k);) {
        const int f = remap ? remap->GetRemappedFrame(nt + k * dnt, frame + k, count) : frame + k;
        // A remapped frame outside the files is skipped.
        if (f < 0 || f >= count) continue;
        if ((mCAhead.Take(f) && tryIndex(f)) || (!noRoom && mCAhead.Take(f + 1) && tryIndex(f + 1))) {
            mCAhead.Forget();
            return true;
        }
    }
    if (noRoom) mCAhead.Forget();
    return false;
}

bool ParticleSequence_cls::ReadAheadWithinRoom(int index, ParticleFormatClone_cls* format,
                                               std::vector<int>& wantedSlots, long long& room,
                                               SequenceRemap_cls* remap, bool& noRoom)
{
    ParticleSnap_cls* snap = GenerateIfNot(index);
    if (!snap) return false;
    wantedSlots.push_back(GetSlotOf(index));
    wxString path = mbSequence ? GetModifiedStr(index, 0, wxString()) : FileSequence_cls::mstrPath;
    snap->SetStrFile(GetAlternativeFile(path));
    // The header is read without allocating, so its arrays stay pending until it is known whether
    // they fit.
    if (!snap->ReadHeader(format, false)) return false;
    // mpRoomFor is set only around MakeRoom, so only snapshots released for this read can become
    // the spare.
    mpRoomFor = snap;
    // The read's own buffer counts while it runs: the budget holds at the read's peak.
    const long long pending = snap->GetPendingByte();
    // The room asked for is the pending array bytes plus the text read buffer. For example, 120 MB
    // of arrays and a 16 MB block ask for 136 MB. Zero pending (arrays kept as they are) asks for
    // nothing.
    const bool fits = MakeRoom(pending > 0 ? pending + snap->GetReadBufferByte(format) : 0, wantedSlots, room, remap);
    // The allocation may take the spare's arrays through TakeSpareFor.
    if (fits) snap->AllocatePending();
    mpRoomFor = nullptr;
    // A spare that was not taken (the read did not fit, or the arrays matched already) is freed
    // here.
    DropSpare();
    if (!fits) {
        noRoom = true;
        return false;
    }
    // The body read runs in the background.
    return snap->ReadData(format, true);
}
