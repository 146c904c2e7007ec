/*
 * Reads the binary body of a particle file into a snapshot's arrays once the header has been read.
 * ReadBody builds the record layout (each field's code and byte offset) from the format copy. It
 * then takes the whole file into memory if it is gzip-compressed, or reads it with positioned
 * reads from an open descriptor otherwise. Horizontal bodies go through DecodeRecords, which
 * scatters each record's fields to the arrays for a range of particles, so threads owning disjoint
 * ranges share one descriptor and write different elements. Vertical bodies are read one field
 * array at a time, and a null destination array makes its field skipped.
 */
#include "SIMDATA/READTHREAD/clsThreadParticleBinaryRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "CORE/clsUseGZ.h"
#include "SIMDATA/READTHREAD/clsParticleHeaderRead.h"
#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleParallel.h"
#include "SIMDATA/clsParticleSnap.h"

// Large horizontal bodies are split among threads by GetPartNum from this figure; as a public
// static it can be set before a read starts.
long long ThreadParticleBinaryRead::msnPartParticle = 250000;
// Bytes of records read and decoded at a time. A small block stays in the processor's cache
// between the kernel's copy and the decode, and comes from memory the heap hands out again:
// buffers of whole 200,000-particle chunks were fresh pages on every read, whose faults cost
// more than the copy itself, and a thread started to read each chunk ahead cost more than it
// overlapped.
static const long long GnBlockByte = 64 << 10;

// ---------------------------------------------------------------------------------------------
// ThreadParticleBinaryRead

long long ThreadParticleBinaryRead::ReadAt(int fd, long long offset, char* buffer, long long bytes)
{
    long long total = 0;
    // pread may return fewer bytes than asked, so the loop asks again from where it stopped; a
    // call cut off by a signal (EINTR) is simply retried.
    while (total < bytes) {
        ssize_t got = pread(fd, buffer + total, (size_t)(bytes - total), (off_t)(offset + total));
        if (got < 0) {
            if (errno == EINTR) continue;
            // The error comes back negated so a caller can tell it from a byte count; -EIO is used
            // when errno holds no positive value.
            return errno > 0 ? -(long long)errno : -EIO;
        }
        // Zero bytes means end of file: the short total is returned and the caller compares it
        // with what it asked for.
        if (got == 0) break;
        total += got;
    }
    return total;
}

namespace {

// GnBlockByte bytes that the calling thread keeps between reads (null when there is no room):
// the heap gives a small freed top back to the system at once, so a new block on every read
// was new pages, faulted in again.
char* KeptBlock()
{
    // Being thread_local, each reader thread has its own block, so parallel parts never share a
    // buffer; with nothrow a failed allocation leaves it null, and the next call tries again.
    thread_local std::unique_ptr<char[]> GKept;
    if (!GKept) GKept.reset(new (std::nothrow) char[(size_t)GnBlockByte]);
    return GKept.get();
}

// Low byte of each 32-bit type value.
void CopyTypes(unsigned char* dst, const char* src, long long n)
{
    for (long long i = 0; i < n; i++) {
        int v;
        // memcpy avoids an unaligned int read from the byte stream; the cast then keeps the value
        // modulo 256, e.g. 258 becomes 2.
        std::memcpy(&v, src + 4 * i, 4);
        dst[i] = (unsigned char)v;
    }
}

}  // namespace

ThreadParticleBinaryRead::ThreadParticleBinaryRead() : mnRecord(0), mnHeader(0), mbVertical(false) {}

