#include "GRAPHIC/clsWritePNG.h"

#include <png.h>
#include <wx/filefn.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

#include "GRAPHIC/clsReadPNG.h"

namespace {

struct PngWriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytepp rows = nullptr;
    png_uint_32 rowCount = 0;
};

bool WriteBody(PngWriteState* st, FILE* file, const unsigned short* data, png_uint_32 width,
               png_uint_32 height, int colorType, int samplesPerPixel, bool flip)
{
    if (setjmp(png_jmpbuf(st->png))) return false;

    png_init_io(st->png, file);
    png_set_IHDR(st->png, st->info, width, height, 16, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);

    const size_t rowValues = (size_t)width * (size_t)samplesPerPixel;
    st->rows = (png_bytepp)png_calloc(st->png, sizeof(png_bytep) * (size_t)height);
    st->rowCount = height;
    png_set_rows(st->png, st->info, st->rows);
    for (png_uint_32 i = 0; i < height; ++i)
        st->rows[i] = (png_bytep)png_malloc(st->png, rowValues * sizeof(unsigned short));
    for (png_uint_32 i = 0; i < height; ++i) {
        png_uint_32 target = flip ? height - 1 - i : i;
        memcpy(st->rows[target], data + (size_t)i * rowValues, rowValues * sizeof(unsigned short));
    }
    png_write_png(st->png, st->info, PNG_TRANSFORM_SWAP_ENDIAN, nullptr);
    return true;
}

void ReleaseWrite(PngWriteState* st)
{
    if (st->rows) {
        for (png_uint_32 i = 0; i < st->rowCount; ++i)
            if (st->rows[i]) png_free(st->png, st->rows[i]);
        png_free(st->png, st->rows);
        st->rows = nullptr;
    }
    png_destroy_write_struct(&st->png, st->info ? &st->info : nullptr);
}

}  // namespace

bool WritePNG_cls::WritePNG(wxString path, unsigned short* data, wxSize size, int colorType,
                            bool flip)
{
    int samplesPerPixel = colorType == PNG_COLOR_TYPE_RGB ? 3 : colorType == PNG_COLOR_TYPE_GRAY ? 1 : 0;
    if (!data || samplesPerPixel == 0 || size.x <= 0 || size.y <= 0) return false;
    // libpng's own limit is 2^31-1 per side; rows are sized in 64 bits.
    if ((uint64_t)size.x * (uint64_t)samplesPerPixel * 2u > (uint64_t)PNG_UINT_31_MAX) return false;

    PngWriteState st;
    st.png = png_create_write_struct(kPngVersion, nullptr, nullptr, nullptr);
    if (st.png) st.info = png_create_info_struct(st.png);
    if (!st.png || !st.info) {
        if (st.png) png_destroy_write_struct(&st.png, nullptr);
        return false;
    }

    wxCharBuffer name = path.mb_str(wxConvLibc);
    FILE* file = fopen(name.data() ? name.data() : "", "wb");
    if (!file) {
        ReleaseWrite(&st);
        return false;
    }
    struct stat st0;
    bool regular = fstat(fileno(file), &st0) == 0 && S_ISREG(st0.st_mode);
    bool ok = WriteBody(&st, file, data, (png_uint_32)size.x, (png_uint_32)size.y, colorType,
                        samplesPerPixel, flip);
    ReleaseWrite(&st);
    if (fclose(file) != 0) ok = false;
    // A half-written picture is worse than none: callers would take it for a good file.
    if (!ok && regular) remove(name.data());
    return ok;
}
