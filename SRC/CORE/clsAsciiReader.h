// Reading whole text files, and scanners over raw character buffers of data files: a cursor
// (moved by the scanner) and an inclusive end pointer. Stateless; readers derive from it.
#pragma once
#include <wx/string.h>

#include <vector>

class AsciiReader_cls {
public:
    // Appends every line of the text file followed by "\n", then one more "\n"; 0 when the
    // file cannot be read (text unchanged). fromWorkingDir: the path is relative to the
    // working directory recorded at start-up.
    // At most UseGZ_cls::mscTextMaxBytes: these are shader sources.
    int GetStrFullFromFile(wxString path, wxString& text, bool fromWorkingDir) const;
    // The lines of a small text file (ends "\n", "\r\n" or "\r"; the encoding found by its
    // byte-order mark, else UTF-8, else Latin-1); false, lines unchanged, when the file cannot be
    // read or is larger than maxBytes, with the reason in UseGZ_cls::GetStrLastError.
    static bool GetVLineFromFile(const wxString& path, std::vector<wxString>& lines, long long maxBytes);
    // Widens a plain ASCII text of at most capacity characters into out and returns its length;
    // returns capacity + 1 when the text is longer or has other characters (out then undefined).
    // Program texts are widened so without a temporary string.
    static size_t WidenPlainAscii(const char* text, wchar_t* out, size_t capacity)
    {
        size_t n = 0;
        for (; text[n]; ++n) {
            if (n == capacity || (unsigned char)text[n] >= 0x80) return capacity + 1;
            out[n] = (wchar_t)(unsigned char)text[n];
        }
        return n;
    }
    // The whole file plus a zero byte in a new[] array owned by the caller; length is the file
    // size. Null on failure, length unchanged.
    char* GetPNewBufferFromFile(wxString path, long& length) const;

    int IsCharExist(const char* text, char terminator, char c) const;
    int SearchChar(const char** cursor, char c, const char* end) const;
    int SearchTagStr(const char** cursor, const char* tag, const char* end, bool keepAfter) const;
    void GetStrUptoLineEnd(const char** cursor, char* out, const char* end) const;
    float ReadFloat(const char** cursor, char separator) const;
    int ReadInt(const char** cursor, char separator) const;
    long long ReadLongLong(const char** cursor, char separator) const;
    int ReadBool(const char** cursor, char separator) const;
};
