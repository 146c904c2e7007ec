#include "SIMDATA/READTHREAD/clsParticleReadBase.h"

#include <wx/log.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include <wx/stopwatch.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsSortParallel.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleParallel.h"
#include "SIMDATA/clsParticleSnap.h"

ParticleReadBase_cls::ParticleReadBase_cls()
    : mpbDone(nullptr),
      mpSequence(nullptr),
      mnParticle(0),
      mnParticleTrue(0),
      mpSnap(nullptr),
      mpXYZ(nullptr),
      mpVXVYVZ(nullptr),
      mpType(nullptr),
      mpID(nullptr),
      mpIDLongLong(nullptr),
      mpSize(nullptr),
      mpValue0(nullptr),
      mpValue1(nullptr),
      mpValue2(nullptr),
      mpFormat(nullptr),
      mbFailed(false),
      mbIDUnsorted(false),
      mbDuplicatedID(false),
      mbUnsortedChecked(false)
{
}

ParticleReadBase_cls::~ParticleReadBase_cls()
{
    // Normally gone at the end of DummyEntry; a reader that never ran still owns it.
    delete mpFormat;
}

void ParticleReadBase_cls::Fail(const wxString& why)
{
    if (mbFailed) return;
    mbFailed = true;
    mstrError = why;
}

void ParticleReadBase_cls::CapParticles(long long present)
{
    if (present < 0) present = 0;
    if (present >= mnParticle) return;
    wxLogMessage("%s", wxString::Format("%s: the body holds %lld of %d particles; only those are used\n",
                                        mstrFile, present, mnParticle));
    mnParticle = (int)present;
}

void ParticleReadBase_cls::DummyEntry()
{
    ParticleFormatClone_cls* format = mpFormat;
    mpFormat = nullptr;
    const long long allocated = mnParticle;
    if (mbFillInitialFirst && mpSnap) mpSnap->FillInitialValues(allocated, 0);
    if (format) ReadBody(format);
    else Fail("no file layout");
    if (mbFillInitial && mpSnap) mpSnap->FillInitialValues(allocated, mbFailed ? 0 : GetWrittenArrays());
    if (!mbFailed && format) {
        const bool sort = format->GetIntSetting("PreSortByID=", 0) != 0;
        const bool dupli = format->GetIntSetting("RemoveDupli=", 0) != 0;
        if (sort || dupli) SortDataByID(sort, dupli);
        if (!sort) {
            mbIDUnsorted = CheckIDUnsorted();
            mbUnsortedChecked = true;
        }
        mbIDRising = !mbFailed && (mpID || mpIDLongLong) && ((sort && dupli) || (mbUnsortedChecked && !mbIDUnsorted));
    }
    delete format;
    Publish();
}

void ParticleReadBase_cls::SetBaseParam(std::atomic<bool>* done, ParticleSnap_cls* snap)
{
    mpbDone = done;
    mpSnap = snap;
    mpSequence = snap->mpSequence;
    mnParticle = snap->mnParticle;
    mnParticleTrue = snap->mnParticleTrue;
    mpXYZ = snap->mpXYZ;
    mpVXVYVZ = snap->mpVXVYVZ;
    mpType = snap->mpType;
    mpID = snap->mpID;
    mpIDLongLong = snap->mpIDLongLong;
    mpSize = snap->mpSize;
    mpValue0 = snap->mpValue[0];
    mpValue1 = snap->mpValue[1];
    mpValue2 = snap->mpValue[2];
}

void ParticleReadBase_cls::SetParameters(std::atomic<bool>* done, ParticleSnap_cls* snap,
                                         ParticleFormatClone_cls* format)
{
    SetBaseParam(done, snap);
    mstrFile = snap->mstrFile.Clone();
    mpFormat = format;
}

wxThread::ExitCode ParticleReadBase_cls::Entry()
{
    wxStopWatch watch;
    DummyEntry();
    wxLogMessage("%s", "ReadLog :: " + mstrFile + wxString::Format("::%ldms\n", (long)(watch.TimeInMicro().GetValue() / 1000)));
    // The snapshot and its sequence may be gone once the flag is seen: nothing of them after it.
    FinishBackground(mpSequence, mpbDone);
    return 0;
}

