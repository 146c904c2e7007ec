#include "CORE/clsUseGZ.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <errno.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "CORE/clsClassProvider.h"
#include "CORE/clsSaveFile.h"
#include "CORE/clsFilePreference.h"
#include "CORE/clsMisc.h"

wxString UseGZ_cls::msstrZLib;
long UseGZ_cls::msVersionMajor = 0;
long UseGZ_cls::msVersionSub = 0;
long UseGZ_cls::msVersionSubSub = 0;

static const unsigned GSmallBlock = 8192;     // pieces of the plain line count
static const unsigned GLargeBlock = 0x80000;  // 512 KiB
// gzip data is decompressed into the output in pieces of this size, each made present first;
// a gzip trailer that promises more than comes costs at most one piece of memory.
static const unsigned GReadPiece = 16u << 20;
static const size_t GPrefaultMin = 1u << 20;

static bool IsGZ(const wxString& path)
{
    return wxFileName(path).GetExt() == "gz";
}

void UseGZ_cls::VersionCheck()
{
    msstrZLib = wxString::FromAscii(zlibVersion());
    auto digit = [](const wxString& text, size_t i) -> long {
        if (i >= text.length()) return 0;
        wxUniChar c = text[i];
        return (c >= '0' && c <= '9') ? (long)(c - '0') : 0;
    };
    msVersionMajor = digit(msstrZLib, 0);
    msVersionSub = digit(msstrZLib, 2);
    msVersionSubSub = digit(msstrZLib, 4);
}

namespace {

thread_local std::string tLastError;

void SetError(const wxString& path, const wxString& reason)
{
    tLastError = std::string((path + ": " + reason).utf8_str());
}

unsigned long long MaxOf(long long maxBytes)
{
    long long m = maxBytes < 0 ? UseGZ_cls::GetDefaultMaxBytes() : maxBytes;
    return (unsigned long long)m;
}

// The refusal of data over the cap; size: the file's bytes where they are known (plain files),
// negative for gzip data, whose size is known only once it is unpacked.
wxString TooLarge(unsigned long long maxBytes, long long size = -1)
{
    const wxString what = size >= 0 ? wxString::Format("%lld bytes, ", size) : wxString();
    if (maxBytes >= (1u << 20) && maxBytes % (1u << 20) == 0)
        return what + wxString::Format("larger than the %llu MB this reader accepts", maxBytes >> 20);
    return what + wxString::Format("larger than the %llu bytes this reader accepts", maxBytes);
}

// Runs a read, turning memory exhaustion into a failure with a message.
template <class F>
int Guarded(const wxString& path, F&& body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        SetError(path, "not enough memory to read it");
    } catch (const std::length_error&) {
        SetError(path, "too large to be read");
    }
    return 0;
}

struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd()
    {
        if (fd >= 0) ::close(fd);
    }
    int Release()
    {
        int f = fd;
        fd = -1;
        return f;
    }
};

