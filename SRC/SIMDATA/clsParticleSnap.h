// One particle file of a particle sequence, held as one array per field. Reading has two
// steps: the header step (on the asking thread) fixes the count, the time and which fields
// the body holds and makes the arrays; the body step fills them, on a detached reader thread
// or on the calling thread.
//
// A body read that fails (a file that cannot be opened, cut short, out of memory) leaves the
// snapshot holding no particles and says why; the file is read again once it has changed.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <mutex>

#include "SIMDATA/clsDataSequence.h"

class ParticleSequence_cls;
class ParticleFormatClone_cls;

class ParticleSnap_cls : public DataSnap_cls {
public:
    ParticleSnap_cls(ParticleSequence_cls* owner, int index);
    ~ParticleSnap_cls();

    // Waits for a running read, frees every array; the count stays.
    void Clear();
    long long GetUsedMemoryByte() const;
    // Makes the arrays for num particles with their initial values, unless arrays for that
    // count and the same fields exist already. With deferInitial the values are left for
    // the body read to write (FillInitialValues fills what it does not).
    void AllocateIfNot(long long num, long long numTrue, bool deferInitial = false);
    // The arrays of an allocation, as bits.
    enum {
        ARRAY_VXVYVZ = 1,
        ARRAY_TYPE = 2,
        ARRAY_ID = 4,
        ARRAY_IDLONGLONG = 8,
        ARRAY_SIZE = 16,
        ARRAY_VALUE0 = 32,  // then VALUE1 and VALUE2
        ARRAY_XYZ = 256,
    };
    // Gives the first n entries of every array not in `written` their initial values.
    void FillInitialValues(long long n, int written);
    // Fills what an allocation without initial values left, unless a read has it.
    void FillPendingInitialValues();
    // True when this snapshot, read and idle, holds arrays of the count and fields whose
    // allocation `pending` waits for (its header was read without allocating).
    bool CanLendArraysTo(const ParticleSnap_cls& pending) const;
    // Hands the filling of an allocation without initial values to the body reader: true
    // when it must fill what the body leaves.
    bool TakeInitialPending();
    // The tables of next and previous partners (by ID), made together (next i, previous -1),
    // or none when not matched by ID.
    void CheckAllocateNextIndex(bool byID);
    // The same for a preparation whose workers are about to use the tables: when matched by ID
    // and the tables are there, counts one user of them in the same step (release it with
    // mnIndexUsers--), so that no other preparation frees them in between. True when counted.
    bool UseIndexTables(bool byID);
    // Readies the table of previous partners for a search from the snapshot before: what an
    // earlier search wrote goes back to -1 (none); false when there is no table.
    bool PreparePrevIndex();

    // The data these arrays hold, as a stamp unique among all snapshots: new on every Clear
    // and every body read. A search takes the stamps of both snapshots before it reads them
    // and marks its table with them, so a table counts only for the data it was made from.
    unsigned long long GetStamp() const { return mnStamp.load(); }
    // True when a whole search filled the table of next partners from this snapshot's data
    // and `next`'s as they are now.
    bool IsNextIndexFor(const ParticleSnap_cls* next) const;
    // A whole search of the data stamped `own` (this) and `next` filled the next table.
    void SetNextIndexFor(unsigned long long own, unsigned long long next);
    // The next table holds a whole search of this data, against whichever snapshot.
    bool HasNextIndex() const;
    // The table of previous partners when a whole search from `before` filled it and neither
    // snapshot changed since, else null: a table filled from another snapshot, or never
    // filled, is never read.
    const int* GetPrevIndexFrom(const ParticleSnap_cls* before) const;
    // A whole search of the data stamped `before` into these (`own`) filled the prev table.
    void SetPrevIndexFrom(unsigned long long own, unsigned long long before);
    void SetFrame(int frame) { mnFrame = frame; }
    // Stores the path, or its gzip twin (".gz" added or removed) when only that exists.
    void SetStrFile(wxString path);
    // The header step; false when the header of this file was read already. Without
    // `allocate` the arrays are left to AllocatePending, so that the caller can first make
    // room for GetPendingByte bytes; such a header is not read again.
    bool ReadHeader(ParticleFormatClone_cls* format, bool allocate = true);
    // Bytes the arrays of a header read without allocating will take (0 when none wait).
    long long GetPendingByte() const;
    // Bytes the body read of this file holds besides the arrays while it runs: the block of a
    // plain text file (at most the file and its end); 0 for binary files and gzip texts (those
    // are bounded by the memory limit as they unpack).
    long long GetReadBufferByte(ParticleFormatClone_cls* format) const;
    void AllocatePending();
    bool ReadData(ParticleFormatClone_cls* format, bool async);
    bool PrefetchData(ParticleFormatClone_cls* format);
    bool DefaultData();

