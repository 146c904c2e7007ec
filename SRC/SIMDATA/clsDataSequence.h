// The time series behind a data viewer: one slot per data file of a numbered pattern (or one
// slot for a single file), each holding at most one snapshot of that file's data. This base
// maps timeline frames to data indices, ranks the loaded snapshots for release under the
// memory budget and counts the background reads in flight. Concrete sequences (volume,
// particle, image, streamline) add creation, read-ahead and release of their own snapshots.
//
// Reader threads touch only the reading count and a snapshot's done flag; both are atomics,
// and a reader stores the done flag last so that its data are visible to whoever sees it set.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsFileSequence.h"
#include "CORE/clsFileSequenceDual.h"
#include "PARAMETER/clsParamDrawTLBase.h"

class DataSequence_cls;
class ParamGroup_cls;
class SequenceRemap_cls;

// The message of the last generated default volume, shown in the 3D view's debug line.
extern wxString GstrVolumeSnap;

// The common part of every snapshot. No virtual operations: a sequence deletes its snapshots
// through their concrete type.
class DataSnap_cls {
public:
    DataSnap_cls(DataSequence_cls* sequence, int kind, int index);
    DataSnap_cls(const DataSnap_cls&) = delete;
    DataSnap_cls& operator=(const DataSnap_cls&) = delete;
    ~DataSnap_cls() {}

    bool IsReading() const;
    // Sleeps in steps of ms until a started read is done; returns at once when none runs.
    void WaitReadingThread(int ms);
    // Stamps the snapshot with the owner's draw clock and advances the clock.
    void MarkDraw();
    // Both read flags together: a read is starting (true) or the data were cleared (false).
    void SetReadStarted(bool started);
    // The reason in a file error text of UseGZ_cls ("path: reason"), without the path.
    static wxString GetStrReasonOf(const wxString& error, const wxString& path);
    // A read's failure or note, said in the log pane; on the GUI thread the information page is
    // refreshed with it too (a reader's thread leaves that to the next refresh).
    static void SayReadNote(const wxString& text);
    // The read failed: nothing to show, and why. Set by the header on the GUI thread or by a
    // reader before its done flag.
    bool IsReadFailed() const { return mbReadFailed.load(std::memory_order_acquire); }

    DataSequence_cls* mpSequence;  // the owner; not owned
    int mKind;                     // 0 volume, 1 particle, 2 image, 3 streamline
    bool mbPriority = false;       // inside the priority window: never released
    int mDistance = -1;            // frames from the current frame at the last marking
    int mDrawStamp = -1;           // draw clock value when last drawn
    int mIndex;                    // the slot this snapshot stands for
    std::atomic<bool> mbReadStarted{false};
    std::atomic<bool> mbReadDone{false};  // written by the reader, last
    std::atomic<bool> mbReadFailed{false};
    wxString mStrReadError;  // "<file>: <why>"; written before the flag above

protected:
    // Marks the read of `file` failed and says it in the log pane as
    // "<file>: <why>::<kind> Read Failed".
    void MarkReadFailed(const wxString& file, const wxString& why, const wxString& kind);
    // A header read starts afresh: no failure until it finds one.
    void ClearReadFailed();
};

// One read-ahead's walk through the frames ahead, nearest first. Each data index is looked at
// once: frames further ahead that name an index already tried add nothing, so once every file
// has been tried the walk is over, however many frames it had left. One idle call looks at no
// more than msnShare frames; the next goes on where it stopped, as long as nothing the walk
// depends on has changed (its key), so a long look-ahead costs each call the same. A walk that
// is over starts again at the next call.
class AheadScan_cls {
public:
    static constexpr int msnShare = 4096;
    // Goes on with the walk of this key, or starts one over `steps` frames and `count` files.
    void Begin(std::vector<unsigned long long>&& key, int count, int steps);
    // The next frame (from 0) this call looks at; false when the call's share is used up or the
    // walk is over.
    bool NextStep(int& k);
    // Whether the index names a file not tried yet in this walk; it counts as tried from now on.
    bool Take(int index);
    // Slots of the frames wanted so far in this walk: none makes room for another.
    std::vector<int>& GetWanted() { return mvWanted; }
    // A read was started, or the memory budget stopped the walk: the next call starts afresh.
    void Forget() { mvKey.clear(); }

private:
    std::vector<unsigned long long> mvKey;
    std::vector<bool> mvTried;
    std::vector<int> mvWanted;
    int mnLeft = 0;   // files not tried yet
    int mnNext = 0;   // the frame the next step looks at
    int mnSteps = 0;
    int mnShare = 0;  // frames this call may still look at
};

