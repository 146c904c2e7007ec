// The input stream buffer of a project text: decodes the bytes (plain ASCII, the locale's
// multibyte encoding, or UTF-8 when the locale cannot read them) to wide characters one block
// of whole lines at a time, without carriage returns, so that a large project never becomes
// one wide text. Positions count the decoded characters. A receiver that looks a line ahead
// and goes back may seek to any position already decoded; a block left behind is decoded
// again from its first byte.
#pragma once
#include <atomic>
#include <cwchar>
#include <streambuf>
#include <vector>

class ProjectTextBuf_cls : public std::wstreambuf {
public:
    // Over zero-terminated bytes that stay where they are while the buffer is used.
    explicit ProjectTextBuf_cls(const char* bytes);
    // Chooses the encoding for the whole text before anything is handed on; false when the text
    // is valid neither in the locale's encoding nor as UTF-8.
    bool Open();
    // A block could not be decoded (no memory): the stream ended there.
    bool IsFailed() const { return mbFailed; }

    // Least bytes of a block; a block ends after the first line end from there on.
    static size_t msnBlockByte;
    // Bytes that opening a project has looked at so far, counted by every scan of its text
    // (this buffer's and the project reader's checks before it): what the tests hold to a
    // bounded number of looks per byte, whatever the lines.
    static std::atomic<unsigned long long> msnBytesExamined;

protected:
    int_type underflow() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    enum Encoding { kAscii, kLocale, kUTF8 };
    // Byte after the end of the block that starts at byte `start`.
    size_t BlockEnd(size_t start) const;
    // Decodes block k (known, or the one right after the last known) and makes it current.
    bool DecodeBlock(size_t k);

    const char* mpBytes;
    size_t mnByte;
    Encoding mEncoding = kAscii;
    bool mbFailed = false;
    // Per block decoded so far: first byte, first character position, shift state there.
    std::vector<size_t> mVByteStart;
    std::vector<long long> mVCharStart;
    std::vector<std::mbstate_t> mVState;
    size_t mnBlock = 0;  // the current block
    std::vector<wchar_t> mVWide;
};
