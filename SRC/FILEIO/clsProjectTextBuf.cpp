/*
 * Presents a zero-terminated byte text as a stream of wide characters, decoded a block at a time.
 * Open must run first: it measures the text and picks ASCII, the locale's multibyte encoding or
 * UTF-8, and it refuses text that none of them reads. underflow decodes the next block into mVWide
 * with carriage returns dropped, so every stream position counts wide characters without them. The
 * tables of each block's byte start, character start and conversion state grow as blocks are first
 * decoded, which lets seekoff go back by decoding an earlier block again. msnBytesExamined adds up
 * the bytes scanned by every instance.
 */
#include "FILEIO/clsProjectTextBuf.h"

#include <wx/string.h>

#include <langinfo.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string>

#include "CORE/clsMisc.h"

// A block starts at a byte offset s, takes at least this many bytes and ends just after the next
// newline (or at the text's end), e.g. from 0 with a newline at byte 70000 it ends at 70001.
size_t ProjectTextBuf_cls::msnBlockByte = 1 << 16;
std::atomic<unsigned long long> ProjectTextBuf_cls::msnBytesExamined{0};

namespace {

// True when the locale's multibyte encoding reads bytes below 0x80 as ASCII.
bool LocaleIsAsciiCompatible()
{
    // Each codeset listed maps bytes below 0x80 to the same characters, so an all-ASCII text can
    // be widened byte by byte.
    const char* codeset = nl_langinfo(CODESET);
    return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "ANSI_X3.4-1968") == 0 ||
                       std::strncmp(codeset, "ISO-8859-", 9) == 0);
}

// Drops the carriage returns of n characters in place; the count left.
size_t DropCarriageReturns(wchar_t* w, size_t n)
{
    // A carriage return is copied but k does not advance, so the next character overwrites it,
    // e.g. "a\r\nb" (4) becomes "a\nb" (3); k never passes i, so the work can be done in place.
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        w[k] = w[i];
        k += w[i] != L'\r';
    }
    return k;
}

}  // namespace

ProjectTextBuf_cls::ProjectTextBuf_cls(const char* bytes) : mpBytes(bytes ? bytes : ""), mnByte(0)
{
    // A null get area makes the first underflow start at block 0.
    setg(nullptr, nullptr, nullptr);
}

bool ProjectTextBuf_cls::Open()
{
    const unsigned char* u = (const unsigned char*)mpBytes;
    size_t n = 0;
    // This pass both measures the text and ORs its bytes; a result below 0x80 means no byte has
    // its high bit set.
    unsigned char any = 0;
    while (u[n]) any |= u[n++];
    mnByte = n;
    unsigned long long looked = n;
    if (any < 0x80 && LocaleIsAsciiCompatible()) {
        mEncoding = kAscii;
    } else {
        std::mbstate_t state{};
        const char* src = mpBytes;
        // The locale check reads the whole text a second time.
        looked += n;
        // With no destination, mbsrtowcs only converts and counts; (size_t)-1 marks an invalid
        // sequence anywhere in the text.
        if (std::mbsrtowcs(nullptr, &src, 0, &state) != (size_t)-1) {
            mEncoding = kLocale;
        } else {
            // The writer writes UTF-8: a text the locale cannot read is tried as such. A line end
            // never falls inside a UTF-8 character, so the blocks are valid when the whole is.
            for (size_t s = 0; s < mnByte;) {
                const size_t e = BlockEnd(s);
                looked += e - s;
                // A block is never empty, so an empty result is taken as a failure, and the whole
                // text is refused.
                if (Misc_cls::FromUTF8Text(mpBytes + s, e - s).empty()) {
                    msnBytesExamined.fetch_add(looked, std::memory_order_relaxed);
                    return false;
                }
                s = e;
            }
            mEncoding = kUTF8;
        }
    }
    msnBytesExamined.fetch_add(looked, std::memory_order_relaxed);
    // One entry is known at the start: block 0 at byte 0 and character 0 in the initial state. The
    // three tables always have the same length, and their last entry is the start of a block not
    // yet decoded, or the text's end.
    mVByteStart.assign(1, 0);
    mVCharStart.assign(1, 0);
    mVState.assign(1, std::mbstate_t{});
    mnBlock = 0;
    setg(nullptr, nullptr, nullptr);
    return true;
}

size_t ProjectTextBuf_cls::BlockEnd(size_t start) const
{
    // The max keeps a zero block size from making from start - 1.
    const size_t from = start + std::max<size_t>(msnBlockByte, 1) - 1;
    if (from >= mnByte) return mnByte;
    const void* nl = std::memchr(mpBytes + from, '\n', mnByte - from);
    const size_t end = nl ? (size_t)((const char*)nl - mpBytes) + 1 : mnByte;
    msnBytesExamined.fetch_add(end - from, std::memory_order_relaxed);
    return end;
}

