/*
 * Reads the body of a particle text file, plain or gzip, into the snapshot arrays copied by the
 * shared base. SetLayout turns the format's body codes into either one line per particle
 * (horizontal) or one block of lines per field (vertical), and sets how many body lines are
 * needed. ReadBody feeds whole lines to ReadLines: a plain file one block at a time, a gzip file
 * as the whole decompressed text. ReadLines splits the lines into byte parts, numbers them and
 * parses the parts in parallel. Finish then compares the lines seen with those needed, capping the
 * particle count or failing the read.
 */
#include "SIMDATA/READTHREAD/clsThreadParticleAsciiRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "CORE/clsMisc.h"
#include "CORE/clsUseGZ.h"
#include "SIMDATA/READTHREAD/clsParticleHeaderRead.h"
#include "SIMDATA/READTHREAD/clsParticleTextScan.h"
#include "SIMDATA/clsDataSequence.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleParallel.h"

using Scan = ParticleTextScan_cls;

// Reads three consecutive values, each scan leaving the cursor one step past the next space.
static inline void ScanTriple(float* out, const char*& cur, const char* end)
{
    out[0] = Scan::ScanFloat(cur, end);
    out[1] = Scan::ScanFloat(cur, end);
    out[2] = Scan::ScanFloat(cur, end);
}

// A plain file is read in blocks of this size (64 MiB), each cut after its last line break, with
// the rest moved to the front of the next block.
long long ThreadParticleAsciiRead::msnBlockByte = 64LL << 20;
// Byte size handed to ParticleParallel_cls::GetPartNum when ReadLines splits a range into parts
// parsed in parallel.
long long ThreadParticleAsciiRead::msnPartByte = 4LL << 20;

ThreadParticleAsciiRead::ThreadParticleAsciiRead() : mnHeaderLine(0), mbVertical(false), mnLineNeeded(0) {}

// Must run before any line is read: it fixes the field codes, the column count and names for
// CheckColumns, the header length, the direction and mnLineNeeded. N is the particle count the
// snapshot holds. E is how many more the file has (mnParticleTrue above N); in the vertical layout
// these still occupy lines in every block.
void ThreadParticleAsciiRead::SetLayout(ParticleFormatClone_cls* format)
{
    mVCode = format->GetVFormatBody(0);
    mnColumn = 0;
    mstrColumns.clear();
    for (int code : mVCode) {
        mnColumn += ParticleFormatTable_cls::GetBodyValueNumOf(code);
        mstrColumns << (mstrColumns.empty() ? "" : " ") << ParticleFormatTable_cls::GetStrBodyFromIndex(code, 0);
    }
    mnHeaderLine = format->GetHeaderLine();
    mbVertical = format->GetIntSetting("ArrayDirection=", 0) == 1;
    const long long N = mnParticle > 0 ? mnParticle : 0;
    long long E = mnParticleTrue > N ? mnParticleTrue - N : 0;
    // Capping E at 2^48 keeps the block offsets (N + E) * lines far inside a long long.
    if (E > (1LL << 48)) E = 1LL << 48;
    mVBlockStart.clear();
    mVBlockLine.clear();
    if (!mbVertical) {
        // One line per particle, so the body needs exactly N lines after the header.
        mnLineNeeded = N;
    } else {
        BuildBlocks(N, E);
    }
    GuardCodes();
}

// Lays out one block per field code, each (N + E) * lines long, one after another. mnLineNeeded
// ends after the first N particles of the last non-dummy field, so trailing dummy blocks and the
// last block's extra particles need not be present. Example with one line per code, N = 100, E =
// 20 and codes XYZ then SIZE: blocks start at 0 and 120, and 220 lines are needed.
void ThreadParticleAsciiRead::BuildBlocks(long long N, long long E)
{
    long long start = 0;
    mnLineNeeded = 0;
    for (int code : mVCode) {
        const int lines = ParticleFormatTable_cls::GetBodyLineOf(code);
        mVBlockStart.push_back(start);
        mVBlockLine.push_back(lines);
        if (code != PFB_DUMMY && code != PFB_DUMMYX3 && code != PFB_DUMMYX10) mnLineNeeded = start + N * lines;
        start += (N + E) * lines;
    }
}

