/*
 * Implements the line scanners over a byte buffer. Every function is bounded by an end pointer,
 * and numbers are parsed with std::from_chars, which ignores the locale.
 */
#include "SCENEOBJ/clsWavefrontText.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "CORE/clsMisc.h"
#include "CORE/clsUseGZ.h"

bool WavefrontText_cls::ReadWholeFile(const wxString& path, std::string& data, long long maxBytes)
{
    return UseGZ_cls::CopyToText(&data, path, maxBytes) != 0;
}

const char* WavefrontText_cls::LineEnd(const char* p, const char* end)
{
    const void* nl = p < end ? std::memchr(p, '\n', (size_t)(end - p)) : nullptr;
    return nl ? static_cast<const char*>(nl) : end;
}

bool WavefrontText_cls::IsWord(const char* p, const char* lineEnd, const char* word,
                               size_t wordLength)
{
    // The length check comes first, so memcmp never reads past the line end.
    if ((size_t)(lineEnd - p) < wordLength || std::memcmp(p, word, wordLength) != 0) return false;
    const char* after = p + wordLength;
    // A carriage return counts as a word end, so "Kd\r" matches Kd in files whose lines end in
    // CRLF.
    return after == lineEnd || IsBlank(*after) || *after == '\r';
}

wxString WavefrontText_cls::ToStr(const char* p, size_t n)
{
    if (n == 0) return wxString();
    wxString s = Misc_cls::FromUTF8Text(p, n);
    // Non-empty bytes that give an empty UTF-8 conversion are read as Latin-1 instead.
    if (s.empty()) s = wxString(p, wxConvISO8859_1, n);
    return s;
}

wxString WavefrontText_cls::GetStrRest(const char* p, const char* lineEnd)
{
    p = SkipBlanks(p, lineEnd);
    const char* e = lineEnd;
    while (e > p && (IsBlank(e[-1]) || e[-1] == '\r')) --e;
    return ToStr(p, (size_t)(e - p));
}

bool WavefrontText_cls::ReadFloat(const char*& p, const char* lineEnd, float& value)
{
    const char* q = SkipBlanks(p, lineEnd);
    // from_chars accepts no leading '+', so it is skipped here.
    if (q < lineEnd && *q == '+') ++q;
    auto r = std::from_chars(q, lineEnd, value);
    if (r.ec == std::errc::result_out_of_range) {
        // As strtod: too large becomes infinite, too small zero, keeping the sign.
        bool tiny = false;
        // The sign after the last exponent marker decides the result: "1e-60" gives 0, and "-1e60"
        // gives negative infinity.
        for (const char* d = q; d + 1 < r.ptr; ++d)
            if (*d == 'e' || *d == 'E') tiny = d[1] == '-';
        value = tiny ? 0.0f : HUGE_VALF;
        if (*q == '-') value = -value;
        p = r.ptr;
        return true;
    }
    if (r.ec != std::errc()) {
        value = 0.0f;
        return false;
    }
    p = r.ptr;
    return true;
}

bool WavefrontText_cls::ReadLong(const char*& p, const char* lineEnd, long long& value)
{
    const char* q = SkipBlanks(p, lineEnd);
    if (q < lineEnd && *q == '+') ++q;
    auto r = std::from_chars(q, lineEnd, value);
    // Unlike ReadFloat, an integer out of range fails and gives 0.
    if (r.ec != std::errc()) {
        value = 0;
        return false;
    }
    p = r.ptr;
    return true;
}