void ParticleReadBase_cls::Publish()
{
    if (!mpSnap) return;
    mpSnap->SetColumnNote(mstrColumnNote);
    if (mbFailed) {
        mpSnap->mnParticle.store(0, std::memory_order_relaxed);
        mpSnap->SetReadFailed(mstrError);
        return;
    }
    mpSnap->mnParticle.store(mnParticle, std::memory_order_relaxed);
    if (mbUnsortedChecked) mpSnap->mbIDUnsorted.store(mbIDUnsorted, std::memory_order_relaxed);
    mpSnap->mbIDRising.store(mbIDRising, std::memory_order_relaxed);
    if (mbDuplicatedID) mpSnap->mbDuplicatedID.store(true, std::memory_order_relaxed);
}

int ParticleReadBase_cls::SetTagForRemoveDupli(LongLongArrayAndIndex_cls* records, bool* tags)
{
    const long long n = mnParticle;
    if (n < 2) return 0;
    int count = 0;
    for (long long i = 1; i < n; i++) {
        if (records[i].mKey != records[i - 1].mKey) continue;
        if (tags[i]) {
            tags[i] = false;
            count++;
        }
        if (tags[i - 1]) {
            tags[i - 1] = false;
            count++;
        }
    }
    return count;
}

bool ParticleReadBase_cls::CheckIDUnsorted()
{
    const long long n = mnParticle;
    if (n <= 0) return false;
    if (mpIDLongLong) {
        for (long long i = 1; i < n; i++)
            if (mpIDLongLong[i] <= mpIDLongLong[i - 1]) return true;
    }
    if (mpID) {
        for (long long i = 1; i < n; i++)
            if (mpID[i] <= mpID[i - 1]) return true;
    }
    return false;
}

namespace {

// Parts of the ID ordering's passes: at least this many particles each.
const long long GnOrderPerPart = 250000;
// Radix digits at most this wide.
const int GnDigitBits = 12;

// A pass goes in chunks, a few per thread, taken in turn: a thread that the machine gives less
// time takes fewer, instead of holding up the pass with an equal share.
int ChunkNum(int nPart)
{
    return nPart == 1 ? 1 : 4 * nPart;
}

// Runs fn(chunk, ini, fin) for the ChunkNum(nPart) chunks of [0, n) on nPart threads.
void RunChunks(long long n, int nPart, const std::function<void(int, long long, long long)>& fn)
{
    const int nChunk = ChunkNum(nPart);
    std::atomic<int> next{0};
    ParticleParallel_cls::Run(nPart, nPart, [&](int, long long, long long) {
        for (int c; (c = next.fetch_add(1, std::memory_order_relaxed)) < nChunk;) {
            long long ini, fin;
            ParticleParallel_cls::GetRange(n, c, nChunk, ini, fin);
            fn(c, ini, fin);
        }
    });
}

// The smallest and largest key and whether the keys already rise (equal neighbours allowed).
template <class Key>
void ScanKeys(const Key* keys, long long n, int nPart, long long& lo, long long& hi, bool& ordered)
{
    const int nChunk = ChunkNum(nPart);
    std::vector<long long> los((size_t)nChunk), his((size_t)nChunk);
    std::vector<char> ords((size_t)nChunk);
    RunChunks(n, nPart, [&](int chunk, long long ini, long long fin) {
        if (ini >= fin) {
            los[(size_t)chunk] = LLONG_MAX;
            his[(size_t)chunk] = LLONG_MIN;
            ords[(size_t)chunk] = true;
            return;
        }
        long long a = (long long)keys[ini], b = a;
        bool o = true;
        for (long long i = ini + 1; i < fin; i++) {
            const long long k = (long long)keys[i];
            a = std::min(a, k);
            b = std::max(b, k);
            o &= (long long)keys[i - 1] <= k;
        }
        los[(size_t)chunk] = a;
        his[(size_t)chunk] = b;
        ords[(size_t)chunk] = o;
    });
    lo = los[0];
    hi = his[0];
    ordered = ords[0];
    for (int chunk = 1; chunk < nChunk; chunk++) {
        long long ini, fin;
        ParticleParallel_cls::GetRange(n, chunk, nChunk, ini, fin);
        lo = std::min(lo, los[(size_t)chunk]);
        hi = std::max(hi, his[(size_t)chunk]);
        ordered = ordered && ords[(size_t)chunk] && (ini == 0 || ini >= n || (long long)keys[ini - 1] <= (long long)keys[ini]);
    }
}

// Writes of one radix pass from one chunk, gathered a cache line per bucket before they go to
// memory: with dense IDs a pass's buckets start a power of two apart, so that entries written
// straight to them all fall in the same few cache sets and keep evicting one another. Only
// whole lines and the chunk's own entries of its first and last line in each bucket are written.
template <class T>
class LineWriter_cls {
public:
    static const size_t L = 64 / sizeof(T);