// Runs after BuildBlocks, so a field turned into a dummy here keeps its vertical block, and its
// lines still count as needed.
void ThreadParticleAsciiRead::GuardCodes()
{
    // A field without its array is stepped over as a dummy; the snapshot makes every array
    // its layout names, so this only guards against a mismatch.
    for (int& code : mVCode) {
        bool present;
        switch (code) {
        case PFB_XYZ: case PFB_X: case PFB_Y: case PFB_Z: present = mpXYZ != nullptr; break;
        case PFB_VXVYVZ: case PFB_VX: case PFB_VY: case PFB_VZ: present = mpVXVYVZ != nullptr; break;
        case PFB_SIZE: present = mpSize != nullptr; break;
        case PFB_VALUE0: present = mpValue0 != nullptr; break;
        case PFB_VALUE1: present = mpValue1 != nullptr; break;
        case PFB_VALUE2: present = mpValue2 != nullptr; break;
        case PFB_TYPE: present = mpType != nullptr; break;
        case PFB_ID: present = mpID != nullptr; break;
        case PFB_IDLONGLONG: present = mpIDLongLong != nullptr; break;
        default: continue;
        }
        // Three-valued fields become a triple dummy so that the cursor still passes all their
        // columns.
        if (!present) code = ParticleFormatTable_cls::GetBodyValueNumOf(code) == 3 ? PFB_DUMMYX3 : PFB_DUMMY;
    }
}

// Fields are taken in layout order, each scan or step moving the cursor one column on. A field
// turned into a dummy therefore still consumes its columns, and columns missing from a short line
// scan as 0.
void ThreadParticleAsciiRead::ReadLineHorizontal(long long i, const char* p, const char* end)
{
    const char* cur = p;
    for (int code : mVCode) {
        switch (code) {
        case PFB_XYZ: ScanTriple(mpXYZ + 3 * i, cur, end); break;
        case PFB_VXVYVZ: ScanTriple(mpVXVYVZ + 3 * i, cur, end); break;
        case PFB_TYPE: mpType[i] = (unsigned char)(int)Scan::ScanLong(cur, end); break;
        case PFB_SIZE: mpSize[i] = Scan::ScanFloat(cur, end); break;
        case PFB_ID: mpID[i] = (int)Scan::ScanLong(cur, end); break;
        case PFB_IDLONGLONG: mpIDLongLong[i] = Scan::ScanLong(cur, end); break;
        case PFB_VALUE0: mpValue0[i] = Scan::ScanFloat(cur, end); break;
        case PFB_VALUE1: mpValue1[i] = Scan::ScanFloat(cur, end); break;
        case PFB_VALUE2: mpValue2[i] = Scan::ScanFloat(cur, end); break;
        case PFB_DUMMY: Scan::Step(cur, end); break;
        case PFB_DUMMYX3:
            for (int k = 0; k < 3; k++) Scan::Step(cur, end);
            break;
        case PFB_DUMMYX10:
            for (int k = 0; k < 10; k++) Scan::Step(cur, end);
            break;
        case PFB_X: mpXYZ[3 * i] = Scan::ScanFloat(cur, end); break;
        case PFB_Y: mpXYZ[3 * i + 1] = Scan::ScanFloat(cur, end); break;
        case PFB_Z: mpXYZ[3 * i + 2] = Scan::ScanFloat(cur, end); break;
        case PFB_VX: mpVXVYVZ[3 * i] = Scan::ScanFloat(cur, end); break;
        case PFB_VY: mpVXVYVZ[3 * i + 1] = Scan::ScanFloat(cur, end); break;
        case PFB_VZ: mpVXVYVZ[3 * i + 2] = Scan::ScanFloat(cur, end); break;
        default: break;
        }
    }
}

