#include "GRAPHIC/clsWritePNG.h"

#include <png.h>
#include <zlib.h>
#include <wx/filefn.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include <sys/stat.h>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "GRAPHIC/clsReadPNG.h"

namespace {

struct PngWriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_bytep row = nullptr;
};

// Data row y of the output (the first output row is the last data row with flip), as
// big-endian bytes.
void RowBytes(const unsigned short* data, size_t rowValues, png_uint_32 height, bool flip, png_uint_32 y,
              unsigned char* out)
{
    const unsigned short* src = data + (size_t)(flip ? height - 1 - y : y) * rowValues;
    size_t i = 0;
#ifdef __SSE2__
    for (; i + 8 <= rowValues; i += 8) {
        const __m128i v = _mm_loadu_si128((const __m128i*)(src + i));
        _mm_storeu_si128((__m128i*)(out + 2 * i), _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8)));
    }
#endif
    for (; i < rowValues; ++i) {
        out[2 * i] = (unsigned char)(src[i] >> 8);
        out[2 * i + 1] = (unsigned char)(src[i] & 255);
    }
}

// Deflated size of the bytes at the default level with the given strategy; 0 on failure.
size_t DeflatedSize(const std::vector<unsigned char>& bytes, int strategy)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15, 8, strategy) != Z_OK) return 0;
    std::vector<unsigned char> out(deflateBound(&z, (uLong)bytes.size()));
    z.next_in = const_cast<unsigned char*>(bytes.data());
    z.avail_in = (uInt)bytes.size();
    z.next_out = out.data();
    z.avail_out = (uInt)out.size();
    const int rc = deflate(&z, Z_FINISH);
    const size_t size = rc == Z_STREAM_END ? (size_t)z.total_out : 0;
    deflateEnd(&z);
    return size;
}

unsigned char Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (unsigned char)(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The zlib strategy and row filters for this picture, tried on a few sample rows. Rendered
// frames come in kinds. Noisy ones (dithered samples, grain): their filtered bytes look random,
// deflate's match search finds nothing and spends most of the time, so run-length matching
// with the usual adaptive filters gives the same file many times faster. Flat ones (solid
// shading, backgrounds): most rows repeat the row above, the "up" filter makes them zeros and
// run-length matching packs them as well. Where matches at longer distances pay (smooth
// gradients), libpng's defaults stay. The level stays the default.
void ChooseCompression(const unsigned short* data, size_t rowValues, png_uint_32 height, bool flip, bool& custom,
                       int& strategy, int& filters)
{
    custom = false;
    strategy = Z_DEFAULT_STRATEGY;
    filters = PNG_ALL_FILTERS;
    if (height < 2 || rowValues == 0) return;
    const size_t rowBytes = rowValues * 2;
    const size_t bpp = rowValues % 3 == 0 ? 6 : 2;  // bytes per pixel
    const png_uint_32 samples = height < 17 ? height - 1 : 16;
    std::vector<unsigned char> above(rowBytes), row(rowBytes), up, paeth;
    up.reserve(samples * rowBytes);
    paeth.reserve(samples * rowBytes);
    for (png_uint_32 k = 0; k < samples; ++k) {
        const png_uint_32 y = 1 + (png_uint_32)((uint64_t)k * (height - 1) / samples);
        RowBytes(data, rowValues, height, flip, y - 1, above.data());
        RowBytes(data, rowValues, height, flip, y, row.data());
        for (size_t i = 0; i < rowBytes; ++i) {
            up.push_back((unsigned char)(row[i] - above[i]));
            const int a = i >= bpp ? row[i - bpp] : 0, c = i >= bpp ? above[i - bpp] : 0;
            paeth.push_back((unsigned char)(row[i] - Paeth(a, above[i], c)));
        }
    }
    const size_t usual = DeflatedSize(paeth, Z_FILTERED);
    if (usual == 0) return;
    const size_t limit = usual + usual / 100;  // at most 1 % larger
    const size_t flat = DeflatedSize(up, Z_RLE), noisy = DeflatedSize(paeth, Z_RLE);
    // "Up" alone only where rows mostly repeat: elsewhere libpng's choice per row does better.
    const size_t repeated = (size_t)std::count(up.begin(), up.end(), (unsigned char)0);
    if (flat && flat <= limit && repeated >= up.size() / 10 * 9) {
        custom = true;
        strategy = Z_RLE;
        filters = PNG_FILTER_UP;
    } else if (noisy && noisy <= limit) {
        custom = true;
        strategy = Z_RLE;
    }
}

bool WriteBody(PngWriteState* st, FILE* file, const unsigned short* data, png_uint_32 width,
               png_uint_32 height, int colorType, int samplesPerPixel, bool flip)
{
    if (setjmp(png_jmpbuf(st->png))) return false;

    png_init_io(st->png, file);
    png_set_IHDR(st->png, st->info, width, height, 16, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const size_t rowValues = (size_t)width * (size_t)samplesPerPixel;
    bool custom = false;
    int strategy = Z_DEFAULT_STRATEGY, filters = PNG_ALL_FILTERS;
    ChooseCompression(data, rowValues, height, flip, custom, strategy, filters);
    if (custom) {
        png_set_compression_strategy(st->png, strategy);
        png_set_filter(st->png, PNG_FILTER_TYPE_BASE, filters);
    }
    // Fewer, larger IDAT chunks: fewer rounds through deflate and the chunk checksums.
    png_set_compression_buffer_size(st->png, 1 << 18);
    png_write_info(st->png, st->info);

    // One row at a time in big-endian order: no copy of the whole picture.
    st->row = (png_bytep)png_malloc(st->png, rowValues * 2);
    for (png_uint_32 y = 0; y < height; ++y) {
        RowBytes(data, rowValues, height, flip, y, st->row);
        png_write_row(st->png, st->row);
    }
    png_write_end(st->png, st->info);
    return true;
}

void ReleaseWrite(PngWriteState* st)
{
    if (st->row) {
        png_free(st->png, st->row);
        st->row = nullptr;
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