    LineWriter_cls(T* dst, uint32_t* off, size_t buckets) : mpDst(dst), mpOff(off), mnBuckets(buckets)
    {
        mpLines = static_cast<T*>(std::aligned_alloc(64, buckets * 64));
        mBegin.assign(off, off + buckets);
    }
    ~LineWriter_cls() { std::free(mpLines); }
    bool IsOK() const { return mpLines != nullptr; }

    void Put(size_t d, T v)
    {
        const uint32_t p = mpOff[d]++;
        const size_t slot = p & (L - 1);
        T* line = mpLines + d * L;
        line[slot] = v;
        if (slot != L - 1) return;
        // A whole line in one copy of known size.
        if (p + 1 - L >= mBegin[d]) std::memcpy(mpDst + (p + 1 - L), line, 64);
        else Write(d, p + 1);
    }
    // The entries of every chunk-filled line.
    void Finish()
    {
        for (size_t d = 0; d < mnBuckets; d++)
            if (mpOff[d] > mBegin[d] && (mpOff[d] & (L - 1)) != 0) Write(d, mpOff[d]);
    }

private:
    // Entries from the start of the line holding end - 1 (or from the chunk's first) to end.
    void Write(size_t d, uint32_t end)
    {
        const uint32_t lineStart = (end - 1) & ~(uint32_t)(L - 1);
        const uint32_t from = std::max(lineStart, mBegin[d]);
        std::memcpy(mpDst + from, mpLines + d * L + (from - lineStart), (size_t)(end - from) * sizeof(T));
    }

