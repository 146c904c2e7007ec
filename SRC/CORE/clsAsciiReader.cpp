/*
 * Implements the text-file readers and the buffer scanners declared in the header.
 * GetStrFullFromFile builds on GetVLineFromFile, which has UseGZ_cls copy the file's bytes, then
 * decodes and splits them. GetPNewBufferFromFile gives the raw bytes that the scanners walk. The
 * scanners pass a cursor by address and advance it. SearchChar and GetStrUptoLineEnd set it to
 * null when they find nothing, and SearchChar, SearchTagStr and GetStrUptoLineEnd return at once
 * when handed a null cursor. The Read functions parse at the cursor and then step it onto the next
 * separator.
 */
#include "CORE/clsAsciiReader.h"

#include <wx/convauto.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/strconv.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "CORE/clsClassProvider.h"
#include "CORE/clsNumberText.h"
#include "CORE/clsUseGZ.h"

int AsciiReader_cls::GetStrFullFromFile(wxString path, wxString& text, bool fromWorkingDir) const
{
    if (fromWorkingDir) {
        path = ClassProvider_cls::GetStrStartDir() + "/" + path;
    }
    std::vector<wxString> lines;
    if (!GetVLineFromFile(path, lines, UseGZ_cls::mscTextMaxBytes)) return 0;
    // The text is built in a local string and appended only at the end, so running out of memory
    // leaves the caller's text as it was. For example, lines "a" and "b" append "a\nb\n\n".
    try {
        wxString all;
        for (const wxString& line : lines) {
            all += line;
            all += '\n';
        }
        all += '\n';
        text += all;
        return 1;
    } catch (const std::bad_alloc&) {
        return 0;
    }
}

bool AsciiReader_cls::GetVLineFromFile(const wxString& path, std::vector<wxString>& lines, long long maxBytes)
{
    std::string bytes;
    if (!UseGZ_cls::CopyToText(&bytes, path, maxBytes)) return false;
    try {
        wxLogNull quiet;  // a failed conversion is tried the next way
        // An empty result from non-empty bytes means that decoding failed, so the next converter
        // is tried. Latin-1 gives a character to every byte, so it is the last fallback.
        wxString text(bytes.data(), wxConvAuto(), bytes.size());
        if (text.empty() && !bytes.empty()) text = wxString(bytes.data(), wxConvLibc, bytes.size());
        if (text.empty() && !bytes.empty()) text = wxString(bytes.data(), wxConvISO8859_1, bytes.size());
        // The toolkit's UTF-16 decoder turns some broken surrogate pairs into values beyond
        // Unicode; such a character could never be written back (the converter asserts).
        for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
            const wxUint32 c = (*it).GetValue();
            // Lone surrogate halves and values above U+10FFFF become the replacement character
            // U+FFFD.
            if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) *it = wxUniChar(0xFFFD);
        }
        std::vector<wxString> out;
        size_t start = 0;
        const size_t n = text.length();
        // Each "\n", "\r" or "\r\n" closes one line, so "a\r\nb\rc" gives "a", "b", "c". A final
        // line feed adds no empty line: "a\n" gives just "a", but "a\n\n" gives "a" and "". An
        // empty file gives no lines.
        for (size_t i = 0; i < n; i++) {
            const wxUniChar c = text[i];
            if (c != '\n' && c != '\r') continue;
            out.push_back(text.Mid(start, i - start));
            if (c == '\r' && i + 1 < n && text[i + 1] == '\n') i++;
            start = i + 1;
        }
        if (start < n) out.push_back(text.Mid(start));
        // The lines are swapped in only on success, so every failure leaves the caller's vector
        // unchanged.
        lines.swap(out);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

char* AsciiReader_cls::GetPNewBufferFromFile(wxString path, long& length) const
{
    // The path goes to the file system in its own encoding, so non-ASCII names open.
    FILE* file = UseGZ_cls::OpenRegularFile(path);
    if (!file) return nullptr;
    std::unique_ptr<FILE, int (*)(FILE*)> closer(file, std::fclose);
    if (fseeko(file, 0, SEEK_END) != 0) return nullptr;
    off_t size = ftello(file);
    // The file size is checked against the default limit before any allocation, and the file is
    // rewound to its start for reading.
    if (size < 0 || (unsigned long long)size > (unsigned long long)UseGZ_cls::GetDefaultMaxBytes() ||
        fseeko(file, 0, SEEK_SET) != 0)
        return nullptr;
    // The extra byte holds the closing zero. With nothrow, a failed allocation returns null
    // instead of throwing.
    std::unique_ptr<char[]> data(new (std::nothrow) char[(size_t)size + 1]);
    if (!data) return nullptr;
    if (std::fread(data.get(), 1, (size_t)size, file) != (size_t)size) return nullptr;
    data[(size_t)size] = 0;
    length = (long)size;
    // Ownership passes to the caller, who frees the buffer with delete[].
    return data.release();
}

