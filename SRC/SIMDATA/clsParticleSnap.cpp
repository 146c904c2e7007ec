/*
 * Holds one particle frame's arrays and fills them from a file. ReadHeader takes the count, time
 * and field flags from the header and the format, and records them as a pending allocation.
 * AllocatePending and AllocateIfNot then make the arrays, keeping same-sized ones or borrowing a
 * spare's. ReadData starts a binary or text reader that writes the body; the fields the body
 * leaves out get initial values. Each new content gets a fresh mnStamp, and the next and previous
 * index tables matched against neighbour snapshots are valid only for the stamps recorded with
 * them. The tables are made and freed under mIndexAllocMutex, and their records are guarded by
 * mTableMutex. The file also exports the arrays and builds an info text.
 */
#include "SIMDATA/clsParticleSnap.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "CORE/clsMisc.h"
#include "CORE/clsSaveFile.h"
#include "PREFERENCE/clsPreference.h"
#include "SIMDATA/READTHREAD/clsParticleHeaderRead.h"
#include "SIMDATA/READTHREAD/clsThreadParticleAsciiRead.h"
#include "SIMDATA/READTHREAD/clsThreadParticleBinaryRead.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleParallel.h"
#include "SIMDATA/clsParticleSequence.h"


namespace {

const wxString GstrDefaultData = "#DefaultData";

// Particles of a header without a count.
const long long GnDefaultParticle = 32768;

// "ParticleMax=" of the preferences: the limit per snapshot in thousands.
long long GetParticleLimit()
{
    // Without the preference item, the limit is 20000 thousand, that is 20,000,000 particles. A
    // negative value becomes a limit of 0. A value whose product by 1000 would overflow gives
    // LLONG_MAX.
    long long max = 20000;
    if (Preference_cls* pref = ClassProvider_cls::GetPCPreference()) {
        if (ConfItem_cls* item = pref->GetPCItem("ParticleMax=")) max = item->GetBodyINT();
    }
    if (max < 0) max = 0;
    if (max > LLONG_MAX / 1000) return LLONG_MAX;
    return max * 1000;
}

// Not on huge pages: where the system compacts memory for them on the first touch, the first
// frame read took seconds instead of a fifth of one.
template <class T>
T* NewArray(long long n, size_t width, bool& ok)
{
    // Once one allocation has failed, the ones after it are skipped. The caller then frees
    // whatever was made.
    if (!ok) return nullptr;
    T* p = Misc_cls::NewFresh<T>((size_t)n * width);  // written whole by the body next
    if (!p) ok = false;
    return p;
}

template <class T>
void Free(T*& p)
{
    delete[] p;
    p = nullptr;
}

unsigned long long NewStamp()
{
    // The counter is atomic, so stamps stay unique across threads. It starts at 1, and the records
    // use 0 to mean none set.
    static std::atomic<unsigned long long> GCounter{0};
    return ++GCounter;
}

}  // namespace

ParticleSnap_cls::ParticleSnap_cls(ParticleSequence_cls* owner, int index)
    : DataSnap_cls(owner, DataSequence_cls::KIND_PARTICLE, index),
      mbHeaderValid(false),
      mnFrame(0),
      mbAllocated(false),
      mbHasVXVYVZ(false),
      mbHasType(false),
      mbHasID(false),
      mbHasIDLongLong(false),
      mbByID(false),
      mbHasSize(false),
      mbHasValue{false, false, false},
      mnParticle(0),
      mnParticleTrue(0),
      mdTime(0.0),
      mpXYZ(nullptr),
      mpVXVYVZ(nullptr),
      mpID(nullptr),
      mpIDLongLong(nullptr),
      mpNextIndex(nullptr),
      mpPrevIndex(nullptr),
      mpType(nullptr),
      mpSize(nullptr),
      mpValue{nullptr, nullptr, nullptr},
      mbTrimmed(false),
      mbIDUnsorted(false),
      mbDuplicatedID(false),
      mnStamp(NewStamp()),
      mnAllocFlags(0),
      mnFileStamp(0)
{
}

ParticleSnap_cls::~ParticleSnap_cls()
{
    Clear();
}

// The reader thread is waited for before its arrays are freed.
void ParticleSnap_cls::Clear()
{
    WaitReadingThread(3);
    Free(mpXYZ);
    Free(mpVXVYVZ);
    Free(mpID);
    Free(mpIDLongLong);
    {
        // The index tables are freed under the allocation mutex, so UseIndexTables and GetStrInfo
        // never see them half freed.
        std::lock_guard<std::mutex> tables(mIndexAllocMutex);
        Free(mpNextIndex);
        Free(mpPrevIndex);
    }
    ResetNextRecord();
    ResetPrevRecord();
    // The tables of neighbours filled from these arrays are stale now.
    mnStamp = NewStamp();
    Free(mpType);
    Free(mpSize);
    for (float*& v : mpValue) Free(v);
    mbAllocated = false;
    mnAllocFlags = 0;
    mnAllocCount = 0;
    mbInitialPending = false;
    SetReadStarted(false);
}