    T* mpDst;
    uint32_t* mpOff;
    size_t mnBuckets;
    T* mpLines;
    std::vector<uint32_t> mBegin;
};

// The stable order of keys spanning less than 2^32 from lo, by least-significant-digit radix
// passes over records of (key - lo) << 32 | index: perm[k] becomes the index of the k-th
// record, equal keys in index order. Each pass counts its digits per chunk, then every chunk
// writes its records to the places its counts give, so the passes run on all threads and stay
// stable. The last pass writes only the indices. perm lies in the first half of a, which the
// last pass does not read; b lies a whole number of cache lines after a. False when there is no
// room.
template <class Key>
bool RadixOrder(const Key* keys, long long n, int nPart, long long lo, int bits, uint64_t* a, uint64_t* b,
                uint32_t* perm)
{
    const int passes = std::max(1, (bits + GnDigitBits - 1) / GnDigitBits);
    const int width = (bits + passes - 1) / passes;
    const size_t buckets = (size_t)1 << width;
    const uint64_t mask = buckets - 1;
    const uint64_t base = (uint64_t)lo;
    const int nChunk = ChunkNum(nPart);
    std::vector<uint32_t> count((size_t)nChunk * buckets);
    std::atomic<bool> noRoom{false};
    const uint64_t* in = nullptr;
    for (int pass = 0; pass < passes; pass++) {
        // The pass before the last writes to b, so that the last reads b and writes over a.
        uint64_t* out = pass == passes - 1 ? nullptr : ((passes - pass) % 2 == 0 ? b : a);
        const int shift = 32 + pass * width;
        RunChunks(n, nPart, [&](int chunk, long long ini, long long fin) {
            uint32_t* c = &count[(size_t)chunk * buckets];
            std::fill(c, c + buckets, 0u);
            if (!in)
                for (long long i = ini; i < fin; i++) c[((uint64_t)(long long)keys[i] - base) & mask]++;
            else
                for (long long i = ini; i < fin; i++) c[(in[i] >> shift) & mask]++;
        });
        uint32_t sum = 0;
        for (size_t d = 0; d < buckets; d++)
            for (int chunk = 0; chunk < nChunk; chunk++) {
                uint32_t& c = count[(size_t)chunk * buckets + d];
                const uint32_t here = c;
                c = sum;
                sum += here;
            }
        RunChunks(n, nPart, [&](int chunk, long long ini, long long fin) {
            uint32_t* off = &count[(size_t)chunk * buckets];
            if (out) {
                LineWriter_cls<uint64_t> w(out, off, buckets);
                if (!w.IsOK()) {
                    noRoom = true;
                    return;
                }
                if (!in) {
                    for (long long i = ini; i < fin; i++) {
                        const uint64_t k = (uint64_t)(long long)keys[i] - base;
                        w.Put(k & mask, k << 32 | (uint64_t)i);
                    }
                } else {
                    for (long long i = ini; i < fin; i++) {
                        const uint64_t r = in[i];
                        w.Put((r >> shift) & mask, r);
                    }
                }
                w.Finish();
            } else {
                LineWriter_cls<uint32_t> w(perm, off, buckets);
                if (!w.IsOK()) {
                    noRoom = true;
                    return;
                }
                if (!in) {
                    for (long long i = ini; i < fin; i++) w.Put(((uint64_t)(long long)keys[i] - base) & mask, (uint32_t)i);
                } else {
                    for (long long i = ini; i < fin; i++) {
                        const uint64_t r = in[i];
                        w.Put((r >> shift) & mask, (uint32_t)r);
                    }
                }
                w.Finish();
            }
        });
        if (noRoom) return false;
        in = out;
    }
    return true;
}

// One per-particle array in the reordering: its values, its width and its place in a packed
// record of the batch it goes in.
struct GatherArray {
    char* data;
    size_t bytes;  // per particle
    size_t at = 0;
};

// Arrays of one batch travel together in packed records, so that the gather fetches one
// scattered record per particle instead of one entry of each array. Records this wide at most.
const size_t GnPackedBytes = 24;
// Particles a thread packs or unpacks array by array while their records stay in its cache.
const long long GnPackBlock = 2048;

template <size_t B>
void PackColumn(char* packed, size_t stride, const char* src, long long ini, long long fin)
{
    for (long long k = ini; k < fin; k++) std::memcpy(packed + (size_t)k * stride, src + k * B, B);
}

template <size_t B>
void UnpackColumn(char* dst, const char* packed, size_t stride, const uint32_t* perm, long long ini, long long fin)
{
    for (long long k = ini; k < fin; k++) std::memcpy(dst + k * B, packed + (size_t)perm[k] * stride, B);
}

// The first column of a block fetches each scattered record, asking for the ones ahead early.
template <size_t B>
void UnpackColumnFirst(char* dst, const char* packed, size_t stride, const uint32_t* perm, long long ini, long long fin,
                       long long end)
{
    const long long ahead = 16;
    for (long long k = ini; k < fin; k++) {
        if (k + ahead < end) __builtin_prefetch(packed + (size_t)perm[k + ahead] * stride);
        std::memcpy(dst + k * B, packed + (size_t)perm[k] * stride, B);
    }
}

void PackBatch(const std::vector<GatherArray>& batch, char* packed, size_t stride, long long ini, long long fin)
{
    for (long long b0 = ini; b0 < fin; b0 += GnPackBlock) {
        const long long b1 = std::min(fin, b0 + GnPackBlock);
        for (const GatherArray& g : batch) {
            char* p = packed + g.at;
            switch (g.bytes) {
            case 1: PackColumn<1>(p, stride, g.data, b0, b1); break;
            case 4: PackColumn<4>(p, stride, g.data, b0, b1); break;
            case 8: PackColumn<8>(p, stride, g.data, b0, b1); break;
            default: PackColumn<12>(p, stride, g.data, b0, b1); break;
            }
        }
    }
}

void UnpackBatch(const std::vector<GatherArray>& batch, const char* packed, size_t stride, const uint32_t* perm,
                 long long ini, long long fin)
{
    for (long long b0 = ini; b0 < fin; b0 += GnPackBlock) {
        const long long b1 = std::min(fin, b0 + GnPackBlock);
        bool first = true;
        for (const GatherArray& g : batch) {
            const char* p = packed + g.at;
            if (first) {
                switch (g.bytes) {
                case 1: UnpackColumnFirst<1>(g.data, p, stride, perm, b0, b1, fin); break;
                case 4: UnpackColumnFirst<4>(g.data, p, stride, perm, b0, b1, fin); break;
                case 8: UnpackColumnFirst<8>(g.data, p, stride, perm, b0, b1, fin); break;
                default: UnpackColumnFirst<12>(g.data, p, stride, perm, b0, b1, fin); break;
                }
                first = false;
                continue;
            }
            switch (g.bytes) {
            case 1: UnpackColumn<1>(g.data, p, stride, perm, b0, b1); break;
            case 4: UnpackColumn<4>(g.data, p, stride, perm, b0, b1); break;
            case 8: UnpackColumn<8>(g.data, p, stride, perm, b0, b1); break;
            default: UnpackColumn<12>(g.data, p, stride, perm, b0, b1); break;
            }
        }
    }
}

}  // namespace

