// DF3 files, plain and gzip-compressed: headers of any size, bodies of any length. Never a
// crash; a compressed file whose declared width matches the plain file's reads the same
// samples. The first byte picks the width setting of compressed files; the rest is the file.
#include <wx/string.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzSupport.h"
#include "SIMDATA/clsVolumeFormat.h"
#include "SIMDATA/clsVolumeSnap.h"

namespace {

void Read(VolumeSnap_cls& snap, const std::string& path, int bitType)
{
    VolumeFormat_cls format(nullptr, "Fuzz");
    format.mCDF3GZBitType.SetBodyFromData(bitType);
    auto* clone = new VolumeFormatClone_cls();
    clone->CloneFromFormat(format);
    snap.SetStrFile(wxString(path));
    snap.ReadHeader(clone, false);
    // Storage is not cleared when allocated: give both readers the same start.
    if (snap.mpData_uchar) std::memset(snap.mpData_uchar, 0x5a, (size_t)snap.GetNumVoxel());
    if (snap.mpData_ushort) std::memset(snap.mpData_ushort, 0x5a, 2 * (size_t)snap.GetNumVoxel());
    if (!snap.ReadData(clone, false)) delete clone;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    VolumeSnap_cls::msMaxVoxel = 1 << 22;  // keeps every input within the fuzzer's memory
    if (size < 1) return 0;
    const int bitType = data[0] % 4;  // 3: a setting that names no width
    static const std::string plain = hvfuzz::ScratchPath(".df3");
    static const std::string gz = hvfuzz::ScratchPath(".df3.gz");
    if (!hvfuzz::WritePlainAndGZ(plain, gz, data + 1, size - 1)) return 0;

    VolumeSnap_cls a(nullptr, 0), b(nullptr, 0);
    Read(a, plain, bitType);
    Read(b, gz, bitType);
    if (a.IsReading() || b.IsReading()) std::abort();
    const int width = a.mbFloat ? 2 : (a.mbUShort ? 1 : 0);
    if (width == bitType && a.mReadType == b.mReadType && a.GetNumVoxel() == b.GetNumVoxel()) {
        // Read at the same width, the plain file and its gzip twin both read or both fail.
        if (a.IsReadFailed() != b.IsReadFailed()) std::abort();
        const size_t n = (size_t)a.GetNumVoxel();
        bool same = a.IsReadFailed() || (a.mpData_ushort ? std::memcmp(a.mpData_ushort, b.mpData_ushort, 2 * n) == 0
                                                          : std::memcmp(a.mpData_uchar, b.mpData_uchar, n) == 0);
        if (!same) std::abort();
    }
    std::remove(plain.c_str());
    std::remove(gz.c_str());
    return 0;
}