void ThreadParticleAsciiRead::ReadLineVertical(long long line, const char* p, const char* end, int& block)
{
    const int nBlock = (int)mVBlockStart.size();
    while (block + 1 < nBlock && line >= mVBlockStart[(size_t)block + 1]) block++;
    // Guards an empty layout.
    if (block >= nBlock || line < mVBlockStart[(size_t)block]) return;
    const long long r = line - mVBlockStart[(size_t)block];
    const int lines = mVBlockLine[(size_t)block];
    if (r >= (long long)mnParticle * lines) return;  // lines of particles cut by the limiter
    // With several lines per particle, every line of that particle maps to the same index.
    const long long i = r / lines;
    const char* cur = p;
    switch (mVCode[(size_t)block]) {
    case PFB_XYZ: ScanTriple(mpXYZ + 3 * i, cur, end); break;
    case PFB_VXVYVZ: ScanTriple(mpVXVYVZ + 3 * i, cur, end); break;
    // Single values are read as the first word of the line, without the cursor rule.
    case PFB_TYPE: mpType[i] = (unsigned char)(int)Scan::ParseLong(p, end); break;
    case PFB_SIZE: mpSize[i] = (float)Scan::ParseDouble(p, end); break;
    case PFB_ID: mpID[i] = (int)Scan::ParseLong(p, end); break;
    case PFB_IDLONGLONG: mpIDLongLong[i] = Scan::ParseLong(p, end); break;
    case PFB_VALUE0: mpValue0[i] = (float)Scan::ParseDouble(p, end); break;
    case PFB_VALUE1: mpValue1[i] = (float)Scan::ParseDouble(p, end); break;
    case PFB_VALUE2: mpValue2[i] = (float)Scan::ParseDouble(p, end); break;
    case PFB_X: mpXYZ[3 * i] = (float)Scan::ParseDouble(p, end); break;
    case PFB_Y: mpXYZ[3 * i + 1] = (float)Scan::ParseDouble(p, end); break;
    case PFB_Z: mpXYZ[3 * i + 2] = (float)Scan::ParseDouble(p, end); break;
    case PFB_VX: mpVXVYVZ[3 * i] = (float)Scan::ParseDouble(p, end); break;
    case PFB_VY: mpVXVYVZ[3 * i + 1] = (float)Scan::ParseDouble(p, end); break;
    case PFB_VZ: mpVXVYVZ[3 * i + 2] = (float)Scan::ParseDouble(p, end); break;
    default: break;  // dummies
    }
}