    void ReadHeaderBinary(ParticleFormatClone_cls* format, long long& count, double& time);
    void ReadHeaderBinarySTREAM(ParticleFormatClone_cls* format, std::istream& stream, long long& count, double& time);
    void ReadHeaderAscii(ParticleFormatClone_cls* format, long long& count, double& time);
    void ReadHeaderAsciiSTREAM(ParticleFormatClone_cls* format, std::istream& stream, long long& count, double& time);

    // Writes the arrays as raw binary: interleaved records (layout 0) or one array per field
    // (layout 1); another layout writes an empty file. False when the file cannot be written,
    // with the reason in *reason, or else in a message.
    bool ExportSnap(wxString path, int layout, wxString* reason = nullptr);
    wxString GetStrExportFormat(int layout);
    // The file, counts, time, one particle's fields and the warnings.
    wxString GetStrInfo(int index);

    // The reader's report, on the thread that saw the done flag.
    void SetReadFailed(const wxString& why);
    // The reader's column note (see ParticleSequence_cls::SayColumnNote), before its done flag.
    void SetColumnNote(const wxString& note);

    bool mbHeaderValid;
    // Searches writing the table of next partners now (a preparation on another thread may
    // wait for them).
    std::atomic<int> mnNextSearches{0};
    int mnFrame;
    bool mbAllocated;
    bool mbHasVXVYVZ;
    bool mbHasType;
    bool mbHasID;
    bool mbHasIDLongLong;
    bool mbByID;
    bool mbHasSize;
    bool mbHasValue[3];
    // Lowered by a reader (duplicate removal, a short text body, a failed read) while others
    // may read it, hence atomic.
    std::atomic<int> mnParticle;
    long long mnParticleTrue;
    double mdTime;
    float* mpXYZ;
    float* mpVXVYVZ;
    int* mpID;
    long long* mpIDLongLong;
    int* mpNextIndex;
    int* mpPrevIndex;
    unsigned char* mpType;
    float* mpSize;
    float* mpValue[3];
    wxString mstrFile;
    wxString mstrFileHeader;
    wxString mstrFileData;
    bool mbTrimmed;
    std::atomic<bool> mbIDUnsorted;
    // The reader found every ID above the one before: no two particles share one.
    std::atomic<bool> mbIDRising{false};
    std::atomic<bool> mbDuplicatedID;

    // Preparations whose workers use the index tables now; the tables are freed only at 0.
    std::atomic<int> mnIndexUsers{0};
    // This snapshot's data as it is (see GetStamp).
    std::atomic<unsigned long long> mnStamp;
    wxString mstrColumnNote;  // written before the done flag, read after it

private:
    // The stamps of the data a whole search filled each table from, both set together; 0
    // when none did.
    mutable std::mutex mTableMutex;
    // Making and freeing the index tables, and reading them from another thread (the
    // information page); taken before mTableMutex.
    mutable std::mutex mIndexAllocMutex;
    void AllocateOrFreeIndexTables(bool byID);
    unsigned long long mnNextOwn = 0, mnNextTo = 0;
    unsigned long long mnPrevOwn = 0, mnPrevFrom = 0;
    // No search wrote the table of previous partners since it was filled with -1.
    bool mbPrevUntouched = false;
    void ResetNextRecord();
    void ResetPrevRecord();

    // Size and modification time of the file when its header was read; a failed file is
    // read again only when they change.
    long long GetFileStamp() const;

    // The bits of the optional arrays the fields found by the header call for.
    int GetWantedFlags() const;

    int mnAllocFlags;       // the optional arrays made at allocation, as bits
    long long mnAllocCount = 0;   // particles the arrays were made for
    bool mbInitialPending = false;  // made without their initial values, no read has them yet
    long long mnFileStamp;
    bool mbAllocPending = false;  // the header is read, its arrays are not made yet
    long long mnPendingCount = 0;
    long long mnPendingTrue = 0;
};
