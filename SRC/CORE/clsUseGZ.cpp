#include "CORE/clsUseGZ.h"

#include <wx/filename.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "PREFERENCE/clsPreference.h"

wxString UseGZ_cls::msstrZLib;
long UseGZ_cls::msVersionMajor = 0;
long UseGZ_cls::msVersionSub = 0;
long UseGZ_cls::msVersionSubSub = 0;

static const unsigned GSmallBlock = 8192;  // pieces of the plain line count
static const unsigned GLargeBlock = 0x80000;  // 512 KiB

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

// ---------------------------------------------------------------------------------------------
// Plain files

namespace {

struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

// Opens a regular file for reading and gives its size; directories and devices are refused,
// since their size says nothing about what a read would give.
FilePtr OpenPlain(const wxString& path, long long& size)
{
    FilePtr file(std::fopen(path.fn_str(), "rb"));
    if (!file) return nullptr;
    struct stat st;
    if (fstat(fileno(file.get()), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    if (fseeko(file.get(), 0, SEEK_END) != 0) return nullptr;
    off_t end = ftello(file.get());
    if (end < 0 || fseeko(file.get(), 0, SEEK_SET) != 0) return nullptr;
    size = (long long)end;
    return file;
}

bool ReadAll(FILE* file, char* out, long long size)
{
    return std::fread(out, 1, (size_t)size, file) == (size_t)size;
}

// ---------------------------------------------------------------------------------------------
// gzip streams

struct GZCloser {
    void operator()(gzFile_s* f) const { gzclose(f); }
};
using GZPtr = std::unique_ptr<gzFile_s, GZCloser>;

GZPtr OpenGZ(const wxString& path)
{
    return GZPtr(gzopen(path.fn_str(), "rb"));
}

// The decompressed size of a gzip file, as its trailer tells it (modulo 4 GiB, last member
// only); for data that is not compressed, the file size. Only a first guess for the buffer:
// it is capped by what deflate can expand the file to, so a damaged trailer costs nothing.
unsigned long long SizeHint(const wxString& path)
{
    long long size = 0;
    FilePtr file = OpenPlain(path, size);
    if (!file || size < 18) return size > 0 ? (unsigned long long)size : 0;
    unsigned char head[2], tail[4];
    if (std::fread(head, 1, 2, file.get()) != 2 || head[0] != 0x1f || head[1] != 0x8b) return (unsigned long long)size;
    if (fseeko(file.get(), -4, SEEK_END) != 0 || std::fread(tail, 1, 4, file.get()) != 4) return 0;
    unsigned long long isize = tail[0] | (tail[1] << 8) | (tail[2] << 16) | ((unsigned long long)tail[3] << 24);
    unsigned long long cap = (unsigned long long)size * 1032;
    return isize < cap ? isize : cap;
}

// Large buffers are filled page by page; asking for huge pages first saves most of the page
// faults, which cost more than the decompression itself on some machines.
void AdviseHugePages(void* data, size_t bytes)
{
    const uintptr_t huge = 2u << 20;
    if (bytes < 2 * huge) return;
    uintptr_t begin = ((uintptr_t)data + huge - 1) & ~(huge - 1);
    uintptr_t end = ((uintptr_t)data + bytes) & ~(huge - 1);
    if (end > begin) madvise((void*)begin, end - begin, MADV_HUGEPAGE);
}

// Growable outputs of the whole-stream read: a caller's string, or a new[] array.
struct StringOut {
    std::string s;
    char* Data() { return &s[0]; }
    void Grow(size_t n, size_t)
    {
        s.reserve(n);
        AdviseHugePages(&s[0], n);
        s.resize(n);
    }
};
struct ArrayOut {
    std::unique_ptr<unsigned char[]> p;
    char* Data() { return (char*)p.get(); }
    void Grow(size_t n, size_t keep)
    {
        std::unique_ptr<unsigned char[]> bigger(new unsigned char[n]);
        AdviseHugePages(bigger.get(), n);
        if (keep) std::memcpy(bigger.get(), p.get(), keep);
        p.swap(bigger);
    }
};

// Reads the decompressed stream straight into the output, at most maxBytes. The output ends
// with room for the closing zero byte. False when the stream is corrupt or ends early; a stop
// at maxBytes is no error.
template <class Out>
bool ReadStream(gzFile file, Out& out, unsigned long long maxBytes, unsigned long long hint,
                unsigned long long& total)
{
    const unsigned long long chunk = 1ULL << 30;  // gzread takes and returns 32-bit counts
    unsigned long long cap = hint < (1u << 16) ? (1u << 16) : hint;
    if (cap > maxBytes) cap = maxBytes;
    out.Grow((size_t)cap + 1, 0);
    total = 0;
    std::unique_ptr<char[]> probe;
    while (total < maxBytes) {
        if (total == cap) {
            // Full: a small read tells the end of the stream from more data without growing.
            if (!probe) probe.reset(new char[1u << 16]);
            unsigned want = (unsigned)std::min<unsigned long long>(1u << 16, maxBytes - total);
            int got = gzread(file, probe.get(), want);
            if (got < 0) return false;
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
        int got = gzread(file, out.Data() + total, want);
        if (got < 0) return false;
        if (got == 0) break;
        total += (unsigned long long)got;
    }
    int err = Z_OK;
    gzerror(file, &err);
    return err == Z_OK;
}

// Closes the stream; a stream that ended in the middle is an error here too.
bool CloseGZ(GZPtr& file)
{
    return gzclose(file.release()) == Z_OK;
}

}  // namespace

int UseGZ_cls::CopyToMemory(unsigned char** buffer, wxString path, long long& length)
{
    if (IsGZ(path)) return CopyToMemoryGZ(buffer, path, length);
    long long size = 0;
    FilePtr file = OpenPlain(path, size);
    if (!file) return 0;
    std::unique_ptr<unsigned char[]> data(new unsigned char[(size_t)size + 1]);
    AdviseHugePages(data.get(), (size_t)size + 1);
    data[(size_t)size] = 0;
    if (!ReadAll(file.get(), (char*)data.get(), size)) return 0;
    length = size + 1;
    *buffer = data.release();
    return 1;
}

int UseGZ_cls::CopyToMemoryGZ(unsigned char** buffer, wxString path, long long& length)
{
    GZPtr file = OpenGZ(path);
    if (!file) return 0;
    gzbuffer(file.get(), GLargeBlock);
    ArrayOut out;
    unsigned long long total = 0;
    if (!ReadStream(file.get(), out, ULLONG_MAX - 1, SizeHint(path), total)) return 0;
    if (!CloseGZ(file)) return 0;
    out.p[(size_t)total] = 0;
    length = (long long)total + 1;
    *buffer = out.p.release();
    return 1;
}

int UseGZ_cls::CopyToString(std::string* out, wxString path, int limit)
{
    if (IsGZ(path)) return CopyToStringGZ(out, path, limit);
    long long size = 0;
    FilePtr file = OpenPlain(path, size);
    if (!file) return 0;
    StringOut data;
    data.Grow((size_t)size + 1, 0);
    if (!ReadAll(file.get(), data.Data(), size)) return 0;
    out->swap(data.s);
    return 1;
}

int UseGZ_cls::CopyToStringGZ(std::string* out, wxString path, int limit)
{
    GZPtr file = OpenGZ(path);
    if (!file) return 0;
    gzbuffer(file.get(), GLargeBlock);
    // limit k reads at most k + 1 blocks of 512 KiB
    unsigned long long maxBytes = limit < 0 ? ULLONG_MAX - 1 : ((unsigned long long)limit + 1) * GLargeBlock;
    StringOut data;
    unsigned long long total = 0;
    if (!ReadStream(file.get(), data, maxBytes, SizeHint(path), total)) return 0;
    if (!CloseGZ(file)) return 0;
    data.s.resize((size_t)total + 1);
    data.s[(size_t)total] = 0;
    out->swap(data.s);
    return 1;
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
    long long size = 0;
    FilePtr file = OpenPlain(path, size);
    if (!file) return 0;
    std::unique_ptr<char[]> piece(new char[GSmallBlock]);
    unsigned long long lines = 0;
    char last = '\n';
    size_t got;
    while ((got = std::fread(piece.get(), 1, GSmallBlock, file.get())) > 0) {
        lines += (unsigned long long)std::count(piece.get(), piece.get() + got, '\n');
        last = piece[got - 1];
    }
    if (last != '\n') lines++;
    return ClampLines(lines);
}

int UseGZ_cls::GetLineNumberGZ(wxString path)
{
    GZPtr file = OpenGZ(path);
    if (!file) return 0;
    gzbuffer(file.get(), GLargeBlock);
    std::unique_ptr<char[]> piece(new char[GLargeBlock]);
    unsigned long long lines = 0;
    char last = '\n';
    int got;
    while ((got = gzread(file.get(), piece.get(), GLargeBlock)) > 0) {
        lines += (unsigned long long)std::count(piece.get(), piece.get() + got, '\n');
        last = piece[got - 1];
    }
    if (got < 0 || !CloseGZ(file)) return 0;
    if (last != '\n') lines++;
    return ClampLines(lines);
}

// ---------------------------------------------------------------------------------------------
// gzip write

int UseGZ_cls::SaveMemoryToGZ(wxString path, char* data, long long length)
{
    if (length < 0 || (!data && length > 0)) return 0;
    long long quality = 0;
    Preference_cls* pref = ClassProvider_cls::GetPCPreference();
    if (pref) quality = pref->mCPrefGZQuality.GetBodyINT();
    const char* mode = quality == 1 ? "wb1" : "wb9";

    // The stream goes to a new file beside the target that replaces it only when every write
    // and the close succeeded, so a failed write never leaves a damaged file behind.
    wxCharBuffer target = path.fn_str();
    if (!target.data() || !*target.data()) return 0;
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; attempt++) {
        temp = std::string(target.data()) + ".tmp" + std::to_string((long)getpid()) + "-" +
               std::to_string(counter.fetch_add(1));
        fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return 0;
    }
    if (fd < 0) return 0;
    gzFile file = gzdopen(fd, mode);
    if (!file) {
        close(fd);
        unlink(temp.c_str());
        return 0;
    }
    bool ok = true;
    long long written = 0;
    const long long chunk = 1LL << 30;  // gzwrite takes an unsigned length
    while (ok && written < length) {
        unsigned n = (unsigned)(length - written < chunk ? length - written : chunk);
        ok = gzwrite(file, data + written, n) == (int)n;
        written += n;
    }
    if (gzclose(file) != Z_OK) ok = false;
    if (ok && std::rename(temp.c_str(), target.data()) != 0) ok = false;
    if (!ok) {
        unlink(temp.c_str());
        return 0;
    }
    return 1;
}