// Parses the whole lines in [begin, end), whose first line has file number firstLine, and returns
// how many lines the range holds. Header lines and lines past the needed body are counted but not
// parsed.
long long ThreadParticleAsciiRead::ReadLines(const char* begin, const char* end, long long firstLine)
{
    if (begin >= end) return 0;
    const long long bytes = end - begin;
    // The number of parts comes from the range's byte size and msnPartByte.
    const int nPart = ParticleParallel_cls::GetPartNum(bytes, msnPartByte, 8);

    // Part p takes the lines that start in its byte range; its first line is found after
    // the first line break at or after the range's start.
    std::vector<const char*> start((size_t)nPart + 1);
    start[0] = begin;
    for (int p = 1; p < nPart; p++) {
        long long ini, fin;
        ParticleParallel_cls::GetRange(bytes, p, nPart, ini, fin);
        // Searching from one byte before the part's start gives it a line that begins exactly
        // there. A part with no later break starts at end and is empty, and a start never falls
        // behind the previous one.
        const char* s = begin + ini - 1;
        const char* nl = (const char*)std::memchr(s, '\n', (size_t)(end - s));
        start[(size_t)p] = nl ? nl + 1 : end;
        if (start[(size_t)p] < start[(size_t)p - 1]) start[(size_t)p] = start[(size_t)p - 1];
    }
    start[(size_t)nPart] = end;

    // Lines per part, then each part's first line number.
    std::vector<long long> count((size_t)nPart, 0);
    // First pass, in parallel: each part counts its lines into its own slot.
    ParticleParallel_cls::Run(nPart, nPart, [&](int, long long ini, long long fin) {
        for (long long p = ini; p < fin; p++) {
            const char* a = start[(size_t)p];
            const char* b = start[(size_t)p + 1];
            if (a >= b) continue;
            long long n = std::count(a, b, '\n');
            if (b[-1] != '\n') n++;  // a last line without a line break
            count[(size_t)p] = n;
        }
    });
    // A running sum turns the counts into each part's first file line, so the second pass can
    // number lines without scanning earlier parts. Example: counts 40, 35 and 38 with firstLine 0
    // give 0, 40 and 75.
    std::vector<long long> first((size_t)nPart, 0);
    long long total = 0;
    for (int p = 0; p < nPart; p++) {
        first[(size_t)p] = firstLine + total;
        total += count[(size_t)p];
    }

    // A part stops once it reaches bodyEnd; later lines are never parsed.
    const long long bodyEnd = mnHeaderLine + mnLineNeeded;
    ParticleParallel_cls::Run(nPart, nPart, [&](int, long long ini, long long fin) {
        for (long long p = ini; p < fin; p++) {
            long long line = first[(size_t)p];
            const char* a = start[(size_t)p];
            const char* b = start[(size_t)p + 1];
            // Each part keeps its own block cursor, starting from the first block, since its lines
            // rise in order.
            int block = 0;
            while (a < b && line < bodyEnd) {
                const char* next;
                const char* e = Scan::LineEnd(a, b, &next);
                if (line >= mnHeaderLine) {
                    if (mbVertical) ReadLineVertical(line - mnHeaderLine, a, e, block);
                    else ReadLineHorizontal(line - mnHeaderLine, a, e);
                }
                a = next;
                line++;
            }
        }
    });
    return total;
}

// linesInFile includes the header. A short horizontal body keeps the particles it has: with 2
// header lines, 50 lines in the file and 100 needed, the count is capped at 48. A short vertical
// body fails instead, because the later blocks' offsets were laid out for N + E particles.
void ThreadParticleAsciiRead::Finish(long long linesInFile)
{
    const long long bodyLines = linesInFile > mnHeaderLine ? linesInFile - mnHeaderLine : 0;
    if (bodyLines >= mnLineNeeded) return;
    if (!mbVertical) {
        // Fewer lines than the header's particle number: the lines present are the particles.
        CapParticles(bodyLines);
        return;
    }
    Fail(wxString::Format("the body is cut short: %lld of %lld lines", bodyLines, mnLineNeeded));
}

// Counts the whitespace-separated words of the first body line after the header lines, and notes
// when the layout reads more columns. Only the horizontal layout is checked, and nothing is noted
// when the text ends before a body line.
void ThreadParticleAsciiRead::CheckColumns(const char* begin, const char* end)
{
    mstrColumnNote.clear();
    if (mbVertical) return;
    const char* p = begin;
    for (long long k = 0; k < mnHeaderLine && p < end; k++) {
        const char* nl = (const char*)std::memchr(p, '\n', (size_t)(end - p));
        if (!nl) return;
        p = nl + 1;
    }
    if (p >= end) return;
    const char* next;
    const char* e = Scan::LineEnd(p, end, &next);
    int columns = 0;
    for (const char* c = p; c < e;) {
        while (c < e && Scan::IsSpace(*c)) c++;
        if (c >= e) break;
        columns++;
        while (c < e && !Scan::IsSpace(*c)) c++;
    }
    if (columns >= mnColumn) return;
    mstrColumnNote = wxString::Format("the format reads %d columns (%s), the lines hold %d", mnColumn, mstrColumns,
                                      columns);
}

