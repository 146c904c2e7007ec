// Scanning helpers shared by the OBJ and MTL readers: whole-file reading (plain or gzip by
// extension) and line-wise tokens over a byte buffer. Blanks are spaces and tabs; a line ends at
// "\n" (a "\r" before it is not part of the line).
#pragma once
#include <wx/string.h>

#include <cstddef>
#include <string>

class WavefrontText_cls {
public:
    // The file's bytes (decompressed for ".gz"), at most maxBytes; false when it cannot be
    // read or is larger, with the reason in UseGZ_cls::GetStrLastError.
    static bool ReadWholeFile(const wxString& path, std::string& data, long long maxBytes);

    static bool IsBlank(char c) { return c == ' ' || c == '\t'; }
    static const char* SkipBlanks(const char* p, const char* end)
    {
        while (p < end && IsBlank(*p)) ++p;
        return p;
    }
    // The end of the line at p: the position of its "\n", or end.
    static const char* LineEnd(const char* p, const char* end);
    // The start of the line after the one whose end is lineEnd (end after the last line).
    static const char* NextLine(const char* lineEnd, const char* end)
    {
        return lineEnd < end ? lineEnd + 1 : end;
    }
    // The word at p (up to a blank or the line end) equals the keyword.
    static bool IsWord(const char* p, const char* lineEnd, const char* word, size_t wordLength);
    // The text from p to lineEnd without leading and trailing blanks and carriage returns,
    // as a wx string (UTF-8, or Latin-1 when the bytes are no UTF-8).
    static wxString GetStrRest(const char* p, const char* lineEnd);
    static wxString ToStr(const char* p, size_t n);

    // Reads one number after optional blanks. On success moves p past it; otherwise leaves p
    // and returns false with the value 0.
    static bool ReadFloat(const char*& p, const char* lineEnd, float& value);
    static bool ReadLong(const char*& p, const char* lineEnd, long long& value);
};
