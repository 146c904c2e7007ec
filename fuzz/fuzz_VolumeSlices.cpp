// Stacks of image slices: slices of varying sizes and bit depths, missing slices, and one
// slice of raw input bytes. Never a crash; the slices read before the first unusable one hold
// their pictures' red samples, the top row at the last y.
#include <wx/string.h>

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "GRAPHIC/clsReadPNG.h"
#include "SIMDATA/clsVolumeSequence.h"

namespace {

struct Slice {
    int w, h, depth;
    std::vector<unsigned short> px;  // rows from the top
};

bool WritePNG(const std::string& path, const Slice& s)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, s.w, s.h, s.depth, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE, 0, 0);
    png_write_info(png, info);
    std::vector<png_byte> row((size_t)s.w * 2);
    for (int y = 0; y < s.h; y++) {
        for (int x = 0; x < s.w; x++) {
            unsigned short v = s.px[(size_t)y * s.w + x];
            if (s.depth == 16) {
                row[2 * x] = (png_byte)(v >> 8);
                row[2 * x + 1] = (png_byte)(v & 255);
            } else {
                row[x] = (png_byte)v;
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static ReadPNG_cls reader;  // lends its reader to the slice readers
    static const std::string dir = hvfuzz::ScratchPath("");
    if (size < 2) return 0;
    std::string base = dir + "_s";
    auto name = [&base](int z) {
        char n[32];
        std::snprintf(n, sizeof n, "_%04d.png", z);
        return base + n;
    };
    // Byte 0: slice count (1..4) and which slice holds the raw bytes (none when past the end).
    const int count = 1 + data[0] % 4;
    const int rawAt = (data[0] >> 2) % 6;
    size_t pos = 1;
    std::vector<Slice> slices;
    for (int z = 0; z < count; z++) {
        Slice s{1, 1, 8, {}};
        if (pos < size) {
            s.w = 1 + data[pos] % 6;
            s.h = 1 + (data[pos] >> 3) % 6;
            s.depth = (data[pos] & 0x80) ? 16 : 8;
            pos++;
        }
        for (int i = 0; i < s.w * s.h; i++) {
            unsigned short v = pos < size ? (unsigned short)(data[pos++] * 257) : 0;
            s.px.push_back(s.depth == 16 ? v : (unsigned short)(v & 255));
        }
        slices.push_back(s);
        if (z == rawAt) {
            FILE* f = std::fopen(name(z).c_str(), "wb");
            if (f) {
                std::fwrite(data + pos, 1, size - pos, f);
                std::fclose(f);
            }
        } else if (!WritePNG(name(z), slices.back())) {
            return 0;
        }
    }

    VolumeSequence_cls seq;
    seq.SetDual(wxString(base + "_%04d.png"), 0, 0, 1, 1);
    seq.CalcMaxOffsetDual();
    VolumeSnap_cls* snap = seq.GenerateIfNot(0);
    if (snap) {
        seq.NameSnap(snap, 0, true);
        snap->ReadHeader(nullptr, true);
        // Only the voxels compared below are cleared: an unreadable first slice gives the
        // 128-cubed test volume, and clearing all of it would be most of the run.
        const size_t n = std::min((size_t)snap->GetNumVoxel(), (size_t)(6 * 6 * 4));
        if (snap->mpData_uchar) std::fill(snap->mpData_uchar, snap->mpData_uchar + n, 0);
        if (snap->mpData_ushort) std::fill(snap->mpData_ushort, snap->mpData_ushort + n, 0);
        snap->ReadData(nullptr, false);
        if (snap->IsReading()) std::abort();
        // Slices are taken in order until the first that is unusable.
        if (rawAt != 0 && snap->mNumX == slices[0].w && snap->mNumY == slices[0].h) {
            for (int z = 0; z < snap->mNumZ && z < count && z != rawAt; z++) {
                const Slice& s = slices[z];
                if (s.w != snap->mNumX || s.h != snap->mNumY || (s.depth == 16) != snap->mbUShort) break;
                for (int r = 0; r < s.h; r++)
                    for (int c = 0; c < s.w; c++) {
                        size_t i = (size_t)c + (size_t)s.w * ((size_t)(s.h - 1 - r) + (size_t)s.h * z);
                        int got = snap->mpData_ushort ? snap->mpData_ushort[i] : snap->mpData_uchar[i];
                        if (got != s.px[(size_t)r * s.w + c]) std::abort();
                    }
            }
        }
    }
    for (int z = 0; z < count; z++) std::remove(name(z).c_str());
    return 0;
}