// Each byte yields at most one wide character, so mVWide needs the block's byte count plus one.
bool ProjectTextBuf_cls::DecodeBlock(size_t k)
{
    const size_t start = mVByteStart[k];
    const size_t end = BlockEnd(start);
    std::mbstate_t state = mVState[k];
    size_t count = 0;
    msnBytesExamined.fetch_add(end - start, std::memory_order_relaxed);
    try {
        if (mVWide.size() < end - start + 1) mVWide.resize(end - start + 1);
        wchar_t* w = mVWide.data();
        if (mEncoding == kAscii) {
            const unsigned char* b = (const unsigned char*)mpBytes;
            for (size_t i = start; i < end; ++i) {
                w[count] = (wchar_t)b[i];
                count += b[i] != '\r';
            }
        } else if (mEncoding == kLocale) {
            const char* src = mpBytes + start;
            // The state saved at the block's start is passed in, and the state left at its end is
            // recorded as the start of the next block.
            count = mbsnrtowcs(w, &src, end - start, mVWide.size(), &state);
            if (count == (size_t)-1) {
                mbFailed = true;
                return false;
            }
            count = DropCarriageReturns(w, count);
        } else {
            const wxString text = Misc_cls::FromUTF8Text(mpBytes + start, end - start);
            const std::wstring wide = text.ToStdWstring();
            // The cap keeps the copy inside mVWide.
            const size_t n = std::min(wide.size(), mVWide.size());
            std::copy(wide.begin(), wide.begin() + (std::ptrdiff_t)n, w);
            count = DropCarriageReturns(w, n);
        }
    } catch (const std::bad_alloc&) {
        // When resizing or converting runs out of memory, the stream ends here and IsFailed
        // reports it.
        mbFailed = true;
        return false;
    }
    // Only decoding the last known block adds the next block's entry. Decoding an earlier block
    // again after a seek leaves the tables unchanged.
    if (k + 1 == mVByteStart.size()) {
        mVByteStart.push_back(end);
        mVCharStart.push_back(mVCharStart[k] + (long long)count);
        mVState.push_back(state);
    }
    mnBlock = k;
    setg(mVWide.data(), mVWide.data(), mVWide.data() + count);
    return true;
}

ProjectTextBuf_cls::int_type ProjectTextBuf_cls::underflow()
{
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // The block after the current one; a block that held only carriage returns is passed over.
    size_t k = eback() ? mnBlock + 1 : 0;
    // The last entry's byte start equals mnByte once the text has been decoded to its end.
    while (k < mVByteStart.size() && mVByteStart[k] < mnByte) {
        if (!DecodeBlock(k)) return traits_type::eof();
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        ++k;
    }
    return traits_type::eof();
}

ProjectTextBuf_cls::pos_type ProjectTextBuf_cls::seekoff(off_type off, std::ios_base::seekdir dir,
                                                         std::ios_base::openmode which)
{
    const pos_type refused(off_type(-1));
    if (!(which & std::ios_base::in)) return refused;
    // The character position of gptr; 0 before any block has been decoded.
    const long long here = eback() ? mVCharStart[mnBlock] + (gptr() - eback()) : 0;
    // Decodes forward until the known blocks reach the position (or the text ends).
    auto reach = [this](long long target) {
        // This decodes blocks one after another until the last known character start passes the
        // target. Along the way, the current block becomes the last one decoded.
        while (target >= mVCharStart.back() && mVByteStart.back() < mnByte)
            if (!DecodeBlock(mVByteStart.size() - 1)) return false;
        return true;
    };
    long long target;
    if (dir == std::ios_base::beg) {
        target = off;
    } else if (dir == std::ios_base::cur) {
        target = here + off;
    } else {
        if (!reach(LLONG_MAX)) return refused;
        target = mVCharStart.back() + off;
    }
    if (target < 0) return refused;
    // A target inside the current get area, its end included, only moves gptr.
    if (eback() && target >= mVCharStart[mnBlock] && target <= mVCharStart[mnBlock] + (egptr() - eback())) {
        setg(eback(), eback() + (target - mVCharStart[mnBlock]), egptr());
        return pos_type(target);
    }
    if (!reach(target) || target > mVCharStart.back()) return refused;
    // The last block that starts at or before the position; the end of the text lies in the
    // last block decoded.
    size_t k = (size_t)(std::upper_bound(mVCharStart.begin(), mVCharStart.end(), target) - mVCharStart.begin()) - 1;
    if (k + 1 == mVCharStart.size()) {
        if (k == 0) {
            setg(nullptr, nullptr, nullptr);
            return pos_type(target);
        }
        --k;
    }
    if (!DecodeBlock(k)) return refused;
    setg(eback(), eback() + (target - mVCharStart[k]), egptr());
    return pos_type(target);
}

ProjectTextBuf_cls::pos_type ProjectTextBuf_cls::seekpos(pos_type pos, std::ios_base::openmode which)
{
    // Positions count decoded wide characters without carriage returns, not bytes.
    return seekoff(off_type(pos), std::ios_base::beg, which);
}