void ThreadParticleBinaryRead::DecodeRecords(const char* src, long long first, long long n)
{
    // Field f of record i sits at src + mVOffset[f] + i * R; e.g. with R = 20 and offset 12,
    // record 3's field starts at byte 72.
    const long long R = mnRecord;
    // Field by field: each loop copies one field of every record, a tight strided copy.
    for (size_t f = 0; f < mVCode.size(); f++) {
        const char* s = src + mVOffset[f];
        switch (mVCode[f]) {
        case PFB_XYZ:
        case PFB_VXVYVZ: {
            float* dst = (mVCode[f] == PFB_XYZ ? mpXYZ : mpVXVYVZ);
            // A null array is one the snapshot does not keep, and the field is passed over.
            if (!dst) break;
            // Positions hold three floats per particle, so particle first starts at float 3 *
            // first.
            dst += 3 * first;
            for (long long i = 0; i < n; i++) std::memcpy(dst + 3 * i, s + i * R, 12);
            break;
        }
        case PFB_TYPE: {
            if (!mpType) break;
            unsigned char* dst = mpType + first;
            for (long long i = 0; i < n; i++) {
                int v;
                std::memcpy(&v, s + i * R, 4);
                dst[i] = (unsigned char)v;
            }
            break;
        }
        case PFB_SIZE:
        case PFB_VALUE0:
        case PFB_VALUE1:
        case PFB_VALUE2: {
            float* dst = mVCode[f] == PFB_SIZE     ? mpSize
                         : mVCode[f] == PFB_VALUE0 ? mpValue0
                         : mVCode[f] == PFB_VALUE1 ? mpValue1
                                                   : mpValue2;
            if (!dst) break;
            dst += first;
            for (long long i = 0; i < n; i++) std::memcpy(dst + i, s + i * R, 4);
            break;
        }
        case PFB_ID: {
            if (!mpID) break;
            int* dst = mpID + first;
            for (long long i = 0; i < n; i++) std::memcpy(dst + i, s + i * R, 4);
            break;
        }
        case PFB_IDLONGLONG: {
            if (!mpIDLongLong) break;
            long long* dst = mpIDLongLong + first;
            for (long long i = 0; i < n; i++) std::memcpy(dst + i, s + i * R, 8);
            break;
        }
        default: break;  // dummies
        }
    }
}

bool ThreadParticleBinaryRead::CopyField(int code, const char* src, long long n)
{
    // In the vertical layout the field's n values lie next to each other in the array's own
    // element width, so one memcpy fills the array; types are narrowed from four bytes to one.
    switch (code) {
    case PFB_XYZ: if (mpXYZ) std::memcpy(mpXYZ, src, 12 * (size_t)n); break;
    case PFB_VXVYVZ: if (mpVXVYVZ) std::memcpy(mpVXVYVZ, src, 12 * (size_t)n); break;
    case PFB_TYPE: if (mpType) CopyTypes(mpType, src, n); break;
    case PFB_SIZE: if (mpSize) std::memcpy(mpSize, src, 4 * (size_t)n); break;
    case PFB_ID: if (mpID) std::memcpy(mpID, src, 4 * (size_t)n); break;
    case PFB_IDLONGLONG: if (mpIDLongLong) std::memcpy(mpIDLongLong, src, 8 * (size_t)n); break;
    case PFB_VALUE0: if (mpValue0) std::memcpy(mpValue0, src, 4 * (size_t)n); break;
    case PFB_VALUE1: if (mpValue1) std::memcpy(mpValue1, src, 4 * (size_t)n); break;
    case PFB_VALUE2: if (mpValue2) std::memcpy(mpValue2, src, 4 * (size_t)n); break;
    default: break;
    }
    return true;
}

int ThreadParticleBinaryRead::GetWrittenArrays() const
{
    // Bit mask of the snapshot arrays this layout fills; value fields 1 and 2 take the bits after
    // ARRAY_VALUE0 by shifting it.
    int written = 0;
    for (int code : mVCode) {
        switch (code) {
        case PFB_XYZ: written |= ParticleSnap_cls::ARRAY_XYZ; break;
        case PFB_VXVYVZ: written |= ParticleSnap_cls::ARRAY_VXVYVZ; break;
        case PFB_TYPE: written |= ParticleSnap_cls::ARRAY_TYPE; break;
        case PFB_SIZE: written |= ParticleSnap_cls::ARRAY_SIZE; break;
        case PFB_ID: written |= ParticleSnap_cls::ARRAY_ID; break;
        case PFB_IDLONGLONG: written |= ParticleSnap_cls::ARRAY_IDLONGLONG; break;
        case PFB_VALUE0: written |= ParticleSnap_cls::ARRAY_VALUE0; break;
        case PFB_VALUE1: written |= ParticleSnap_cls::ARRAY_VALUE0 << 1; break;
        case PFB_VALUE2: written |= ParticleSnap_cls::ARRAY_VALUE0 << 2; break;
        default: break;
        }
    }
    return written;
}

