// The PNG reader on arbitrary bytes: never a crash, a leak or an allocation the file cannot fill.
#include <wx/image.h>

#include <cstdio>

#include "FuzzSupport.h"
#include "GRAPHIC/clsReadPNG.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    if (size == 0) return 0;
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (!file) return 0;
    wxImage high, low;
    ReadPNG_cls reader;
    bool ok = reader.ReadPNG(file, "fuzz.png", high, low);
    if (file) fclose(file);
    if (ok && !high.IsOk()) __builtin_trap();
    return 0;
}
