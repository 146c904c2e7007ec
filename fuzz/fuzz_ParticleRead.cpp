// Particle files of every layout, text and binary, horizontal and vertical, read through the
// header step and the body read of a snapshot: never a crash or a hang, the count never
// exceeds the arrays, and a file and its gzip twin read the same.
//
// Input: byte 0 picks the type (bit 0), direction (bit 1), ID sort (bit 2), duplicate
// removal (bit 3) and the file kind (bits 4-5: plain and its gzip twin compared, plain only,
// the bytes themselves named ".gz"); byte 1 the header length (low 2 bits) and body length
// (bits 2-4); then one byte per token (a code, or an unknown token); the rest is the file.
#include <wx/string.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "FuzzSupport.h"
#include "PREFERENCE/clsPreference.h"
#include "SIMDATA/clsParticleFormat.h"
#include "SIMDATA/clsParticleSnap.h"

namespace {

struct Result {
    bool failed = false;
    bool valid = false;
    int n = 0;
    long long trueN = 0;
    std::vector<float> xyz, vel, size;
    std::vector<unsigned char> type;
    std::vector<long long> id64;
    std::vector<int> id;
};

Result ReadOnce(const ParticleFormat_cls& layout, const std::string& path)
{
    ParticleFormat_cls& format = const_cast<ParticleFormat_cls&>(layout);
    ParticleSnap_cls snap(nullptr, 0);
    snap.SetStrFile(wxString(path));
    std::unique_ptr<ParticleFormatClone_cls> clone(new ParticleFormatClone_cls);
    clone->CloneFromFormat(format, false);
    if (snap.ReadHeader(clone.get()) && snap.ReadData(clone.get(), false)) clone.release();
    Result r;
    r.failed = snap.IsReadFailed();
    r.valid = snap.mbHeaderValid;
    r.n = snap.mnParticle;
    r.trueN = snap.mnParticleTrue;
    if (!snap.mbAllocated || !snap.mbHeaderValid) return r;
    const size_t n = (size_t)r.n;
    r.xyz.assign(snap.mpXYZ, snap.mpXYZ + 3 * n);
    if (snap.mpVXVYVZ) r.vel.assign(snap.mpVXVYVZ, snap.mpVXVYVZ + 3 * n);
    if (snap.mpSize) r.size.assign(snap.mpSize, snap.mpSize + n);
    if (snap.mpType) r.type.assign(snap.mpType, snap.mpType + n);
    if (snap.mpIDLongLong) r.id64.assign(snap.mpIDLongLong, snap.mpIDLongLong + n);
    if (snap.mpID) r.id.assign(snap.mpID, snap.mpID + n);
    return r;
}

bool SameFloats(const std::vector<float>& a, const std::vector<float>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0);
}

bool Same(const Result& a, const Result& b)
{
    return a.failed == b.failed && a.valid == b.valid && a.n == b.n && a.trueN == b.trueN && SameFloats(a.xyz, b.xyz) &&
           SameFloats(a.vel, b.vel) && SameFloats(a.size, b.size) && a.type == b.type && a.id64 == b.id64 && a.id == b.id;
}

void WriteFile(const std::string& path, const uint8_t* data, size_t size, bool gz)
{
    if (gz) {
        gzFile f = gzopen(path.c_str(), "wb1");
        if (!f) return;
        if (size) gzwrite(f, data, (unsigned)size);
        gzclose(f);
        return;
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static Preference_cls* pref = nullptr;
    if (!pref) {
        pref = new Preference_cls;
        GpCPreference = pref;
        // At most 1000 particles a file: inputs are small, announced counts need not be.
        pref->mCParticleMax.SetBodyFromData(1LL);
    }
    if (size < 2) return 0;
    const int mode = data[0];
    const int nHeader = data[1] & 3;
    const int nBody = (data[1] >> 2) & 7;
    size_t pos = 2;
    if (size < pos + (size_t)(nHeader + nBody)) return 0;

    ParticleFormat_cls format(nullptr, "Fuzz");
    const int type = mode & 1;
    format.mCDataType.SetBodyFromData(type);
    format.mCArrayDirection.SetBodyFromData((mode >> 1) & 1);
    format.mCPreSortByID.SetBodyFromData((mode >> 2) & 1);
    format.mCRemoveDupli.SetBodyFromData((mode >> 3) & 1);
    format.mAstrHeader.Clear();
    for (int i = 0; i < nHeader; i++) {
        const int b = data[pos++];
        format.mAstrHeader.Add(b >= 250 ? wxString("Bogus") : ParticleFormatTable_cls::GetStrHeaderFromIndex(b % PFH_COUNT));
    }
    wxArrayString& body = type == 1 ? format.mAstrBodyBinary : format.mAstrBodyAscii;
    body.Clear();
    const int nCode = type == 1 ? PFB_COUNT_BINARY : PFB_COUNT_ASCII;
    for (int i = 0; i < nBody; i++) {
        const int b = data[pos++];
        body.Add(b >= 250 ? wxString("Bogus") : ParticleFormatTable_cls::GetStrBodyFromIndex(b % nCode, type));
    }
    const uint8_t* file = data + pos;
    const size_t fileSize = size - pos;

    static const std::string plain = hvfuzz::ScratchPath(".part");
    static const std::string gz = plain + ".gz";
    const int kind = (mode >> 4) & 3;
    if (kind == 2) {
        // Whatever the bytes are, read as a gzip file.
        WriteFile(gz, file, fileSize, false);
        ReadOnce(format, gz);
    } else {
        WriteFile(plain, file, fileSize, false);
        Result a = ReadOnce(format, plain);
        if (a.n < 0 || (a.valid && a.n > 1000)) std::abort();
        if (kind == 0) {
            WriteFile(gz, file, fileSize, true);
            Result b = ReadOnce(format, gz);
            if (!Same(a, b)) std::abort();
        }
    }
    std::remove(plain.c_str());
    std::remove(gz.c_str());
    return 0;
}
