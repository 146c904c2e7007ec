// Streamline files of both layouts, plain and gzip: never a crash, and the compressed file
// reads exactly like the plain one. The first byte picks the layout, the rest is the file.
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "SIMDATA/clsStreamlineFormat.h"
#include "SIMDATA/clsStreamlineSnap.h"

namespace {

void Read(StreamlineSnap_cls& snap, const std::string& path, int version)
{
    StreamlineFormat_cls format(nullptr, "Fuzz");
    format.mCVersion.SetBodyFromData(version);
    auto* clone = new StreamlineFormatClone_cls();
    clone->CloneFromFormat(format);
    snap.SetStrFile(wxString(path));
    snap.ReadHeader(clone);
    if (snap.ReadData(clone, false) == 0) delete clone;
}

bool Same(const void* a, const void* b, size_t n)
{
    return n == 0 || std::memcmp(a, b, n) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    if (size < 1) return 0;
    const int version = data[0] % 3;  // 2: a layout that reads no line
    static const std::string plain = hvfuzz::ScratchPath(".txt");
    static const std::string gz = hvfuzz::ScratchPath(".txt.gz");
    if (!hvfuzz::WritePlainAndGZ(plain, gz, data + 1, size - 1)) return 0;

    StreamlineSnap_cls a(nullptr, 0), b(nullptr, 0);
    Read(a, plain, version);
    Read(b, gz, version);
    const int n = a.mNumVertex;
    if (n != b.mNumVertex || a.mbHeaderValid != b.mbHeaderValid || a.mMaxIndex != b.mMaxIndex) std::abort();
    // The plain file and its gzip twin hold the same bytes: both read or both fail, and a file
    // that fails shows nothing (only an object without a file shows the helix).
    if (a.IsReadFailed() != b.IsReadFailed()) std::abort();
    if (a.IsReadFailed() ? n != 0 : n < 2) std::abort();
    if (!Same(a.mpXYZ, b.mpXYZ, sizeof(float) * 3 * n) || !Same(a.mpU, b.mpU, sizeof(float) * n) ||
        !Same(a.mpValue, b.mpValue, sizeof(float) * n) || !Same(a.mpIndex, b.mpIndex, sizeof(int) * n))
        std::abort();
    std::remove(plain.c_str());
    std::remove(gz.c_str());
    return 0;
}
