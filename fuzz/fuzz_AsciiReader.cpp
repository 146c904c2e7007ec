// The buffer scanners of the data readers on arbitrary bytes, driven the way a reader walks a
// file line by line, and the whole-text-file reader.
#include <wx/string.h>

#include <cstdio>
#include <string>
#include <vector>

#include "CORE/clsAsciiReader.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    AsciiReader_cls r;
    std::vector<char> buf(data, data + size);
    buf.push_back('\0');
    const char* begin = buf.data();
    const char* end = begin + buf.size() - 1;  // the closing zero byte is the last position
    std::vector<char> line(buf.size() + 1);

    const char* cur = begin;
    int guard = 0;
    while (cur && *cur && guard++ < 100000) {
        const char* before = cur;
        if (r.SearchTagStr(&cur, "v", end, true)) {
            (void)r.ReadFloat(&cur, ',');
            (void)r.ReadInt(&cur, ',');
        } else {
            (void)r.ReadBool(&cur, ',');
            (void)r.ReadLongLong(&cur, ',');
            const char* copy = cur;
            r.GetStrUptoLineEnd(&copy, line.data(), end);
        }
        (void)r.IsCharExist(begin, '\0', 'x');
        if (!r.SearchChar(&cur, '\n', end)) break;
        if (cur == before) cur++;
        else if (cur && *cur) cur++;
    }

    static const std::string path = hvfuzz::ScratchPath(".txt");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    wxString text;
    (void)r.GetStrFullFromFile(wxString(path), text, false);
    long length = 0;
    delete[] r.GetPNewBufferFromFile(wxString(path), length);
    std::remove(path.c_str());
    return 0;
}