// Bytes of the arrays that AllocateIfNot makes for n particles with these optional arrays.
static long long ArrayBytes(long long n, int flags)
{
    // Positions take 12 bytes each and are always counted. For example, 1,000,000 particles with
    // velocity and 32-bit ID need (12 + 12 + 4) × 10^6 = 28,000,000 bytes. The index tables are
    // not part of this sum.
    long long perParticle = 12;
    if (flags & ParticleSnap_cls::ARRAY_VXVYVZ) perParticle += 12;
    if (flags & ParticleSnap_cls::ARRAY_IDLONGLONG) perParticle += 8;
    if (flags & ParticleSnap_cls::ARRAY_TYPE) perParticle += 1;
    if (flags & ParticleSnap_cls::ARRAY_SIZE) perParticle += 4;
    if (flags & ParticleSnap_cls::ARRAY_ID) perParticle += 4;
    for (int k = 0; k < 3; k++)
        if (flags & (ParticleSnap_cls::ARRAY_VALUE0 << k)) perParticle += 4;
    return n > 0 ? n * perParticle : 0;
}

long long ParticleSnap_cls::GetUsedMemoryByte() const
{
    // Unlike ArrayBytes, this counts the arrays actually held, the index tables included.
    if (!mbAllocated) return 0;
    const long long n = mnParticle.load(std::memory_order_relaxed);
    long long total = 0;
    if (mpXYZ) total += 12 * n;
    if (mpVXVYVZ) total += 12 * n;
    if (mpIDLongLong) total += 8 * n;
    if (mpType) total += n;
    if (mpSize) total += 4 * n;
    if (mpID) total += 4 * n;
    if (mpNextIndex) total += 4 * n;
    if (mpPrevIndex) total += 4 * n;
    for (float* v : mpValue)
        if (v) total += 4 * n;
    return total;
}

int ParticleSnap_cls::GetWantedFlags() const
{
    // Positions have no flag because AllocateIfNot always makes them.
    int flags = (mbHasVXVYVZ ? ParticleSnap_cls::ARRAY_VXVYVZ : 0) | (mbHasType ? ParticleSnap_cls::ARRAY_TYPE : 0) | (mbHasID ? ParticleSnap_cls::ARRAY_ID : 0) |
                (mbHasIDLongLong ? ParticleSnap_cls::ARRAY_IDLONGLONG : 0) | (mbHasSize ? ParticleSnap_cls::ARRAY_SIZE : 0);
    for (int k = 0; k < 3; k++)
        if (mbHasValue[k]) flags |= ParticleSnap_cls::ARRAY_VALUE0 << k;
    return flags;
}

long long ParticleSnap_cls::GetPendingByte() const
{
    if (!mbAllocPending) return 0;
    // The count is clamped to [0, INT_MAX], as AllocateIfNot does, so the estimate matches the
    // allocation.
    const long long n = std::min<long long>(std::max(0LL, mnPendingCount), INT_MAX);
    const int flags = GetWantedFlags();
    // Arrays for that count and those fields are kept as they are.
    if (mbAllocated && mnParticle == n && flags == mnAllocFlags) return 0;
    return ArrayBytes(n, flags);
}