class DataSequence_cls : public FileSequence_cls,
                         public FileSequenceDual_cls,
                         public ParamDrawTLBase_cls,
                         public ClassProvider_cls {
public:
    enum { KIND_VOLUME = 0, KIND_PARTICLE = 1, KIND_IMAGE = 2, KIND_STREAMLINE = 3 };

    explicit DataSequence_cls(int kind);
    DataSequence_cls(const DataSequence_cls&) = delete;
    DataSequence_cls& operator=(const DataSequence_cls&) = delete;

    // Sums the snapshots' bytes in 64 bits into mUsedMemoryByte, stores and returns the MB.
    virtual int GetTotalUsedMemoryMB() = 0;

    // Deletes every snapshot, frees the slots and sets the three counts to -1.
    void ClearSequence();
    // Recounts in single-index mode (numbered: a pattern, else one file) and makes empty slots.
    void CalcMaxOffset(bool numbered);
    // Recounts in two-index mode along the first index and makes empty slots.
    void CalcMaxOffsetDual();
    // The data index of a frame: remapped, then wrapped or clamped at the count. May be
    // negative; callers ignore negative indices.
    int GetRemappedIndex(int frame, ParamGroup_cls* remap, double nt, bool wrap);
    // Marks every snapshot by the last frame of the scene that maps to its slot: priority
    // within one frame behind to "PrefetchLength=" ahead of the current frame, and the distance.
    void MarkPriority(ParamGroup_cls* remap, bool wrap);
    // Per slot, the last frame of a scene of `frames` frames that maps to it, -1 for none. Found
    // without going through the frames when nothing is remapped, else kept until the remap
    // group (or anything its expression may read), the wrap, the length or the count changes.
    const std::vector<int>& GetLastFrames(ParamGroup_cls* remap, bool wrap, int frames);
    // Whether a draw works from the snapshot of a slot (see mVDrawSlot).
    bool IsDrawSlot(int slot) const;
    // The slot of the snapshot to release first, or -1 when none may go (those in the priority
    // window, those a draw works from and those being read stay).
    int GetOldestDrawnIndex();
    // Deletes at most one snapshot: the one drawn longest ago outside the priority window,
    // ranked with the remap's "Remap" group and "Repeat=" (remap may be null).
    void ReleaseMemoryData(SequenceRemap_cls* remap);
    // Read-ahead within the memory budget: makes room for a snapshot of `need` bytes by
    // deleting, one at a time, loaded snapshots that are needed less than it (any but those
    // in keepSlots, those a draw works from and those being read), ranked as the release ranks them, those outside the
    // priority window first. On success the need is taken from the room; false when no room can
    // be made.
    bool MakeRoom(long long need, const std::vector<int>& keepSlots, long long& room, SequenceRemap_cls* remap);
    // The most that MakeRoom could free without keepSlots.
    long long GetRoomToMakeByte() const;
    bool IsDataValid() const;
    void PushLock();
    void PopLock();
    // Folder, pattern and index range of the data files, each line ended by "\n".
    wxString GetStrInfo(bool twoIndex);

    // The count of the mode in use: single-index when set, else two-index (-1 when neither).
    int GetCount() const;
    // Number of slots; every slot access is checked against it.
    int GetNumSlot() const { return mNumSlot; }
    // Slot of a data index: the index clamped to the count when the files form a sequence,
    // else slot 0; -1 without slots.
    int GetSlotOf(int index) const;
    // Snapshot of a slot, null for an empty or missing slot.
    DataSnap_cls* GetSnapAt(int slot) const;
    // "PrefetchLength=" of the preferences, 10 without them.
    static int GetPrefetchLength();
    // Frames a read-ahead from frame looks at: the prefetch length, but none without files,
    // none past the timeline's last frame, and without a remap none past the last file (so a
    // huge length costs no more than the files and frames there are).
    int GetPrefetchSteps(int frame, int fileCount, bool remapped);
    // What a read-ahead from nt depends on besides the snapshots: the times, the length, the
    // files, the remap and its settings, whether the budget counts, and anything more the
    // sequence adds.
    std::vector<unsigned long long> GetAheadKey(double nt, double dnt, int steps, SequenceRemap_cls* remap,
                                                bool withRoom, unsigned long long more = 0);

    int mKind;
    std::atomic<int> mReadingLock{0};  // background reads of this sequence now running
    // Moves on whenever a snapshot goes or drops its data: a read-ahead walk then starts afresh.
    std::atomic<unsigned long long> mnSnapGeneration{0};
    AheadScan_cls mCAhead;
    int mDrawClock = -1;               // next draw stamp handed out
    int mUsedMemoryMB = 0;             // as last computed by GetTotalUsedMemoryMB
    long long mUsedMemoryByte = 0;     // the same in bytes, for a budget check to the byte
    DataSnap_cls** mppSnap = nullptr;  // owned, as are the snapshots in it
    bool mbSequence = false;           // slot i stands for data index i; else all use slot 0
    // Slots whose snapshots a draw works from, set by the viewer on the GUI thread: [0] those of
    // the sample drawn, [1] those of a preparation of the next sample still running on a worker.
    // Neither the release nor the read-ahead deletes them.
    std::vector<int> mVDrawSlot[2];

protected:
    // Held and deleted through the concrete type, whose destructor deletes the snapshots.
    ~DataSequence_cls();
    // Set by each concrete sequence: deletes one of its snapshots through its own type, and
    // tells the bytes that deleting one frees (what it holds, less what others hold with it).
    void (*mpfDeleteSnap)(DataSnap_cls* snap) = nullptr;
    long long (*mpfSnapBytes)(const DataSnap_cls* snap) = nullptr;
    // Makes `count` empty slots (none for a count below 1) and queues the object page refresh
    // either way (the path row shows whether files were found).
    void AllocateSlots(int count);
    // Deletes the snapshot of a slot and empties it.
    void DeleteSnapAt(int slot);

    // Helpers of the concrete sequences, for their own snapshot type.
    template <class Snap>
    static void DeleteSnapAs(DataSnap_cls* snap)
    {
        delete static_cast<Snap*>(snap);
    }
    // The snapshot of a data index, created in its slot on first use; null without slots.
    template <class Snap, class Seq>
    Snap* GenerateSnap(Seq* self, int index)
    {
        int slot = GetSlotOf(index);
        if (slot < 0) return nullptr;
        if (!mppSnap[slot]) mppSnap[slot] = new Snap(self, slot);
        return static_cast<Snap*>(mppSnap[slot]);
    }
    template <class Snap>
    Snap* GetSnapOf(int index) const
    {
        return static_cast<Snap*>(GetSnapAt(GetSlotOf(index)));
    }
    // Sums the snapshots' bytes in 64 bits into mUsedMemoryByte and mUsedMemoryMB. Without
    // slots (cleared, or no files) it returns 0 and holds no bytes; the MB stay as they were.
    template <class Snap>
    int SumUsedMemory()
    {
        if (!mppSnap) {
            mUsedMemoryByte = 0;  // a budget counting bytes must not keep a cleared sequence's
            return 0;
        }
        long long total = 0;
        for (int i = 0; i < mNumSlot; i++)
            if (mppSnap[i]) total += static_cast<Snap*>(mppSnap[i])->GetUsedMemoryByte();
        mUsedMemoryByte = total;
        mUsedMemoryMB = (int)(total / 1048576);
        return mUsedMemoryMB;
    }

    int mNumSlot = 0;

private:
    std::vector<int> mvLastFrame;                  // GetLastFrames
    std::vector<unsigned long long> mvLastFrameOf;  // what it was found for
};
