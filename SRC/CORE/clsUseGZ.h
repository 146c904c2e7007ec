// Whole-file reads into memory, plain or gzip-compressed by the extension "gz", line counts
// and gzip writes. Every whole-file read appends one zero byte and counts it in the length. On
// failure (the file cannot be opened, is no regular file, is larger than the reader accepts,
// does not fit in memory, a read of it fails, or a gzip stream is corrupt or cut short) the
// outputs are left untouched, 0 is returned and GetStrLastError tells why. A plain file is read
// to its end, which its status may not tell (a file still growing, the kernel's files of size
// 0). FIFOs, devices and directories are refused before anything is read from them, so no read
// ever blocks.
#pragma once
#include <wx/string.h>

#include <cstdio>
#include <streambuf>
#include <string>
#include <vector>

struct gzFile_s;

class UseGZ_cls {
public:
    static void VersionCheck();

    static int GetLineNumber(wxString path);
    static int GetLineNumberGZ(wxString path);
    // maxBytes: the largest data (decompressed) the caller accepts; a larger file fails with a
    // message. Negative: GetDefaultMaxBytes().
    static int CopyToMemory(unsigned char** buffer, wxString path, long long& length, long long maxBytes = -1);
    static int CopyToMemoryGZ(unsigned char** buffer, wxString path, long long& length, long long maxBytes = -1);
    // limit: for gzip files the read stops after limit + 1 blocks of 512 KiB; negative: whole.
    static int CopyToString(std::string* out, wxString path, int limit, long long maxBytes = -1);
    static int CopyToStringGZ(std::string* out, wxString path, int limit, long long maxBytes = -1);
    // The reading of text files: the string holds exactly the file's bytes (decompressed), so
    // out->size() is the data length and a gzip file reads exactly like the same file plain.
    // c_str() still ends in a zero byte for scanners that stop at one.
    static int CopyToText(std::string* out, wxString path, long long maxBytes = -1);
    // Level 1 when the preference "PrefGZQuality=" is 1, else 9; 0 when anything fails, which
    // leaves an existing file as it was.
    static int SaveMemoryToGZ(wxString path, char* data, long long length);

    // Half the machine's memory: what a whole-file read takes at most unless its caller says.
    static long long GetDefaultMaxBytes();
    // The cap of small text files read whole (a text object's text, key presets, the font and
    // recent-project lists, shader sources, material libraries): none of them comes near it.
    static constexpr long long mscTextMaxBytes = 4LL << 20;
    // Why the last failed call of this thread failed ("<path>: <reason>").
    static wxString GetStrLastError();
    // True for an existing regular file (links followed); false for FIFOs, devices, folders.
    static bool IsRegularFile(const wxString& path);
    // Opens a regular file for reading ("rb") without ever blocking; null for anything else.
    static FILE* OpenRegularFile(const wxString& path);

    // Deflate unpacks a byte to at most this many: a bound of the data a gzip file can hold
    // that needs no unpacking.
    static constexpr long long mscMaxRatio = 1032;

    static wxString msstrZLib;
    static long msVersionMajor;
    static long msVersionSub;
    static long msVersionSubSub;
};

// A gzip file (or, as zlib reads it, plain data) as a stream that unpacks only as far as it is
// read, so that a file's first lines cost a piece of it, not the whole. A seek back unpacks
// again from the start; a seek from the end unpacks to the end. Data that is damaged, cut short
// or whose file fails a read ends the stream there; IsDamaged then tells, and
// UseGZ_cls::GetStrLastError why (for a failed read, the system's reason).
class GZStreamBuf_cls : public std::streambuf {
public:
    GZStreamBuf_cls();
    ~GZStreamBuf_cls() override;
    GZStreamBuf_cls(const GZStreamBuf_cls&) = delete;
    GZStreamBuf_cls& operator=(const GZStreamBuf_cls&) = delete;
    // False, with the reason in UseGZ_cls::GetStrLastError, when the file cannot be opened.
    bool Open(const wxString& path);
    bool IsDamaged() const { return mbDamaged; }
    // The data unpacked so far, every pass counted.
    long long GetUnpackedBytes() const { return mnUnpacked; }
    // The size of the file itself (compressed).
    long long GetFileBytes() const { return mnFileBytes; }
    // What the file's data may be at most, known without unpacking it.
    long long GetMaxDataBytes() const { return mnFileBytes * UseGZ_cls::mscMaxRatio; }

    enum { PIECE = 1 << 16 };

protected:
    int_type underflow() override;
    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type pos, std::ios_base::openmode which) override;

private:
    // The next piece into the get area; false at the end of the data (or where it is damaged).
    bool Fill();
    pos_type SeekTo(long long target);

    gzFile_s* mpFile = nullptr;
    wxString mstrPath;
    std::vector<char> mvPiece;
    long long mnBase = 0;  // the data position of the get area's start
    long long mnUnpacked = 0;
    long long mnFileBytes = 0;
    bool mbEnd = false;
    bool mbDamaged = false;
};
