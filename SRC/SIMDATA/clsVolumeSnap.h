// One frame of a volume data set in memory: read from a DF3 file (plain or gzip), from a
// stack of image slices, sized from the settings for a VDB file, or a generated test volume
// for the path "None". The header is read on the GUI thread and sizes the storage; a reader
// thread fills the voxels. Everything that frees or replaces the storage first waits for a
// running read.
//
// A file that cannot be read (missing, not a regular file, a read error, cut short, no reader
// for its kind) shows no volume: the snapshot is marked failed with the reason, which the log
// pane and the information page give.
#pragma once
#include <wx/string.h>

#include "CORE/clsFileSequenceDual.h"
#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsVolumeContainer.h"

class VolumeSequence_cls;
class VolumeFormatClone_cls;

class VolumeSnap_cls : public DataSnap_cls, public VolumeContainer_cls {
public:
    enum { READ_NONE = -1, READ_DF3 = 0, READ_VDB = 1 };
    // Largest voxel count a header may declare (2^31 - 1).
    static long long msMaxVoxel;
    // What the GL takes beside a stack's texture while it draws the stack: software GL builds
    // its code for a new kind of texture at the first draw (about 3 MB measured).
    static constexpr long long msDrawingByte = 4LL << 20;

    VolumeSnap_cls(VolumeSequence_cls* sequence, int index);
    ~VolumeSnap_cls();

    // Waits for a running read, frees the storage and clears both read flags.
    void Clear();
    bool IsSizeSame(VolumeSnap_cls* other) const;
    long long GetUsedMemoryByte() const;
    // x, y and z divided by the largest of them; (1, 1, 1) for an empty volume.
    void GetScaleCandid(double* out) const;
    void SetStrFile(wxString path) { mStrFile = path; }
    // The frame, and a copy of the frame-and-slice naming when one is given.
    void SetFileSequenceDual(FileSequenceDual_cls* naming, int frame);
    // Makes the storage fit the sizes and sample width.
    void AllocateIfNot();
    // Before the voxels are written (a reader is set up, or the test volume made): a render
    // buffer that shows them keeps them, and the snapshot takes new storage of the same
    // sizes. False (and no storage) when that cannot be had.
    bool KeepVoxelsOwn();
    // Reads the header of mStrFile unless it was the last one read in this mode. Without
    // `allocate` the storage is left to AllocatePending, so that the caller can first make room
    // for GetPendingByte bytes; such a header is not read again.
    bool ReadHeader(VolumeFormatClone_cls* format, bool zStack, bool allocate = true);
    long long GetPendingByte() const;
    void AllocatePending();
    bool ReadHeaderOnce(VolumeFormatClone_cls* format, bool zStack);
    bool ReadHeaderZStack();
    // The slice files of this frame's stack, and how many of them slices of plane pixels
    // make a volume within the voxel limit.
    int CountStackFiles();
    static int LimitStackSlices(long long plane, int files);
    // The whole stack weighed from its slices' headers before any slice is decoded.
    // STACK_REFUSED (no volume, and why): a slice of another size or depth than slice 0, or
    // more than "MemoryLimitMB=" alone or beside what the other objects hold once they have
    // let go of what they can. STACK_WAITS, for the read-ahead only: it fits the limit alone
    // but not beside the others now; nothing is taken or refused.
    enum { STACK_TAKEN = 0, STACK_REFUSED, STACK_WAITS };
    int WeighStack(int files);
    // The most that one slice's decode of this frame's stack holds; false (refused) when a
    // slice's header gives another size or depth than slice 0's.
    bool WeighStackSlices(int slices, const SliceWeight_cls& first, unsigned long long& decode);
    // A stack refused for the room it had: the room now (the limit less what the other
    // objects hold) is larger, so that it is weighed again.
    bool IsRefusedRoomGrown() const;
    void ReadHeaderDF3Raw();
    void ReadHeaderGZ(VolumeFormatClone_cls* format);
    void ReadHeaderVDBRaw(VolumeFormatClone_cls* format);
    // The test volume (one cosine period along x) in 8-bit storage; always false.
    bool DefaultData();
    wxString GetStrInfo(int x, int y, int z);
    // Starts (threaded) or runs the voxel read; true when a reader took `format`.
    bool ReadData(VolumeFormatClone_cls* format, bool threaded);
    // ReadHeader, and a background read only when the header was new.
    bool PrefetchData(VolumeFormatClone_cls* format, bool zStack);
    // Waits for a running read of this snapshot, then exports it.
    bool ExportSnap(wxString path, int type, wxString* why = nullptr);

    // The read failed: nothing to show, and why (DataSnap_cls::IsReadFailed).
    void SetReadFailed(const wxString& why);

    int mFrame = 0;
    FileSequenceDual_cls mCFileSequenceDual;
    wxString mStrFile;
    wxString mStrFileHeader;
    wxString mStrFileData;
    bool mbHeaderZStack = false;
    bool mbAllocPending = false;   // the header is read, its storage is not made yet
    bool mbDeferAllocation = false;  // while a header is read without its storage
    bool mbReadAhead = false;        // while the read-ahead reads a header
    bool mbWaitsForRoom = false;     // the read-ahead's last stack did not fit beside the others
    // The room (bytes) a stack was refused for, -1 when none was; a stack weighed for the
    // read-ahead, by path, so that one waiting for room is not weighed at every idle event.
    long long mnRefusedRoomByte = -1;
    wxString mStrFileWeighed;
    long long mnWeighedByte = 0;
    int mReadType = READ_NONE;
    bool mbUShort = false;
    bool mbFloat = false;
    int mNumAllocatedX = 0;
    int mNumAllocatedY = 0;
    int mNumAllocatedZ = 0;

private:
    void SetSize(int x, int y, int z);
    // A header that cannot be used (missing, too short, too large): no volume and a message.
    void RefuseHeader(const wxString& why);
};