// The layout is set even when there are no particles to read. A gzip file is decompressed whole
// and read in one pass, and a plain file is read from a descriptor in blocks of whole lines.
void ThreadParticleAsciiRead::ReadBody(ParticleFormatClone_cls* format)
{
    SetLayout(format);
    if (mnParticle <= 0) return;

    if (ParticleHeaderRead_cls::IsGZ(mstrFile)) {
        std::string data;
        if (!ParticleHeaderRead_cls::ReadGZ(mstrFile, data)) {
            Fail(DataSnap_cls::GetStrReasonOf(UseGZ_cls::GetStrLastError(), mstrFile));
            return;
        }
        // The decompressed text starts at the file's first line, so numbering starts at 0 and the
        // column check sees the header.
        CheckColumns(data.data(), data.data() + data.size());
        Finish(ReadLines(data.data(), data.data() + data.size(), 0));
        return;
    }

    wxString why;
    int fd = ParticleHeaderRead_cls::OpenBody(mstrFile, &why);
    if (fd < 0) {
        Fail(why);
        return;
    }
    // Blocks of whole lines; the unfinished last line of a block moves to the next one.
    long long cap = msnBlockByte < 16 ? 16 : msnBlockByte;
    struct stat st;
    // A file smaller than a block gets a buffer one byte above its size. The first round then
    // reads it all, and the next read returns 0, reaching end of file at once.
    if (fstat(fd, &st) == 0 && (long long)st.st_size + 1 < cap) cap = std::max(16LL, (long long)st.st_size + 1);
    // A failed allocation leaves buf empty; the loop is then skipped and the read fails for lack
    // of memory.
    std::unique_ptr<char[]> buf(new (std::nothrow) char[(size_t)cap]);
    Misc_cls::AdviseHugePages(buf.get(), (size_t)cap);  // the first read fills the block
    long long have = 0;
    long long line = 0;
    bool eof = false;
    bool checked = false;
    const long long lastLine = mnHeaderLine + mnLineNeeded;
    // Ends at end of file or once the lines read reach the header plus the needed body.
    while (buf && !eof && line < lastLine) {
        // Fills the block unless the file ends first. An interrupted read is retried, and any
        // other error closes the descriptor and fails the read.
        while (have < cap) {
            ssize_t got = read(fd, buf.get() + have, (size_t)(cap - have));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                const int error = errno;
                close(fd);
                Fail(ParticleHeaderRead_cls::GetStrReadError(error));
                return;
            }
            if (got == 0) {
                eof = true;
                break;
            }
            have += got;
        }
        if (!checked && (eof || memrchr(buf.get(), '\n', (size_t)have))) {
            // The first block starts the file: its first body line is in it, or the file is
            // shorter than the header.
            CheckColumns(buf.get(), buf.get() + have);
            checked = true;
        }
        // At end of file everything left is parsed, including a last line without a line break.
        if (eof) {
            line += ReadLines(buf.get(), buf.get() + have, line);
            break;
        }
        const char* lastNL = (const char*)memrchr(buf.get(), '\n', (size_t)have);
        if (!lastNL) {
            // One line longer than the block: make room and read on, up to the longest line
            // a particle file may have (a file without line breaks ends here).
            if (have > ParticleHeaderRead_cls::mscMaxLineBytes) {
                close(fd);
                Fail(ParticleHeaderRead_cls::LineTooLong());
                return;
            }
            // The block doubles with the unfinished line copied over. A failed allocation leaves
            // buf empty, which ends the loop and fails the read.
            std::unique_ptr<char[]> bigger(new (std::nothrow) char[(size_t)(cap * 2)]);
            if (bigger) std::memcpy(bigger.get(), buf.get(), (size_t)have);
            buf = std::move(bigger);
            cap *= 2;
            continue;
        }
        // Only lines up to the last break are parsed, and the unfinished tail moves to the front
        // for the next round to append to. line carries the file numbering across blocks.
        const long long whole = lastNL + 1 - buf.get();
        line += ReadLines(buf.get(), buf.get() + whole, line);
        std::memmove(buf.get(), buf.get() + whole, (size_t)(have - whole));
        have -= whole;
    }
    close(fd);
    if (!buf) {
        Fail("not enough memory");
        return;
    }
    // Stopping early at the last needed line counts as having it all.
    Finish(std::max(line, eof ? line : lastLine));
}