void ParticleReadBase_cls::SortDataByID(bool sort, bool removeDupli)
{
    if (!mpID && !mpIDLongLong) return;
    const long long n = mnParticle;
    if (n <= 0) return;
    const int nPart = ParticleParallel_cls::GetPartNum(n, GnOrderPerPart, 8);
    // With both kinds present the 32-bit IDs are the key.
    long long lo, hi;
    bool ordered;
    if (mpID) ScanKeys(mpID, n, nPart, lo, hi, ordered);
    else ScanKeys(mpIDLongLong, n, nPart, lo, hi, ordered);
    auto keyAt = [&](long long i) { return mpID ? (long long)mpID[i] : mpIDLongLong[i]; };
    // Files written in ID order (the usual case) need no sort at all.
    const bool sorting = sort && !ordered;
    if (!sorting && !removeDupli) return;

    // The arrays in batches whose packed records are at most GnPackedBytes wide.
    const GatherArray arrays[] = {
        {(char*)mpXYZ, 12}, {(char*)mpVXVYVZ, 12}, {(char*)mpType, 1},   {(char*)mpID, 4},     {(char*)mpIDLongLong, 8},
        {(char*)mpSize, 4}, {(char*)mpValue0, 4},  {(char*)mpValue1, 4}, {(char*)mpValue2, 4},
    };
    std::vector<std::vector<GatherArray>> batches(1);
    std::vector<size_t> strides(1, 0);
    for (GatherArray g : arrays) {
        if (!g.data) continue;
        if (strides.back() + g.bytes > GnPackedBytes) {
            batches.emplace_back();
            strides.push_back(0);
        }
        g.at = strides.back();
        batches.back().push_back(g);
        strides.back() += g.bytes;
    }

    // One block holds the order (its first n indices) and the packed records after it; first it
    // holds the sort's two buffers of 8-byte records.
    const size_t permBytes = (size_t)n * sizeof(uint32_t);
    const size_t copyBytes = (size_t)n * std::max(*std::max_element(strides.begin(), strides.end()), (size_t)12);
    ParticleParallel_cls::Scratch block = ParticleParallel_cls::NewScratch(permBytes + copyBytes + 64);
    if (!block) {
        Fail("not enough memory to order the particles by ID");
        return;
    }
    uint32_t* perm = (uint32_t*)block.get();
    char* copy = block.get() + permBytes;
    const uint64_t span = (uint64_t)hi - (uint64_t)lo;
    if (!sorting) {
        RunChunks(n, nPart, [&](int, long long ini, long long fin) {
            for (long long i = ini; i < fin; i++) perm[i] = (uint32_t)i;
        });
    } else if (span >> 32 == 0) {
        int bits = 0;
        while (bits < 32 && (span >> bits) != 0) bits++;
        uint64_t* a = (uint64_t*)block.get();
        uint64_t* b = a + (n + 7) / 8 * 8;
        if (!(mpID ? RadixOrder(mpID, n, nPart, lo, bits, a, b, perm)
                   : RadixOrder(mpIDLongLong, n, nPart, lo, bits, a, b, perm))) {
            Fail("not enough memory to order the particles by ID");
            return;
        }
    } else {
        // 64-bit IDs spread wider than 32 bits: records of the whole key through the parallel sort.
        ParticleParallel_cls::Scratch records = ParticleParallel_cls::NewScratch(sizeof(LongLongArrayAndIndex_cls) * (size_t)n);
        if (!records) {
            Fail("not enough memory to order the particles by ID");
            return;
        }
        LongLongArrayAndIndex_cls* rec = (LongLongArrayAndIndex_cls*)records.get();
        RunChunks(n, nPart, [&](int, long long ini, long long fin) {
            for (long long i = ini; i < fin; i++) {
                rec[i].mIndex = i;
                rec[i].mKey = mpIDLongLong[i];
            }
        });
        SortParallel_cls().SortParallel(rec, (int)n);
        RunChunks(n, nPart, [&](int, long long ini, long long fin) {
            for (long long k = ini; k < fin; k++) perm[k] = (uint32_t)rec[k].mIndex;
        });
    }

    long long kept = n;
    long long removed = 0;
    if (removeDupli) {
        ParticleParallel_cls::Scratch records = ParticleParallel_cls::NewScratch(sizeof(LongLongArrayAndIndex_cls) * (size_t)n);
        std::unique_ptr<bool[]> tags(new (std::nothrow) bool[(size_t)n]);
        if (!records || !tags) {
            Fail("not enough memory to order the particles by ID");
            return;
        }
        LongLongArrayAndIndex_cls* rec = (LongLongArrayAndIndex_cls*)records.get();
        for (long long k = 0; k < n; k++) {
            rec[k].mIndex = perm[k];
            rec[k].mKey = keyAt(perm[k]);
        }
        std::fill(tags.get(), tags.get() + n, true);
        removed = SetTagForRemoveDupli(rec, tags.get());
        kept = 0;
        for (long long k = 0; k < n; k++)
            if (tags[k]) perm[kept++] = perm[k];
    }

    // Nothing moves when the records kept their order and none was dropped.
    bool identity = removed == 0;
    for (long long k = 0; identity && k < kept; k++) identity = perm[k] == (uint32_t)k;
    // Each batch is packed into the block after the order, then entry k of each of its arrays
    // takes the record of the k-th kept particle.
    if (!identity) {
        for (size_t j = 0; j < batches.size(); j++) {
            const std::vector<GatherArray>& batch = batches[j];
            const size_t stride = strides[j];
            RunChunks(n, nPart, [&](int, long long ini, long long fin) { PackBatch(batch, copy, stride, ini, fin); });
            RunChunks(kept, nPart, [&](int, long long ini, long long fin) { UnpackBatch(batch, copy, stride, perm, ini, fin); });
        }
    }
    if (removed > 0) {
        wxLogMessage("Detect duplicated ID: num= %d\n", (int)removed);
        mbDuplicatedID = true;
        mnParticle = (int)(n - removed);
    }
}