// Opens a regular file for reading and gives its size. What is not a regular file (a FIFO, a
// device, a folder) is refused by its status before it is opened, and once more by the status
// of what was opened (without blocking), should it have been replaced meanwhile.
int OpenRegular(const wxString& path, long long& size)
{
    wxCharBuffer name = path.fn_str();
    if (!name.data() || !*name.data()) {
        SetError(path, "the name cannot be used in the file system");
        return -1;
    }
    struct stat st;
    if (::stat(name.data(), &st) != 0) {
        SetError(path, wxSysErrorMsgStr(errno));
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        SetError(path, "not a regular file");
        return -1;
    }
    int fd = ::open(name.data(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        SetError(path, wxSysErrorMsgStr(errno));
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        SetError(path, "not a regular file");
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    size = (long long)st.st_size;
    return fd;
}

wxString ReadFailure(int error)
{
    return "the file could not be read to its end: " + wxSysErrorMsgStr(error ? error : EIO);
}

// Reads size bytes; false with the reason (the system's error text, or the file ending early).
bool ReadAll(int fd, char* out, long long size, wxString& why)
{
    while (size > 0) {
        ssize_t n = ::read(fd, out, (size_t)std::min<long long>(size, 1LL << 30));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            why = n < 0 ? ReadFailure(errno) : "the file could not be read to its end: it became shorter";
            return false;
        }
        out += n;
        size -= n;
    }
    return true;
}

// Outputs of decompression. Huge pages do not pay there: their first faults may wait while
// the kernel compacts memory, which cost more than they saved (the faults are a small part of
// decompressing) and made a gzip read slower than a plain gzread loop. Instead the pages of
// each piece are made present with one call before the piece is written. Only advice: where
// the kernel cannot do it, the pages fault in as they are written.
void Prefault(char* data, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    static const uintptr_t page = (uintptr_t)::sysconf(_SC_PAGE_SIZE);
    if (bytes < GPrefaultMin || page == 0 || (page & (page - 1)) != 0) return;
    // Whole pages inside the buffer only.
    const uintptr_t begin = ((uintptr_t)data + page - 1) & ~(page - 1);
    const uintptr_t end = ((uintptr_t)data + bytes) & ~(page - 1);
    if (end > begin) ::madvise((void*)begin, end - begin, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

// ---------------------------------------------------------------------------------------------
// gzip streams

struct GZCloser {
    void operator()(gzFile_s* f) const { gzclose(f); }
};
using GZPtr = std::unique_ptr<gzFile_s, GZCloser>;

// The decompressed size of a gzip file, as its trailer tells it (modulo 4 GiB, last member
// only); for data that is not compressed, the file size. Only a first guess for the buffer:
// it is capped by what deflate can expand the file to, so a damaged trailer costs nothing.
unsigned long long SizeHint(int fd, long long size)
{
    if (size < 18) return size > 0 ? (unsigned long long)size : 0;
    unsigned char head[2], tail[4];
    if (::pread(fd, head, 2, 0) != 2 || head[0] != 0x1f || head[1] != 0x8b) return (unsigned long long)size;
    if (::pread(fd, tail, 4, size - 4) != 4) return 0;
    unsigned long long isize = tail[0] | (tail[1] << 8) | (tail[2] << 16) | ((unsigned long long)tail[3] << 24);
    unsigned long long cap = (unsigned long long)size * 1032;
    return isize < cap ? isize : cap;
}

// zlib's buffers: 512 KiB for data files, less for a small file, whose whole content then
// still comes in with one read.
unsigned BufferFor(long long fileSize)
{
    long long want = std::max<long long>(fileSize, GSmallBlock);
    return (unsigned)std::min<long long>(want, GLargeBlock);
}

// bufferBytes: zlib's buffers, 0 for those of BufferFor; size: the file's own size.
GZPtr OpenGZ(const wxString& path, unsigned long long& hint, unsigned bufferBytes = 0, long long* size = nullptr)
{
    long long own = 0;
    int fd = OpenRegular(path, own);
    if (fd < 0) return nullptr;
    hint = SizeHint(fd, own);
    gzFile file = gzdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        SetError(path, "cannot be read");
        return nullptr;
    }
    gzbuffer(file, bufferBytes ? bufferBytes : BufferFor(own));
    if (size) *size = own;
    return GZPtr(file);
}

const char* const GDamaged = "the gzip data is damaged or cut short";

// Why a gzip read stopped short: the system's reason when reading the file failed (error:
// errno as the failed gzread left it), else damage.
wxString GZFailure(gzFile file, int error)
{
    int err = Z_OK;
    gzerror(file, &err);
    return err == Z_ERRNO ? ReadFailure(error) : wxString(GDamaged);
}

// Growable outputs of the whole-stream read: a caller's string, or a new[] array.
// Ready(from, n) makes the next n bytes present before data is written there.
struct StringOut {
    std::string s;
    bool plain = false;  // a plain file's bytes, read in one go; else decompressed data
    char* Data() { return &s[0]; }
    void Grow(size_t n, size_t)
    {
        s.reserve(n);
        if (plain) {
            Misc_cls::AdviseHugePages(&s[0], n);
        } else {
            Prefault(&s[0], n);  // resize writes every byte next
        }
        s.resize(n);
    }
    void Ready(size_t, size_t) {}
};
struct ArrayOut {
    std::unique_ptr<unsigned char[]> p;
    bool plain = false;  // as StringOut's
    char* Data() { return (char*)p.get(); }
    void Grow(size_t n, size_t keep)
    {
        std::unique_ptr<unsigned char[]> bigger(new unsigned char[n]);
        if (plain) Misc_cls::AdviseHugePages(bigger.get(), n);
        if (keep) std::memcpy(bigger.get(), p.get(), keep);
        p.swap(bigger);
    }
    void Ready(size_t from, size_t n) { Prefault(Data() + from, n); }
};

// A plain file's bytes into the output, at most maxData: the size its status gives, then on to
// the end. A file may hold more than its status says (one still being written, the kernel's
// files of size 0) or fail where its status says it ends (/proc/self/mem fails its first read):
// only the read that finds the end tells. The output ends with room for the closing zero byte.
template <class Out>
bool ReadPlain(const wxString& path, int fd, long long size, unsigned long long maxData, Out& out,
               unsigned long long& total)
{
    out.Grow((size_t)size + 1, 0);
    wxString why;
    if (!ReadAll(fd, out.Data(), size, why)) {
        SetError(path, why);
        return false;
    }
    total = (unsigned long long)size;
    unsigned long long cap = total;
    char probe[4096];
    for (;;) {
        // Full: a small read finds the end without growing.
        char* to = total == cap ? probe : out.Data() + total;
        const size_t want = total == cap ? sizeof probe : (size_t)std::min<unsigned long long>(cap - total, 1u << 30);
        const ssize_t got = ::read(fd, to, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            SetError(path, ReadFailure(errno));
            return false;
        }
        if (got == 0) return true;
        if ((unsigned long long)got > maxData - total) {
            SetError(path, TooLarge(maxData));
            return false;
        }
        if (to == probe) {
            cap = std::min(std::max(cap * 2, total + sizeof probe), maxData);
            out.Grow((size_t)cap + 1, (size_t)total);
            std::memcpy(out.Data() + total, probe, (size_t)got);
        }
        total += (unsigned long long)got;
    }
}

enum StreamResult { STREAM_OK, STREAM_CORRUPT, STREAM_TOO_LARGE };

// Reads the decompressed stream straight into the output, at most maxBytes. The output ends
// with room for the closing zero byte. More data than maxBytes is an error when refuseMore is
// set, else the read just stops there.
template <class Out>
StreamResult ReadStream(gzFile file, Out& out, unsigned long long maxBytes, bool refuseMore,
                        unsigned long long hint, unsigned long long& total)
{
    const unsigned long long chunk = GReadPiece;  // also keeps within gzread's 32-bit counts
    const unsigned probeSize = 1u << 16;
    unsigned long long cap = hint < probeSize ? probeSize : hint;
    if (cap > maxBytes) cap = maxBytes;
    out.Grow((size_t)cap + 1, 0);
    total = 0;
    std::unique_ptr<char[]> probe;
    for (;;) {
        if (total == maxBytes) {
            if (!refuseMore) break;
            char one;
            int got = gzread(file, &one, 1);
            if (got < 0) return STREAM_CORRUPT;
            if (got > 0) return STREAM_TOO_LARGE;
            break;
        }
        if (total == cap) {
            // Full: a small read tells the end of the stream from more data without growing.
            if (!probe) probe.reset(new char[probeSize]);
            unsigned want = (unsigned)std::min<unsigned long long>(probeSize, maxBytes - total);
            int got = gzread(file, probe.get(), want);
            if (got < 0) return STREAM_CORRUPT;
            if (got == 0) break;
            unsigned long long grown = std::min(cap * 2, maxBytes);
            if (grown < total + (unsigned long long)got) grown = total + (unsigned long long)got;
            out.Grow((size_t)grown + 1, (size_t)total);
            std::memcpy(out.Data() + total, probe.get(), (size_t)got);
            total += (unsigned long long)got;
            cap = grown;
            continue;
        }
        unsigned want = (unsigned)std::min(std::min(cap - total, maxBytes - total), chunk);
        out.Ready((size_t)total, want);
        int got = gzread(file, out.Data() + total, want);
        if (got < 0) return STREAM_CORRUPT;
        if (got == 0) break;
        total += (unsigned long long)got;
    }
    int err = Z_OK;
    gzerror(file, &err);
    return err == Z_OK ? STREAM_OK : STREAM_CORRUPT;
}

// Closes the stream; a stream that ended in the middle is an error here too.
bool CloseGZ(GZPtr& file)
{
    return gzclose(file.release()) == Z_OK;
}

// A gzip file's data into the output: at most blocks bytes (more is no error), and more than
// maxData bytes is refused.
template <class Out>
bool ReadGZ(const wxString& path, Out& out, unsigned long long maxData, unsigned long long blocks,
            unsigned long long& total)
{
    unsigned long long hint = 0;
    GZPtr file = OpenGZ(path, hint);
    if (!file) return false;
    StreamResult r = ReadStream(file.get(), out, std::min(maxData, blocks), blocks > maxData, hint, total);
    const int error = errno;  // of the read that failed, when one did
    if (r == STREAM_TOO_LARGE) {
        SetError(path, TooLarge(maxData));
        return false;
    }
    if (r != STREAM_OK) {
        SetError(path, GZFailure(file.get(), error));
        return false;
    }
    if (!CloseGZ(file)) {
        SetError(path, GDamaged);
        return false;
    }
    return true;
}

// A regular file for a whole read, refused when larger than maxData; its size in size.
int OpenWithin(const wxString& path, unsigned long long maxData, long long& size)
{
    int fd = OpenRegular(path, size);
    if (fd >= 0 && (unsigned long long)size > maxData) {
        ::close(fd);
        SetError(path, TooLarge(maxData, size));
        return -1;
    }
    return fd;
}

// The whole file (or, with a block limit, the beginning of a gzip file) into a string, with
// the closing zero byte in it (keepZero) or after it. gz: read as a gzip stream, whatever the
// file's name.
int ReadToString(std::string* out, const wxString& path, bool gz, int limit, long long maxBytes, bool keepZero)
{
    const unsigned long long maxData = MaxOf(maxBytes);
    StringOut data;
    unsigned long long total = 0;
    if (gz) {
        // limit k reads at most k + 1 blocks of 512 KiB
        unsigned long long blocks = limit < 0 ? ULLONG_MAX : ((unsigned long long)limit + 1) * GLargeBlock;
        if (!ReadGZ(path, data, maxData, blocks, total)) return 0;
    } else {
        long long size = 0;
        Fd fd(OpenWithin(path, maxData, size));
        if (fd.fd < 0) return 0;
        data.plain = true;
        if (!ReadPlain(path, fd.fd, size, maxData, data, total)) return 0;
    }
    data.s.resize((size_t)total + (keepZero ? 1 : 0));
    if (keepZero) data.s[(size_t)total] = 0;
    out->swap(data.s);
    return 1;
}

}  // namespace

long long UseGZ_cls::GetDefaultMaxBytes()
{
    long pages = ::sysconf(_SC_PHYS_PAGES), pageSize = ::sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 1LL << 33;
    return (long long)pages * pageSize / 2;
}

wxString UseGZ_cls::GetStrLastError()
{
    return wxString::FromUTF8(tLastError.c_str());
}

bool UseGZ_cls::IsRegularFile(const wxString& path)
{
    wxCharBuffer name = path.fn_str();
    struct stat st;
    return name.data() && *name.data() && ::stat(name.data(), &st) == 0 && S_ISREG(st.st_mode);
}

FILE* UseGZ_cls::OpenRegularFile(const wxString& path)
{
    long long size = 0;
    int fd = OpenRegular(path, size);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

int UseGZ_cls::CopyToMemory(unsigned char** buffer, wxString path, long long& length, long long maxBytes)
{
    if (IsGZ(path)) return CopyToMemoryGZ(buffer, path, length, maxBytes);
    return Guarded(path, [&]() {
        const unsigned long long maxData = MaxOf(maxBytes);
        long long size = 0;
        Fd fd(OpenWithin(path, maxData, size));
        if (fd.fd < 0) return 0;
        ArrayOut out;
        out.plain = true;
        unsigned long long total = 0;
        if (!ReadPlain(path, fd.fd, size, maxData, out, total)) return 0;
        out.p[(size_t)total] = 0;
        length = (long long)total + 1;
        *buffer = out.p.release();
        return 1;
    });
}

int UseGZ_cls::CopyToMemoryGZ(unsigned char** buffer, wxString path, long long& length, long long maxBytes)
{
    return Guarded(path, [&]() {
        ArrayOut out;
        unsigned long long total = 0;
        if (!ReadGZ(path, out, MaxOf(maxBytes), ULLONG_MAX, total)) return 0;
        out.p[(size_t)total] = 0;
        length = (long long)total + 1;
        *buffer = out.p.release();
        return 1;
    });
}

int UseGZ_cls::CopyToString(std::string* out, wxString path, int limit, long long maxBytes)
{
    if (IsGZ(path)) return CopyToStringGZ(out, path, limit, maxBytes);
    return Guarded(path, [&]() { return ReadToString(out, path, false, limit, maxBytes, true); });
}

int UseGZ_cls::CopyToStringGZ(std::string* out, wxString path, int limit, long long maxBytes)
{
    return Guarded(path, [&]() { return ReadToString(out, path, true, limit, maxBytes, true); });
}

int UseGZ_cls::CopyToText(std::string* out, wxString path, long long maxBytes)
{
    return Guarded(path, [&]() { return ReadToString(out, path, IsGZ(path), -1, maxBytes, false); });
}

// ---------------------------------------------------------------------------------------------
// Line counts

static int ClampLines(unsigned long long lines)
{
    return lines > (unsigned long long)INT_MAX ? INT_MAX : (int)lines;
}

int UseGZ_cls::GetLineNumber(wxString path)
{
    if (IsGZ(path)) return GetLineNumberGZ(path);
    return Guarded(path, [&]() {
        long long size = 0;
        Fd fd(OpenRegular(path, size));
        if (fd.fd < 0) return 0;
        std::unique_ptr<char[]> piece(new char[GSmallBlock]);
        unsigned long long lines = 0;
        char last = '\n';
        for (;;) {
            ssize_t got = ::read(fd.fd, piece.get(), GSmallBlock);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                SetError(path, ReadFailure(errno));
                return 0;
            }
            if (got == 0) break;
            lines += (unsigned long long)std::count(piece.get(), piece.get() + got, '\n');
            last = piece[got - 1];
        }
        if (last != '\n') lines++;
        return ClampLines(lines);
    });
}

int UseGZ_cls::GetLineNumberGZ(wxString path)
{
    return Guarded(path, [&]() {
        unsigned long long hint = 0;
        GZPtr file = OpenGZ(path, hint);
        if (!file) return 0;
        std::unique_ptr<char[]> piece(new char[GLargeBlock]);
        unsigned long long lines = 0;
        char last = '\n';
        int got;
        while ((got = gzread(file.get(), piece.get(), GLargeBlock)) > 0) {
            lines += (unsigned long long)std::count(piece.get(), piece.get() + got, '\n');
            last = piece[got - 1];
        }
        if (got < 0) {
            SetError(path, GZFailure(file.get(), errno));
            return 0;
        }
        if (!CloseGZ(file)) {
            SetError(path, GDamaged);
            return 0;
        }
        if (last != '\n') lines++;
        return ClampLines(lines);
    });
}

// ---------------------------------------------------------------------------------------------
// gzip write

int UseGZ_cls::SaveMemoryToGZ(wxString path, char* data, long long length)
{
    if (length < 0 || (!data && length > 0)) return 0;
    FilePreference_cls* pref = ClassProvider_cls::GetPCFilePreference();
    const long long quality = pref ? pref->GetGZQuality() : 0;
    const char* mode = quality == 1 ? "wb1" : "wb9";

    auto write = [&](int fd) {
        int own = ::dup(fd);  // gzclose closes its descriptor; the caller still syncs fd
        if (own < 0) return false;
        gzFile file = gzdopen(own, mode);
        if (!file) {
            ::close(own);
            return false;
        }
        bool ok = true;
        long long written = 0;
        const long long chunk = 1LL << 30;  // gzwrite takes an unsigned length
        while (ok && written < length) {
            unsigned n = (unsigned)std::min(length - written, chunk);
            ok = gzwrite(file, data + written, n) == (int)n;
            written += n;
        }
        return gzclose(file) == Z_OK && ok;
    };
    wxString why;
    if (SaveFile_cls::Replace(path, write, &why)) return 1;
    SetError(path, why);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// gzip stream

GZStreamBuf_cls::GZStreamBuf_cls() : mvPiece(PIECE) { setg(mvPiece.data(), mvPiece.data(), mvPiece.data()); }

GZStreamBuf_cls::~GZStreamBuf_cls()
{
    if (mpFile) gzclose(mpFile);
}

bool GZStreamBuf_cls::Open(const wxString& path)
{
    return Guarded(path, [&]() {
        unsigned long long hint = 0;
        long long size = 0;
        // zlib's buffers no larger than a piece or two: it unpacks as far as they reach.
        GZPtr file = OpenGZ(path, hint, PIECE, &size);
        if (!file) return 0;
        if (mpFile) gzclose(mpFile);
        mpFile = file.release();
        mstrPath = path;
        mnFileBytes = size;
        mnBase = mnUnpacked = 0;
        mbEnd = mbDamaged = false;
        setg(mvPiece.data(), mvPiece.data(), mvPiece.data());
        return 1;
    }) != 0;
}

bool GZStreamBuf_cls::Fill()
{
    mnBase += egptr() - eback();
    setg(mvPiece.data(), mvPiece.data(), mvPiece.data());
    if (!mpFile || mbEnd) return false;
    const int got = gzread(mpFile, mvPiece.data(), (unsigned)mvPiece.size());
    const int error = errno;
    if (got <= 0) {
        // A stream cut short ends without an error of gzread's own; zlib still records it.
        int err = Z_OK;
        gzerror(mpFile, &err);
        if (got < 0 || err != Z_OK) {
            mbDamaged = true;
            SetError(mstrPath, GZFailure(mpFile, error));
        }
        mbEnd = true;
        return false;
    }
    mnUnpacked += got;
    setg(mvPiece.data(), mvPiece.data(), mvPiece.data() + got);
    return true;
}

GZStreamBuf_cls::int_type GZStreamBuf_cls::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (!Fill()) return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

GZStreamBuf_cls::pos_type GZStreamBuf_cls::SeekTo(long long target)
{
    if (!mpFile || target < 0) return pos_type(off_type(-1));
    if (target < mnBase) {
        if (gzrewind(mpFile) != 0) return pos_type(off_type(-1));
        mnBase = 0;
        mbEnd = false;
        setg(mvPiece.data(), mvPiece.data(), mvPiece.data());
    }
    while (target > mnBase + (egptr() - eback())) {
        if (!Fill()) return pos_type(off_type(-1));
    }
    setg(eback(), eback() + (target - mnBase), egptr());
    return pos_type(off_type(target));
}

GZStreamBuf_cls::pos_type GZStreamBuf_cls::seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode)
{
    long long from = mnBase + (gptr() - eback());
    if (dir == std::ios_base::beg) {
        from = 0;
    } else if (dir == std::ios_base::end) {
        while (Fill()) {
        }
        if (mbDamaged) return pos_type(off_type(-1));
        from = mnBase;
    }
    return SeekTo(from + (long long)off);
}

GZStreamBuf_cls::pos_type GZStreamBuf_cls::seekpos(pos_type pos, std::ios_base::openmode which)
{
    return seekoff(off_type(pos), std::ios_base::beg, which);
}