int AsciiReader_cls::IsCharExist(const char* text, char terminator, char c) const
{
    for (const char* p = text; *p != terminator; p++) {
        if (*p == c) return 1;
    }
    return 0;
}

// When c is found at or before the inclusive end, the cursor lands on c and the result is 1. When
// it is not found, the cursor becomes null.
int AsciiReader_cls::SearchChar(const char** cursor, char c, const char* end) const
{
    const char* p = *cursor;
    if (!p) return 0;
    for (; p <= end; p++) {
        if (*p == c) {
            *cursor = p;
            return 1;
        }
    }
    *cursor = nullptr;
    return 0;
}

// Compares the word from the cursor up to its first space with tag. A word with no space before
// end, or longer than 511 characters, never matches. The cursor moves onto the space only on a
// match with keepAfter set; otherwise it stays where it was.
int AsciiReader_cls::SearchTagStr(const char** cursor, const char* tag, const char* end, bool keepAfter) const
{
    const char* start = *cursor;
    if (!start) return 0;
    const char* space = start;
    while (space <= end && *space != ' ') space++;
    if (space > end) return 0;
    size_t len = (size_t)(space - start);
    if (len > 511) return 0;  // longer than any tag word
    char word[512];
    std::memcpy(word, start, len);
    word[len] = 0;
    if (std::strcmp(word, tag) != 0) return 0;
    if (keepAfter) *cursor = space;
    return 1;
}

// Copies the rest of the line, without its line feed, into out and leaves the cursor on the '\n'.
// When no line feed comes before end, out is untouched and the cursor becomes null.
void AsciiReader_cls::GetStrUptoLineEnd(const char** cursor, char* out, const char* end) const
{
    const char* start = *cursor;
    if (!start) return;
    const char* p = start;
    while (p <= end && *p != '\n') p++;
    if (p > end) {
        *cursor = nullptr;
        return;
    }
    std::memcpy(out, start, (size_t)(p - start));
    out[p - start] = 0;
    *cursor = p;
}

// Moves the cursor onto the next separator, line feed or space; the buffer's closing zero byte
// also stops it so that a number at the very end never runs past the data.
static void SkipToken(const char** cursor, char separator)
{
    const char* p = *cursor;
    while (*p && *p != separator && *p != '\n' && *p != ' ') p++;
    *cursor = p;
}

float AsciiReader_cls::ReadFloat(const char** cursor, char separator) const
{
    // Numbers in data files use a dot whatever the program's locale.
    float value = (float)NumberText_cls::ToDouble(*cursor);
    SkipToken(cursor, separator);
    return value;
}

int AsciiReader_cls::ReadInt(const char** cursor, char separator) const
{
    // strtol stops at the first character that is not part of a number, and its long result is
    // narrowed to int.
    int value = (int)std::strtol(*cursor, nullptr, 10);
    SkipToken(cursor, separator);
    return value;
}

long long AsciiReader_cls::ReadLongLong(const char** cursor, char separator) const
{
    long long value = std::strtoll(*cursor, nullptr, 10);
    SkipToken(cursor, separator);
    return value;
}

int AsciiReader_cls::ReadBool(const char** cursor, char separator) const
{
    const char* start = *cursor;
    // A field that is empty (the cursor already on the separator) reads as 0 and the cursor does
    // not move. Otherwise the scan stops only at the separator or the zero byte, not at spaces.
    // Only "1" or "on" give 1, so "on,x" gives 1 with the cursor on ',', while "yes" gives 0.
    if (*start == separator) return 0;
    const char* p = start;
    while (*p && *p != separator) p++;
    *cursor = p;
    size_t len = (size_t)(p - start);
    return (len == 1 && start[0] == '1') || (len == 2 && start[0] == 'o' && start[1] == 'n');
}
