// The data sequence of a particle viewer: one particle snapshot per file, made on demand,
// read ahead one file per idle call and released one snapshot per call under the memory
// budget.
#pragma once
#include <wx/string.h>

#include <mutex>
#include <vector>

#include "SIMDATA/clsDataSequence.h"

class ParticleSnap_cls;
class ParticleFormatClone_cls;
class SequenceRemap_cls;

class ParticleSequence_cls final : public DataSequence_cls {
public:
    ParticleSequence_cls();
    ~ParticleSequence_cls();

    int GetTotalUsedMemoryMB() override;
    // The snapshot of a data index (past the last file: the last), made when its slot is
    // empty; null without slots.
    ParticleSnap_cls* GenerateIfNot(int index);
    ParticleSnap_cls* GetPCSnap(int index);
    // Deletes at most one snapshot: the one drawn least recently outside the priority window.
    void ReleaseMemoryData(SequenceRemap_cls* remap);
    // Starts at most one background read ahead of the current frame; true when it did, and the
    // started reader then owns the format.
    // With room (bytes the memory budget has left, shared by the objects of one idle event),
    // nothing is read that does not fit: this sequence's snapshots needed less make room
    // first, and when they cannot, the read-ahead stops there.
    bool PrefetchData(ParticleFormatClone_cls* format, SequenceRemap_cls* remap, long long* room = nullptr);
    // One read ahead of data index `index` within the room: its header, room made for its
    // arrays, its background read. wantedSlots gathers the slots read ahead in this call; false
    // when nothing was started (noRoom tells whether the budget stopped it).
    bool ReadAheadWithinRoom(int index, ParticleFormatClone_cls* format, std::vector<int>& wantedSlots,
                             long long& room, SequenceRemap_cls* remap, bool& noRoom);

    // Arrays of a snapshot released to make room for a read, kept for that read when they fit
    // it (same count, same fields); the snapshot that holds them, or null.
    ParticleSnap_cls* TakeSpareFor(const ParticleSnap_cls* snap);

    // A body read's column note (empty: the lines hold what the layout reads). Logged with the
    // file when it differs from the note said last, so a mismatch is said once per change, not
    // once per frame. Called by the readers' threads.
    void SayColumnNote(const wxString& file, const wxString& note);

private:
    friend void DeleteParticleSnapOf(DataSnap_cls* snap);
    void DropSpare();

    const ParticleSnap_cls* mpRoomFor = nullptr;  // the snapshot room is being made for
    ParticleSnap_cls* mpSpare = nullptr;
    std::mutex mColumnMutex;
    wxString mStrColumnNoteSaid;
};