void ThreadParticleBinaryRead::ReadBody(ParticleFormatClone_cls* format)
{
    mVCode = format->GetVFormatBody(1);
    mVOffset.clear();
    // Each offset is the running sum of the widths before it; widths 12, 4 and 4 would give
    // offsets 0, 12, 16 and R = 20.
    long long off = 0;
    for (int code : mVCode) {
        mVOffset.push_back((int)off);
        off += ParticleFormatTable_cls::GetBodyByteOf(code);
    }
    mnRecord = off;
    mnHeader = format->GetHeaderByte();
    // An ArrayDirection= setting of 1 selects one array per field; a missing setting gives 0, one
    // record per particle.
    mbVertical = format->GetIntSetting("ArrayDirection=", 0) == 1;
    // The layout is set before this return, so GetWrittenArrays still reports the fields when
    // there are no particles to read.
    if (mnParticle <= 0) return;
    if (mnRecord <= 0) {
        Fail("the binary body layout has no field");
        return;
    }

    // A compressed file is inflated whole into memory and decoded from there, since positioned
    // reads need a plain file.
    if (ParticleHeaderRead_cls::IsGZ(mstrFile)) {
        std::string data;
        if (!ParticleHeaderRead_cls::ReadGZ(mstrFile, data)) {
            Fail(DataSnap_cls::GetStrReasonOf(UseGZ_cls::GetStrLastError(), mstrFile));
            return;
        }
        ReadBodyMemory(data.data(), (long long)data.size());
        return;
    }

    wxString why;
    // OpenBody gives a descriptor, or a negative value with the reason in why.
    int fd = ParticleHeaderRead_cls::OpenBody(mstrFile, &why);
    if (fd < 0) {
        Fail(why);
        return;
    }
    ReadBodyFile(fd);
    close(fd);
}

void ThreadParticleBinaryRead::ReadBodyMemory(const char* data, long long length)
{
    const long long N = mnParticle;
    // E counts particles the file holds beyond the N read; each vertical array is N + E values
    // long. E.g. N = 1000, 1200 in the file, w = 12: 12000 bytes are copied and the next array
    // starts 14400 bytes later.
    const long long E = mnParticleTrue > N ? mnParticleTrue - N : 0;
    if (!mbVertical) {
        // Whole records after the header only: length 1,000,100, H = 100 and R = 20 give 50,000,
        // and a partial last record does not count.
        const long long avail = length > mnHeader ? (length - mnHeader) / mnRecord : 0;
        if (avail < N) {
            Fail(wxString::Format("the body is cut short: %lld of %lld records", avail, N));
            return;
        }
        const char* body = data + mnHeader;
        // Each part decodes its own particle range [ini, fin) of the memory image.
        ParticleParallel_cls::Run(N, ParticleParallel_cls::GetPartNum(N, 100000, 8),
                                  [&](int, long long ini, long long fin) {
                                      DecodeRecords(body + ini * mnRecord, ini, fin - ini);
                                  });
        return;
    }
    long long pos = mnHeader;
    for (int code : mVCode) {
        const long long w = ParticleFormatTable_cls::GetBodyByteOf(code);
        // Only the N values read must lie inside the data; the E values after them are not
        // checked.
        if (pos + N * w > length) {
            Fail(wxString::Format("the body is cut short in the array of %s",
                                  ParticleFormatTable_cls::GetStrBodyFromIndex(code, 1)));
            return;
        }
        CopyField(code, data + pos, N);
        pos += (N + E) * w;
    }
}

