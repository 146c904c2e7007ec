// Whole-file reads of arbitrary bytes named ".gz": never a crash, and the readers agree (the
// text read is the data without the closing zero byte).
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CORE/clsUseGZ.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    // The scratch path is made once per process and reused by every run; the file is removed at
    // the end of each run.
    static const std::string path = hvfuzz::ScratchPath(".gz");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    // The bytes go out as they are, not compressed, so the ".gz" readers also meet data that is
    // not gzip.
    std::fwrite(data, 1, size, f);
    std::fclose(f);

    wxString name(path);
    unsigned char* buf = nullptr;
    long long len = 0;
    std::string str, head, text;
    int a = UseGZ_cls::CopyToMemory(&buf, name, len);
    int b = UseGZ_cls::CopyToString(&str, name, -1);
    int c = UseGZ_cls::CopyToString(&head, name, 0);
    int d = UseGZ_cls::CopyToText(&text, name);
    (void)UseGZ_cls::GetLineNumber(name);
    // The three whole-file reads must agree on success; the read with limit 0 is left out of this
    // check.
    if (a != b || a != d) std::abort();
    if (a) {
        if (len < 1 || (size_t)len != str.size() || std::memcmp(buf, str.data(), (size_t)len) != 0) std::abort();
        // A successful read ends in a zero byte, and CopyToText returns the same data without it.
        if (buf[len - 1] != 0) std::abort();
        if (text.size() + 1 != str.size() || str.compare(0, text.size(), text) != 0) std::abort();
        // With limit 0, head must be no longer than str and match it, leaving out head's last
        // byte.
        if (c && (head.size() > str.size() || str.compare(0, head.size() - 1, head, 0, head.size() - 1) != 0))
            std::abort();
    }
    delete[] buf;
    std::remove(path.c_str());
    return 0;
}