long long ParticleSnap_cls::GetReadBufferByte(ParticleFormatClone_cls* format) const
{
    // Binary data and gz files count no buffer. A text file counts min(size + 1, block): a 5 MB
    // file with a 16 MB block counts 5 MB + 1, and a 100 MB file counts the block. The block is
    // never below 16 bytes.
    if (!format || format->GetIntSetting("DataType=", 1) == 1 || ParticleHeaderRead_cls::IsGZ(mstrFile)) return 0;
    struct stat st;
    if (::stat(mstrFile.fn_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    const long long block = std::max(16LL, ThreadParticleAsciiRead::msnBlockByte);
    return std::min<long long>((long long)st.st_size + 1, block);
}

void ParticleSnap_cls::AllocatePending()
{
    if (!mbAllocPending) return;
    mbAllocPending = false;
    AllocateIfNot(mnPendingCount, mnPendingTrue, true);
    // A failed allocation also makes the header invalid.
    if (IsReadFailed()) mbHeaderValid = false;
}

void ParticleSnap_cls::AllocateIfNot(long long num, long long numTrue, bool deferInitial)
{
    const int flags = GetWantedFlags();
    // Arrays made for another count, or for other fields, cannot take this body.
    if (mnParticle != num || (mbAllocated && flags != mnAllocFlags)) Clear();
    if (mbAllocated) {
        if (!deferInitial) FillPendingInitialValues();
        return;
    }
    // mnParticle is an int, so the count is clamped to it.
    if (num < 0) num = 0;
    if (num > INT_MAX) num = INT_MAX;
    mnParticle = (int)num;
    mnParticleTrue = numTrue;
    // A zero count allocates nothing and leaves mbAllocated false, so ReadData later returns
    // false.
    if (num == 0) return;

    // The arrays of a snapshot released to make room for this one, when they fit.
    ParticleSequence_cls* seq = static_cast<ParticleSequence_cls*>(mpSequence);
    // The spare's arrays are swapped in only on an exact match of count and fields. The spare then
    // holds this snapshot's null pointers, and deleting it frees no array in use. With no match,
    // its arrays are freed together with it.
    if (ParticleSnap_cls* spare = seq ? seq->TakeSpareFor(this) : nullptr) {
        if (spare->mbAllocated && spare->mnAllocCount == num && spare->mnAllocFlags == flags) {
            std::swap(mpXYZ, spare->mpXYZ);
            std::swap(mpVXVYVZ, spare->mpVXVYVZ);
            std::swap(mpType, spare->mpType);
            std::swap(mpID, spare->mpID);
            std::swap(mpIDLongLong, spare->mpIDLongLong);
            std::swap(mpSize, spare->mpSize);
            for (int k = 0; k < 3; k++) std::swap(mpValue[k], spare->mpValue[k]);
        }
        delete spare;
    }
    // Arrays already taken from the spare are skipped; only the missing ones are allocated.
    bool ok = true;
    if (!mpXYZ) mpXYZ = NewArray<float>(num, 3, ok);
    if (mbHasVXVYVZ && !mpVXVYVZ) mpVXVYVZ = NewArray<float>(num, 3, ok);
    if (mbHasType && !mpType) mpType = NewArray<unsigned char>(num, 1, ok);
    if (mbHasID && !mpID) mpID = NewArray<int>(num, 1, ok);
    if (mbHasIDLongLong && !mpIDLongLong) mpIDLongLong = NewArray<long long>(num, 1, ok);
    if (mbHasSize && !mpSize) mpSize = NewArray<float>(num, 1, ok);
    for (int k = 0; k < 3; k++)
        if (mbHasValue[k] && !mpValue[k]) mpValue[k] = NewArray<float>(num, 1, ok);
    // Any failure frees every array and leaves zero particles, with the read marked failed.
    if (!ok) {
        Clear();
        mnParticle = 0;
        SetReadFailed(wxString::Format("not enough memory for %lld particles", num));
        return;
    }
    mnAllocFlags = flags;
    mnAllocCount = num;
    mbAllocated = true;
    // A body read writes most arrays whole: the values it leaves are filled after it.
    mbInitialPending = true;
    if (!deferInitial) FillPendingInitialValues();
}

bool ParticleSnap_cls::CanLendArraysTo(const ParticleSnap_cls& pending) const
{
    // The lender must hold arrays and have no read in progress, and the borrower must have an
    // allocation pending. The count is clamped the same way as in GetPendingByte.
    if (!mbAllocated || IsReading() || !pending.mbAllocPending) return false;
    const long long n = std::min<long long>(std::max(0LL, pending.mnPendingCount), INT_MAX);
    return n > 0 && mnAllocCount == n && mnAllocFlags == pending.GetWantedFlags();
}

void ParticleSnap_cls::FillPendingInitialValues()
{
    if (!mbInitialPending) return;
    mbInitialPending = false;
    // With written set to 0, every held array receives its initial value.
    FillInitialValues(mnAllocCount, 0);
}

// The pending fill is handed over to the reader and cleared, so the arrays are not filled twice.
bool ParticleSnap_cls::TakeInitialPending()
{
    const bool pending = mbInitialPending;
    mbInitialPending = false;
    return pending;
}

void ParticleSnap_cls::FillInitialValues(long long n, int written)
{
    if (n <= 0) return;
    // Arrays whose bit is set in written were filled by the body and are left alone. The rest get
    // zeros, except size, which gets 1, and the IDs, which get their own index (particle 5 gets ID
    // 5).
    float* xyz = (written & ARRAY_XYZ) ? nullptr : mpXYZ;
    float* vel = (written & ARRAY_VXVYVZ) ? nullptr : mpVXVYVZ;
    unsigned char* type = (written & ARRAY_TYPE) ? nullptr : mpType;
    int* id = (written & ARRAY_ID) ? nullptr : mpID;
    long long* id64 = (written & ARRAY_IDLONGLONG) ? nullptr : mpIDLongLong;
    float* size = (written & ARRAY_SIZE) ? nullptr : mpSize;
    float* value[3];
    bool any = xyz || vel || type || id || id64 || size;
    for (int k = 0; k < 3; k++) {
        value[k] = (written & (ARRAY_VALUE0 << k)) ? nullptr : mpValue[k];
        any = any || value[k];
    }
    if (!any) return;
    // Large arrays are filled by several threads, which also spreads the first touch of
    // their pages.
    ParticleParallel_cls::Run(n, ParticleParallel_cls::GetPartNum(n, 1000000, 8), [&](int, long long ini, long long fin) {
        if (xyz) std::fill(xyz + 3 * ini, xyz + 3 * fin, 0.0f);
        if (vel) std::fill(vel + 3 * ini, vel + 3 * fin, 0.0f);
        if (type) std::fill(type + ini, type + fin, (unsigned char)0);
        if (id)
            for (long long i = ini; i < fin; i++) id[i] = (int)i;
        if (id64)
            for (long long i = ini; i < fin; i++) id64[i] = i;
        if (size) std::fill(size + ini, size + fin, 1.0f);
        for (float* v : value)
            if (v) std::fill(v + ini, v + fin, 0.0f);
    });
}

void ParticleSnap_cls::CheckAllocateNextIndex(bool byID)
{
    std::lock_guard<std::mutex> tables(mIndexAllocMutex);
    AllocateOrFreeIndexTables(byID);
}

bool ParticleSnap_cls::UseIndexTables(bool byID)
{
    std::lock_guard<std::mutex> tables(mIndexAllocMutex);
    AllocateOrFreeIndexTables(byID);
    // A use is counted only when tables exist. Freeing them waits until this count drops to zero.
    if (!byID || !mpNextIndex) return false;
    mnIndexUsers++;
    return true;
}

void ParticleSnap_cls::AllocateOrFreeIndexTables(bool byID)
{
    mbByID = byID;
    const long long n = mnParticle;
    if (byID) {
        // Existing tables are kept as they are.
        if (mpNextIndex) return;
        bool ok = true;
        // At least one element is allocated, so an empty snapshot still gets non-null tables.
        mpNextIndex = NewArray<int>(n > 0 ? n : 1, 1, ok);
        if (ok) mpPrevIndex = NewArray<int>(n > 0 ? n : 1, 1, ok);
        if (!ok) {
            // Without the tables the particles are matched by index.
            Free(mpNextIndex);
            Free(mpPrevIndex);
            mbByID = false;
        } else {
            int* next = mpNextIndex;
            int* prev = mpPrevIndex;
            // The next table starts as the identity and the previous table as -1 everywhere.
            ParticleParallel_cls::Run(n, ParticleParallel_cls::GetPartNum(n, 1000000, 8),
                                      [next, prev](int, long long ini, long long fin) {
                                          for (long long i = ini; i < fin; i++) next[i] = (int)i;
                                          std::fill(prev + ini, prev + fin, -1);
                                      });
        }
        ResetNextRecord();
        ResetPrevRecord();
        std::lock_guard<std::mutex> lock(mTableMutex);
        // A freshly filled previous table is marked untouched, so PreparePrevIndex can skip the
        // refill once.
        mbPrevUntouched = mpPrevIndex != nullptr;
        return;
    }
    if (mpNextIndex || mpPrevIndex) {
        // Another preparation may still be matching on these tables: wait for it.
        while (mnIndexUsers.load(std::memory_order_acquire) > 0) wxMilliSleep(3);
        Free(mpNextIndex);
        Free(mpPrevIndex);
        ResetNextRecord();
        ResetPrevRecord();
    }
}

bool ParticleSnap_cls::PreparePrevIndex()
{
    // Returns false when there is no previous table. Otherwise the record is cleared and the table
    // is refilled with -1, unless it is still in its fresh state.
    if (!mpPrevIndex) return false;
    bool untouched;
    {
        std::lock_guard<std::mutex> lock(mTableMutex);
        mnPrevOwn = mnPrevFrom = 0;
        untouched = mbPrevUntouched;
        mbPrevUntouched = false;
    }
    if (untouched) return true;
    const long long n = mnParticle;
    int* prev = mpPrevIndex;
    ParticleParallel_cls::Run(n, ParticleParallel_cls::GetPartNum(n, 1000000, 8),
                              [prev](int, long long ini, long long fin) { std::fill(prev + ini, prev + fin, -1); });
    return true;
}

void ParticleSnap_cls::ResetNextRecord()
{
    std::lock_guard<std::mutex> lock(mTableMutex);
    mnNextOwn = mnNextTo = 0;
}

void ParticleSnap_cls::ResetPrevRecord()
{
    std::lock_guard<std::mutex> lock(mTableMutex);
    mnPrevOwn = mnPrevFrom = 0;
    mbPrevUntouched = false;
}

bool ParticleSnap_cls::IsNextIndexFor(const ParticleSnap_cls* next) const
{
    if (!next || !mpNextIndex) return false;
    const unsigned long long to = next->GetStamp();
    std::lock_guard<std::mutex> lock(mTableMutex);
    // The record is valid only for this snapshot's current stamp and the neighbour's current
    // stamp. Re-reading either one makes a new stamp and invalidates it, and a zero record means
    // it was never set.
    return mnNextOwn != 0 && mnNextOwn == mnStamp.load() && mnNextTo == to;
}

void ParticleSnap_cls::SetNextIndexFor(unsigned long long own, unsigned long long next)
{
    std::lock_guard<std::mutex> lock(mTableMutex);
    mnNextOwn = own;
    mnNextTo = next;
}

bool ParticleSnap_cls::HasNextIndex() const
{
    std::lock_guard<std::mutex> lock(mTableMutex);
    return mpNextIndex && mnNextOwn != 0 && mnNextOwn == mnStamp.load();
}

const int* ParticleSnap_cls::GetPrevIndexFrom(const ParticleSnap_cls* before) const
{
    // A snapshot is never matched against itself.
    if (!before || before == this || !mpPrevIndex) return nullptr;
    const unsigned long long from = before->GetStamp();
    std::lock_guard<std::mutex> lock(mTableMutex);
    return mnPrevFrom != 0 && mnPrevFrom == from && mnPrevOwn == mnStamp.load() ? mpPrevIndex : nullptr;
}

void ParticleSnap_cls::SetPrevIndexFrom(unsigned long long own, unsigned long long before)
{
    std::lock_guard<std::mutex> lock(mTableMutex);
    mnPrevOwn = own;
    mnPrevFrom = before;
}

void ParticleSnap_cls::SetStrFile(wxString path)
{
    mstrFile = path;
    if (wxFileName::FileExists(path)) return;
    // A missing file falls back to its gz counterpart: "a.dat" tries "a.dat.gz", and "a.dat.gz"
    // tries "a.dat". When neither exists, the given path is kept.
    wxString candidate = wxFileName(path).GetExt() == "gz" ? path.Left(path.length() - 3) : path + ".gz";
    if (wxFileName::FileExists(candidate)) mstrFile = candidate;
}

long long ParticleSnap_cls::GetFileStamp() const
{
    struct stat st;
    if (stat(mstrFile.fn_str(), &st) != 0) return -1;
    // This combines the file size and the modification time in seconds and nanoseconds, and
    // returns -1 when stat fails. ReadHeader compares it to see whether the file changed.
    return (long long)st.st_size * 1000003LL + (long long)st.st_mtim.tv_sec * 1000000007LL + st.st_mtim.tv_nsec;
}

void ParticleSnap_cls::SetReadFailed(const wxString& why)
{
    wxLogMessage("%s\n", mstrFile + ": " + why);
    MarkReadFailed(mstrFile, why, "Particle");
}

void ParticleSnap_cls::SetColumnNote(const wxString& note)
{
    mstrColumnNote = note;
    if (ParticleSequence_cls* seq = static_cast<ParticleSequence_cls*>(mpSequence)) seq->SayColumnNote(mstrFile, note);
}

void ParticleSnap_cls::ReadHeaderBinary(ParticleFormatClone_cls* format, long long& count, double& time)
{
    wxString why;
    ParticleHeaderRead_cls::ReadHeaderBinary(format, mstrFile, count, time, &why);
    // A count below -1 means the read failed; -1 means the header holds no count.
    if (count < -1) SetReadFailed(why);
}

void ParticleSnap_cls::ReadHeaderAscii(ParticleFormatClone_cls* format, long long& count, double& time)
{
    wxString why;
    ParticleHeaderRead_cls::ReadHeaderAscii(format, mstrFile, count, time, &why);
    if (count < -1) SetReadFailed(why);
}

void ParticleSnap_cls::ReadHeaderBinarySTREAM(ParticleFormatClone_cls* format, std::istream& stream, long long& count,
                                              double& time)
{
    ParticleHeaderRead_cls::ReadHeaderBinarySTREAM(format, stream, count, time);
}

void ParticleSnap_cls::ReadHeaderAsciiSTREAM(ParticleFormatClone_cls* format, std::istream& stream, long long& count,
                                             double& time)
{
    ParticleHeaderRead_cls::ReadHeaderAsciiSTREAM(format, stream, count, time);
}

bool ParticleSnap_cls::ReadHeader(ParticleFormatClone_cls* format, bool allocate)
{
    const long long stamp = GetFileStamp();
    // The header of this same file was read before.
    if (mstrFileHeader == mstrFile) {
        // A header whose arrays wait for room is not read again while the file stays.
        if (mbAllocPending && stamp == mnFileStamp) {
            if (allocate) AllocatePending();
            return true;
        }
        // A failed file is tried again once it has changed (a simulation still writing it).
        if (!mbAllocPending && (!IsReadFailed() || stamp == mnFileStamp)) return false;
        WaitReadingThread(3);
        mstrFileData.clear();
    }
    // The reader is waited for before the state it uses is reset.
    mbAllocPending = false;
    WaitReadingThread(3);
    ClearReadFailed();
    mstrColumnNote.clear();
    mnFileStamp = stamp;

    const long long type = format->GetIntSetting("DataType=", 1);
    // Without a time in the header, the data index serves as the time.
    double time = (double)mIndex;
    long long count = -1;
    if (type == 1) ReadHeaderBinary(format, count, time);
    else ReadHeaderAscii(format, count, time);
    mstrFileHeader = mstrFile;
    // On failure, the arrays are freed and zero particles are shown.
    if (count < -1) {
        // No count can be had: nothing is allocated and nothing is shown.
        mbHeaderValid = false;
        Clear();
        mnParticle = 0;
        mnParticleTrue = 0;
        return false;
    }
    mdTime = time;

    const long long trueCount = count;
    const long long limit = GetParticleLimit();
    // For example, a header of 30,000,000 with a 20,000,000 limit allocates 20,000,000 and keeps
    // 30,000,000 as the true count.
    if (count > limit) {
        count = limit;
        mbTrimmed = true;
    }
    // A header without a count becomes invalid and gets 32768 particles. ReadData then fills them
    // with default data.
    mbHeaderValid = count != -1;
    if (count == -1) count = GnDefaultParticle;

    bool f[9];
    // The nine flags come in the order given by the format's GetInfo comment.
    if (type == 1) format->GetInfoBinary(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]);
    else format->GetInfoAscii(&f[0], &f[1], &f[2], &f[3], &f[4], &f[5], &f[6], &f[7], &f[8]);
    mbHasVXVYVZ = f[0];
    mbHasType = f[1];
    mbHasSize = f[2];
    mbHasID = f[3];
    mbHasIDLongLong = f[4];
    mbByID = f[5];
    mbHasValue[0] = f[6];
    mbHasValue[1] = f[7];
    mbHasValue[2] = f[8];
    mnPendingCount = count;
    // Without a true count, the true count equals the allocated count.
    mnPendingTrue = trueCount == -1 ? count : trueCount;
    mbAllocPending = true;
    if (allocate) AllocatePending();
    return true;
}

bool ParticleSnap_cls::ReadData(ParticleFormatClone_cls* format, bool async)
{
    // Without arrays, nothing can be read.
    if (!mbAllocated) return false;
    // A finished read of this same file is not started again.
    if (mbReadDone.load(std::memory_order_acquire) && mstrFileData == mstrFile) return false;
    if (!mbHeaderValid) {
        DefaultData();
        return false;
    }
    if (!async) SetStatusTextOfFrameMain(wxFileName(mstrFile).GetFullName() + " Reading");
    // The arrays are kept when the count and fields stay: every partner table made from
    // their old data goes stale, here and in the neighbours, before the body is written.
    mnStamp = NewStamp();
    mbIDRising = false;
    SetReadStarted(true);
    wxLogMessage("%s", mstrFile + wxString::Format(":: Read Start :: index = %d\n", mIndex));

    ParticleReadBase_cls* reader;
    // DataType 1 means binary; any other value is read as text.
    if (format->GetIntSetting("DataType=", 1) == 1) {
        reader = new ThreadParticleBinaryRead;
        // The binary body overwrites its arrays whole; the reader fills the rest after it.
        reader->mbFillInitial = TakeInitialPending();
    } else {
        // A text body may leave values out: they take their initial values first, on the
        // reader's thread (a read ahead would otherwise fault in the arrays' pages here).
        reader = new ThreadParticleAsciiRead;
        reader->mbFillInitialFirst = TakeInitialPending();
    }
    reader->SetParameters(&mbReadDone, this, format);
    // The file is recorded before the read starts, so a second call for it returns false once the
    // done flag is set.
    mstrFileData = mstrFile;
    reader->StartOrRunHere(mpSequence, &mbReadDone, async);
    return true;
}

bool ParticleSnap_cls::PrefetchData(ParticleFormatClone_cls* format)
{
    if (!ReadHeader(format)) return false;
    return ReadData(format, true);
}

bool ParticleSnap_cls::DefaultData()
{
    // Default data is filled only once, until another read replaces it.
    if (mstrFileData == GstrDefaultData) return false;
    mnStamp = NewStamp();
    mbIDRising = false;
    FillPendingInitialValues();
    const long long n = mnParticle;
    // std::rand scaled by 2^-31 lies in [0, 1) where RAND_MAX is 2^31 − 1. That gives positions
    // and velocities in [-1, 1), types 0 to 3, sizes in [1, 4) and values in [0, 1).
    const float scale = 1.0f / 2147483648.0f;
    auto u = [scale]() { return (float)std::rand() * scale; };
    // mpXYZ exists here, because ReadData only calls this after checking mbAllocated.
    for (long long i = 0; i < 3 * n; i++) mpXYZ[i] = 2.0f * u() - 1.0f;
    if (mbHasVXVYVZ && mpVXVYVZ)
        for (long long i = 0; i < 3 * n; i++) mpVXVYVZ[i] = 2.0f * u() - 1.0f;
    if (mbHasType && mpType)
        for (long long i = 0; i < n; i++) mpType[i] = (unsigned char)(int)(4.0f * u());
    if (mbHasSize && mpSize)
        for (long long i = 0; i < n; i++) mpSize[i] = 3.0f * u() + 1.0f;
    for (float* v : mpValue)
        if (v)
            for (long long i = 0; i < n; i++) v[i] = u();
    mstrFileData = GstrDefaultData;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Export and information

namespace {

// One field of the export, in the fixed order of the file.
struct ExportField {
    const char* name;      // in the record line of the layout text
    const char* array;     // in the array lines
    const char* element;
    const char* shape;     // "[3]" for triples
    const void* data;
    int bytes;             // per particle
};

}  // namespace

static std::vector<ExportField> ExportFields(const ParticleSnap_cls& s)
{
    std::vector<ExportField> f;
    // Fields are exported in a fixed order: positions, velocities, 32-bit ID, 64-bit ID, type,
    // size, then the values, each only when its array exists. Type counts 4 bytes because it is
    // written as an int.
    if (s.mpXYZ) f.push_back({"x y z ", "xyz", "float", "[3]", s.mpXYZ, 12});
    if (s.mpVXVYVZ) f.push_back({"vx vy vz ", "vxvyvz", "float", "[3]", s.mpVXVYVZ, 12});
    if (s.mpID) f.push_back({"ID(int) ", "ID", "int", "", s.mpID, 4});
    if (s.mpIDLongLong) f.push_back({"ID(long long) ", "ID(long long)", "long long", "", s.mpIDLongLong, 8});
    if (s.mpType) f.push_back({"type(int) ", "type", "int", "", s.mpType, 4});
    if (s.mpSize) f.push_back({"size ", "size", "float", "", s.mpSize, 4});
    static const char* const values[3] = {"value0", "value1", "value2"};
    static const char* const valueNames[3] = {"value0 ", "value1 ", "value2 "};
    for (int k = 0; k < 3; k++)
        if (s.mpValue[k]) f.push_back({valueNames[k], values[k], "float", "", s.mpValue[k], 4});
    return f;
}

wxString ParticleSnap_cls::GetStrExportFormat(int layout)
{
    const std::vector<ExportField> fields = ExportFields(*this);
    wxString text;
    // Layout 0 describes one record per particle, for example "x y z size " twice, then "...".
    // Layout 1 lists one array per field, such as "xyz : float[1000][3]". Any other layout gives
    // an empty text.
    if (layout == 0) {
        wxString line;
        for (const ExportField& f : fields) line += f.name;
        line += "\n";
        text = line + line + "...\n";
    } else if (layout == 1) {
        const int n = mnParticle;
        for (const ExportField& f : fields) text += wxString::Format("%s : %s[%d]%s\n", f.array, f.element, n, f.shape);
    }
    return text;
}

bool ParticleSnap_cls::ExportSnap(wxString path, int layout, wxString* reason)
{
    // The reader is waited for so the arrays do not change during the export.
    WaitReadingThread(3);
    // Written beside the target and put in its place when whole, so that a crash leaves the
    // old file.
    wxString why;
    const bool written = SaveFile_cls::ReplaceStream(path, [&](FILE* file) {
        const long long n = mnParticle;
        const std::vector<ExportField> fields = ExportFields(*this);
        bool ok = true;
        // Types are stored as bytes and written as 32-bit integers.
        auto typeAt = [this](long long i) { return (int)mpType[i]; };
        if (layout == 1) {
            for (const ExportField& f : fields) {
                if (!ok) break;  // a failed write (a full disk) stops the export there
                if (f.data == mpType) {
                    // The whole type array is widened into a temporary of n ints before it is
                    // written.
                    std::vector<int> wide((size_t)n);
                    for (long long i = 0; i < n; i++) wide[(size_t)i] = typeAt(i);
                    ok = std::fwrite(wide.data(), 4, (size_t)n, file) == (size_t)n;
                } else {
                    ok = std::fwrite(f.data, (size_t)f.bytes, (size_t)n, file) == (size_t)n;
                }
            }
        } else if (layout == 0) {
            // The record width is the sum of the field bytes. For example, xyz, type and size give
            // 12 + 4 + 4 = 20 bytes, so the 65536-record buffer holds 1,310,720 bytes.
            size_t record = 0;
            for (const ExportField& f : fields) record += (size_t)f.bytes;
            const long long chunk = 65536;
            std::vector<char> buf(record * (size_t)chunk);
            for (long long s = 0; ok && s < n; s += chunk) {
                const long long m = std::min(chunk, n - s);
                char* out = buf.data();
                for (long long i = s; i < s + m; i++)
                    for (const ExportField& f : fields) {
                        if (f.data == mpType) {
                            const int t = typeAt(i);
                            std::memcpy(out, &t, 4);
                        } else {
                            std::memcpy(out, (const char*)f.data + i * f.bytes, (size_t)f.bytes);
                        }
                        out += f.bytes;
                    }
                // Each chunk of records is written in a single call.
                ok = std::fwrite(buf.data(), 1, (size_t)(out - buf.data()), file) == (size_t)(out - buf.data());
            }
        }
        return ok;
    }, &why) == 1;
    // A caller that asks for the reason reports it; otherwise the failure is logged to the main
    // frame.
    if (!written && reason) *reason = why;
    else if (!written) PostLogToFrameMain(path + "::Export Failed: " + why + "\n");
    return written;
}

wxString ParticleSnap_cls::GetStrInfo(int index)
{
    wxString s;
    const int n = mnParticle;
    s << wxFileName(mstrFileHeader).GetFullName() << "\n";
    if (IsReadFailed()) s << mStrReadError << "\n";
    s << wxString::Format("PNum:%d(TrueNum%lld)\n", n, mnParticleTrue);
    s << wxString::Format("Time:%g\n", mdTime);
    s << wxString::Format("particle:%d\n", index);
    // An index outside the particles, or a snapshot without positions, prints "Out of range" in
    // place of values.
    if (index >= 0 && index < n && mpXYZ) {
        const long long i = index;
        s << wxString::Format("XYZ:%f, %f, %f\n", mpXYZ[3 * i], mpXYZ[3 * i + 1], mpXYZ[3 * i + 2]);
        if (mpVXVYVZ)
            s << wxString::Format("VXVYVZ:%f, %f, %f\n", mpVXVYVZ[3 * i], mpVXVYVZ[3 * i + 1], mpVXVYVZ[3 * i + 2]);
        if (mpID) s << wxString::Format("ID:%d\n", mpID[i]);
        if (mpIDLongLong) s << wxString::Format("IDLongLong:%lld\n", mpIDLongLong[i]);
        if (mpType) s << wxString::Format("Type:%d\n", (int)mpType[i]);
        if (mpSize) s << wxString::Format("Size:%f\n", mpSize[i]);
        {
            // A preparation on another thread may make or free the tables meanwhile.
            std::lock_guard<std::mutex> tables(mIndexAllocMutex);
            if (mpNextIndex) s << wxString::Format("Next:%d\n", mpNextIndex[i]);
            if (mpPrevIndex) s << wxString::Format("Prev:%d\n", mpPrevIndex[i]);
        }
        for (int k = 0; k < 3; k++)
            if (mpValue[k]) s << wxString::Format("Value[%d]:%f\n", k, mpValue[k][i]);
    } else {
        s << "Out of range\n";
    }
    wxString warnings;
    if (mbTrimmed) warnings << _("Particle number is trimmed by limitter. Check Preference.") << "\n";
    if (mbDuplicatedID) warnings << _("Duplicated IDs are detected.") << "\n";
    if (mbIDUnsorted) warnings << _("Data is not sorted by ID.") << "\n";
    if (!mstrColumnNote.empty()) warnings << mstrColumnNote << "\n";
    // The warning section appears only when there is something to warn about.
    if (!warnings.empty()) s << "---- Waring ----\n" << warnings;
    return s;
}