void ThreadParticleBinaryRead::ReadBodyFile(int fd)
{
    if (!mbVertical) {
        ReadBodyHorizontalFile(fd);
        return;
    }
    const long long N = mnParticle;
    const long long E = mnParticleTrue > N ? mnParticleTrue - N : 0;
    long long pos = mnHeader;
    for (int code : mVCode) {
        const long long w = ParticleFormatTable_cls::GetBodyByteOf(code);
        // Fields listed here are read straight into the snapshot's array; types need narrowing and
        // other codes have no array, so they take the branches below.
        char* direct = nullptr;
        switch (code) {
        case PFB_XYZ: direct = (char*)mpXYZ; break;
        case PFB_VXVYVZ: direct = (char*)mpVXVYVZ; break;
        case PFB_SIZE: direct = (char*)mpSize; break;
        case PFB_ID: direct = (char*)mpID; break;
        case PFB_IDLONGLONG: direct = (char*)mpIDLongLong; break;
        case PFB_VALUE0: direct = (char*)mpValue0; break;
        case PFB_VALUE1: direct = (char*)mpValue1; break;
        case PFB_VALUE2: direct = (char*)mpValue2; break;
        default: break;
        }
        bool ok = true;
        int readError = 0;
        auto readAt = [&](long long offset, char* to, long long bytes) {
            const long long got = ReadAt(fd, offset, to, bytes);
            // The system error is kept apart from a short count so the message can name it.
            if (got < 0) readError = (int)-got;
            return got == bytes;
        };
        if (direct) {
            // Straight into the snapshot's array.
            ok = readAt(pos, direct, N * w);
        } else if (code == PFB_TYPE && mpType) {
            // Four bytes per type value: 65536 / 4 = 16384 values per read through the thread's
            // kept block.
            const long long piece = GnBlockByte / 4;
            char* tmp = KeptBlock();
            if (!tmp) {
                Fail("not enough memory");
                return;
            }
            for (long long s = 0; ok && s < N; s += piece) {
                const long long n = std::min(piece, N - s);
                ok = readAt(pos + s * 4, tmp, n * 4);
                if (ok) CopyTypes(mpType + s, tmp, n);
            }
        } else {
            // A skipped field must still be there in full.
            struct stat st;
            // A failing fstat counts as a cut-short body too.
            ok = fstat(fd, &st) == 0 && (long long)st.st_size >= pos + N * w;
        }
        // Checked before ok, so a read error is reported with its system reason rather than as a
        // cut-short body.
        if (readError) {
            Fail(ParticleHeaderRead_cls::GetStrReadError(readError));
            return;
        }
        if (!ok) {
            Fail(wxString::Format("the body is cut short in the array of %s",
                                  ParticleFormatTable_cls::GetStrBodyFromIndex(code, 1)));
            return;
        }
        pos += (N + E) * w;
    }
}

void ThreadParticleBinaryRead::ReadBodyHorizontalFile(int fd)
{
    const long long N = mnParticle;
    // Large bodies are read in a few parts at once, each on a thread of its own.
    const int nPart = ParticleParallel_cls::GetPartNum(N, msnPartParticle, 4);
    // One error slot per part, so threads write no shared string; after the run, the first
    // non-empty slot in part order is reported.
    std::vector<wxString> errors((size_t)nPart);
    ParticleParallel_cls::Run(N, nPart, [&](int part, long long ini, long long fin) {
        errors[(size_t)part] = ReadRecordRange(fd, ini, fin);
    });
    for (const wxString& e : errors)
        if (!e.empty()) {
            Fail(e);
            return;
        }
}

wxString ThreadParticleBinaryRead::ReadRecordRange(int fd, long long first, long long last)
{
    const long long R = mnRecord;
    // Records per read: as many whole records as fit in GnBlockByte, at least 1 and at most the
    // range. R = 28 gives 2340 (65520 bytes); a range of 10 records reads all 10 at once.
    const long long block = std::max(1LL, std::min(GnBlockByte / R, last - first));
    std::unique_ptr<char[]> own;
    char* buffer = nullptr;
    // A record wider than 64 KB gives block = 1 and a buffer of its own; e.g. R = 100000 allocates
    // 100000 bytes for this range.
    if (block * R <= GnBlockByte) {
        buffer = KeptBlock();
    } else {
        own.reset(new (std::nothrow) char[(size_t)(block * R)]);  // one record wider than a block
        buffer = own.get();
    }
    if (!buffer) return "not enough memory";
    for (long long s = first; s < last; s += block) {
        const long long n = std::min(block, last - s);
        // Record s starts at H + s * R; because pread takes its own offset, parts can share one
        // descriptor.
        const long long got = ReadAt(fd, mnHeader + s * R, buffer, n * R);
        if (got < 0) return ParticleHeaderRead_cls::GetStrReadError((int)-got);
        if (got != n * R)
            return wxString::Format("the body is cut short: %lld of %d records", s + got / R, mnParticle);
        DecodeRecords(buffer, s, n);
    }
    return wxString();
}
