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


#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "CORE/clsSaveFile.h"
#include "GRAPHIC/clsReadPNG.h"

// The picture is filtered here and compressed through zlib into one zlib stream that libpng
// writes as IDAT chunks: that lets a run of rows equal to the row above (a flat background)
// reuse one compressed piece instead of passing every byte through deflate again.

namespace {

enum { kPngFilterNone = 0, kPngFilterSub, kPngFilterUp, kPngFilterAvg, kPngFilterPaeth, kPngFilterCount };

const size_t kWindow = 32768;          // deflate's history: the reach of its matches
const size_t kIdatBytes = 1 << 18;     // compressed bytes per IDAT chunk
const size_t kPieceBytes = 1 << 22;    // uncompressed size of a long piece of repeated rows

// Compressed rows equal to the row above, made once and copied into the stream wherever such
// rows run long. It assumes that deflate's window before it holds such rows too, and ends on a
// byte boundary so that copies can follow each other. Made on first use; bytes stay empty
// when zlib refused.
struct Piece {
    size_t rows = 0;
    bool tried = false;
    std::vector<unsigned char> bytes;
    uLong adler = 1;
};

// A row equal to the row above filters to zeros. Long pieces keep the extra block headers few
// (the file stays as small as one stream gives), short ones take the rest of a run.
struct SameRows {
    std::vector<unsigned char> row;  // filter type and filtered bytes
    uLong rowAdler = 1;
    Piece pieces[2];  // long, short
};

struct PngWriteState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    z_stream z{};
    bool zOpen = false;
    size_t rowBytes = 0, bpp = 0;
    std::vector<unsigned char> above, row;  // big-endian samples of the previous and this row
    // One buffer per filter: the filter type byte, then the filtered row.
    std::vector<unsigned char> filtered[kPngFilterCount];
    std::vector<unsigned char> out;  // compressed bytes not yet written
    size_t outUsed = 0;
    uLong adler = 1;  // of all filtered bytes so far
    // Rows equal to the row above, [0]: black rows (filter none), [1]: others (filter up).
    SameRows same[2];
};

// Data row y of the output (the first output row is the last data row with flip).
const unsigned short* DataRow(const unsigned short* data, size_t rowValues, png_uint_32 height, bool flip,
                              png_uint_32 y)
{
    return data + (size_t)(flip ? height - 1 - y : y) * rowValues;
}

// Native samples as big-endian bytes.
void RowBytes(const unsigned short* src, size_t rowValues, unsigned char* out)
{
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

unsigned char Paeth(int a, int b, int c)
{
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (unsigned char)(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Distance of a filtered byte from zero, read as a signed byte.
inline unsigned Cost(unsigned char v) { return v < 128 ? v : 256u - v; }

// o[i] = f(i) for i in [from, n), adding the costs to sum; stops early, a piece at a time, once
// sum passes limit (such a filter loses to one already tried). Returns the sum.
template <class F>
size_t FilterRun(size_t from, size_t n, size_t sum, size_t limit, unsigned char* o, F f)
{
    const size_t piece = 2048;
    for (size_t i0 = from; i0 < n && sum <= limit; i0 += piece) {
        const size_t e = std::min(n, i0 + piece);
        for (size_t i = i0; i < e; ++i) sum += Cost(o[i] = f(i));
    }
    return sum;
}

// Filters row (above is the previous row, zeros for the first) with type into out[1..],
// out[0] = type; returns the sum of the costs of the filtered bytes, or some sum above limit
// when the filter cannot beat it (out is then left incomplete).
size_t Filter(int type, const unsigned char* row, const unsigned char* above, size_t n, size_t bpp,
              unsigned char* out, size_t limit)
{
    out[0] = (unsigned char)type;
    unsigned char* o = out + 1;
    size_t sum = 0;
    const size_t lead = std::min(bpp, n);
    switch (type) {
    case kPngFilterNone:
        return FilterRun(0, n, 0, limit, o, [&](size_t i) { return row[i]; });
    case kPngFilterSub:
        for (size_t i = 0; i < lead; ++i) sum += Cost(o[i] = row[i]);
        return FilterRun(lead, n, sum, limit, o, [&](size_t i) { return (unsigned char)(row[i] - row[i - bpp]); });
    case kPngFilterUp:
        return FilterRun(0, n, 0, limit, o, [&](size_t i) { return (unsigned char)(row[i] - above[i]); });
    case kPngFilterAvg:
        for (size_t i = 0; i < lead; ++i) sum += Cost(o[i] = (unsigned char)(row[i] - (above[i] >> 1)));
        return FilterRun(lead, n, sum, limit, o,
                         [&](size_t i) { return (unsigned char)(row[i] - ((row[i - bpp] + above[i]) >> 1)); });
    default:
        for (size_t i = 0; i < lead; ++i) sum += Cost(o[i] = (unsigned char)(row[i] - above[i]));
        return FilterRun(lead, n, sum, limit, o, [&](size_t i) {
            return (unsigned char)(row[i] - Paeth(row[i - bpp], above[i], above[i - bpp]));
        });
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

// The zlib strategy for this picture, tried on a few sample rows. Rendered frames come in
// kinds. Noisy ones (dithered samples, grain): their filtered bytes look random, deflate's match
// search finds nothing and spends most of the time, so run-length matching gives the same file
// many times faster. Flat ones (solid shading, backgrounds): most rows repeat the row above, the
// "up" filter makes them zeros and run-length matching packs them as well. Where matches at
// longer distances pay (smooth gradients), libpng's own choice for filtered rows stays.
int ChooseStrategy(const unsigned short* data, size_t rowValues, png_uint_32 height, bool flip, size_t bpp)
{
    if (height < 2 || rowValues == 0) return Z_FILTERED;
    const size_t rowBytes = rowValues * 2;
    // Samples of two neighbouring rows: a smooth picture scaled or shaded across rows filters to
    // rows like the one before, which deflate's matches one row back pack and run-length
    // matching does not. A sample starts at the first row of its band that differs from the row
    // above: runs of equal rows are written as repeated pieces whatever the strategy, and a frame
    // mostly of background had only such rows in its samples (RLE was chosen, 18 % larger).
    const png_uint_32 samples = height < 33 ? (height - 1) / 2 : 16;
    const png_uint_32 rows = samples == 0 ? 1 : 2;
    const png_uint_32 bands = std::max<png_uint_32>(samples, 1);
    std::vector<unsigned char> above(rowBytes), row(rowBytes), up, paeth;
    up.reserve(bands * rows * rowBytes);
    paeth.reserve(bands * rows * rowBytes);
    auto bandStart = [&](png_uint_32 k) {
        return samples == 0 ? 1 : 1 + (png_uint_32)((uint64_t)k * (height - 2) / samples);
    };
    for (png_uint_32 k = 0; k < bands; ++k) {
        png_uint_32 first = bandStart(k);
        const png_uint_32 bandEnd = k + 1 < bands ? bandStart(k + 1) : height - rows + 1;
        while (first < bandEnd && std::memcmp(DataRow(data, rowValues, height, flip, first),
                                              DataRow(data, rowValues, height, flip, first - 1), rowBytes) == 0)
            ++first;
        if (first >= bandEnd) continue;  // the band repeats one row
        for (png_uint_32 y = first; y < first + rows; ++y) {
            RowBytes(DataRow(data, rowValues, height, flip, y - 1), rowValues, above.data());
            RowBytes(DataRow(data, rowValues, height, flip, y), rowValues, row.data());
            for (size_t i = 0; i < rowBytes; ++i) {
                up.push_back((unsigned char)(row[i] - above[i]));
                const int a = i >= bpp ? row[i - bpp] : 0, c = i >= bpp ? above[i - bpp] : 0;
                paeth.push_back((unsigned char)(row[i] - Paeth(a, above[i], c)));
            }
        }
    }
    if (up.empty()) return Z_RLE;  // every sampled band repeats its first row: a flat picture
    const size_t usual = DeflatedSize(paeth, Z_FILTERED);
    if (usual == 0) return Z_FILTERED;
    const size_t limit = usual + usual / 100;  // at most 1 % larger
    const size_t flat = DeflatedSize(up, Z_RLE), noisy = DeflatedSize(paeth, Z_RLE);
    const size_t repeated = (size_t)std::count(up.begin(), up.end(), (unsigned char)0);
    if (flat && flat <= limit && repeated >= up.size() / 10 * 9) return Z_RLE;
    if (noisy && noisy <= limit) return Z_RLE;
    return Z_FILTERED;
}

// Writes the compressed bytes gathered so far as one IDAT chunk.
void WriteIdat(PngWriteState* st)
{
    if (st->outUsed == 0) return;
    png_write_chunk(st->png, (png_const_bytep) "IDAT", st->out.data(), st->outUsed);
    st->outUsed = 0;
}

void Append(PngWriteState* st, const unsigned char* bytes, size_t n)
{
    if (st->outUsed + n > st->out.size()) WriteIdat(st);
    if (n > st->out.size()) {
        png_write_chunk(st->png, (png_const_bytep) "IDAT", bytes, n);
        return;
    }
    std::memcpy(st->out.data() + st->outUsed, bytes, n);
    st->outUsed += n;
}

// Runs deflate on what z holds with the flush mode until it has taken all input (and, for a
// flush, given all output; for the finish, ended the stream).
void Deflate(PngWriteState* st, int flush)
{
    for (;;) {
        if (st->outUsed == st->out.size()) WriteIdat(st);
        st->z.next_out = st->out.data() + st->outUsed;
        st->z.avail_out = (uInt)(st->out.size() - st->outUsed);
        const int rc = deflate(&st->z, flush);
        st->outUsed = st->out.size() - st->z.avail_out;
        if (rc == Z_STREAM_END) return;
        if (rc != Z_OK && rc != Z_BUF_ERROR) png_error(st->png, "deflate failed");
        if (st->z.avail_out != 0) {
            // Room was left: all input taken and, for a flush, all output given. Only the
            // finish goes on to the stream's end.
            if (flush != Z_FINISH && st->z.avail_in == 0) return;
            if (rc == Z_BUF_ERROR) png_error(st->png, "deflate made no progress");
        }
    }
}

void Feed(PngWriteState* st, const unsigned char* bytes, size_t n, uLong adler)
{
    st->adler = adler32_combine(st->adler, adler, (z_off_t)n);
    st->z.next_in = const_cast<unsigned char*>(bytes);
    st->z.avail_in = (uInt)n;
    Deflate(st, Z_NO_FLUSH);
}

void FeedRow(PngWriteState* st, const unsigned char* bytes, size_t n)
{
    st->adler = adler32(st->adler, bytes, (uInt)n);
    st->z.next_in = const_cast<unsigned char*>(bytes);
    st->z.avail_in = (uInt)n;
    Deflate(st, Z_NO_FLUSH);
}

void MakePiece(const SameRows& same, Piece& piece, int level, int strategy)
{
    piece.tried = true;
    const size_t n = same.row.size();
    std::vector<unsigned char> history(kWindow);
    for (size_t i = 0; i < kWindow; ++i) history[kWindow - 1 - i] = same.row[n - 1 - i % n];
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK) return;
    bool ok = deflateSetDictionary(&z, history.data(), (uInt)kWindow) == Z_OK;
    std::vector<unsigned char> out(piece.rows * (n / 64 + 64) + 4096);
    z.next_out = out.data();
    z.avail_out = (uInt)out.size();
    uLong adler = 1;
    for (size_t r = 0; ok && r < piece.rows; ++r) {
        z.next_in = const_cast<unsigned char*>(same.row.data());
        z.avail_in = (uInt)n;
        ok = deflate(&z, Z_NO_FLUSH) == Z_OK && z.avail_in == 0 && z.avail_out > 0;
        adler = adler32_combine(adler, same.rowAdler, (z_off_t)n);
    }
    ok = ok && deflate(&z, Z_SYNC_FLUSH) == Z_OK && z.avail_out > 0;
    deflateEnd(&z);
    if (!ok) return;
    out.resize(out.size() - z.avail_out);
    piece.bytes.swap(out);
    piece.adler = adler;
}

// count rows equal to the row above. Once enough of them fill deflate's window, copies of the
// pieces stand for the rest of the run, as far as they fit.
void FeedSameRows(PngWriteState* st, SameRows& same, size_t count, int level, int strategy)
{
    const size_t n = same.row.size();
    const size_t lead = (kWindow + n - 1) / n;
    bool spliced = false;
    for (Piece& piece : same.pieces) {
        if (count < (spliced ? 0 : lead) + piece.rows) continue;
        if (!piece.tried) MakePiece(same, piece, level, strategy);
        if (piece.bytes.empty()) continue;
        if (!spliced) {
            for (size_t r = 0; r < lead; ++r) Feed(st, same.row.data(), n, same.rowAdler);
            count -= lead;
            Deflate(st, Z_SYNC_FLUSH);
            spliced = true;
        }
        for (; count >= piece.rows; count -= piece.rows) {
            Append(st, piece.bytes.data(), piece.bytes.size());
            st->adler = adler32_combine(st->adler, piece.adler, (z_off_t)(n * piece.rows));
        }
    }
    // After copies the stream's own window still ends on such rows, as the decoder's does, so
    // it goes on from the same history.
    for (; count > 0; --count) Feed(st, same.row.data(), n, same.rowAdler);
}

// The rows equal to the row above for the current content of st->above.
SameRows& SameRowsFor(PngWriteState* st)
{
    const bool black = std::all_of(st->above.begin(), st->above.end(), [](unsigned char v) { return v == 0; });
    return st->same[black ? 0 : 1];
}

bool WriteBody(PngWriteState* st, FILE* file, const unsigned short* data, png_uint_32 width,
               png_uint_32 height, int colorType, int samplesPerPixel, bool flip)
{
    if (setjmp(png_jmpbuf(st->png))) return false;

    png_init_io(st->png, file);
    png_set_IHDR(st->png, st->info, width, height, 16, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(st->png, st->info);

    const size_t rowValues = (size_t)width * (size_t)samplesPerPixel;
    st->rowBytes = rowValues * 2;
    st->bpp = (size_t)samplesPerPixel * 2;
    const int strategy = ChooseStrategy(data, rowValues, height, flip, st->bpp);
    const int level = Z_DEFAULT_COMPRESSION;
    if (deflateInit2(&st->z, level, Z_DEFLATED, -15, 8, strategy) != Z_OK) return false;
    st->zOpen = true;

    st->above.assign(st->rowBytes, 0);
    st->row.resize(st->rowBytes);
    for (auto& f : st->filtered) f.resize(st->rowBytes + 1);
    st->out.resize(kIdatBytes);
    for (int k = 0; k < 2; ++k) {
        SameRows& same = st->same[k];
        same.row.assign(st->rowBytes + 1, 0);
        same.row[0] = k == 0 ? kPngFilterNone : kPngFilterUp;
        same.rowAdler = adler32(1, same.row.data(), (uInt)same.row.size());
        same.pieces[0].rows = std::max<size_t>(1, kPieceBytes / same.row.size());
        same.pieces[1].rows = std::max<size_t>(1, kPieceBytes / 4 / same.row.size());
    }

    // zlib header: deflate with a 32 KiB window, the level class zlib itself would state.
    const int levelClass = strategy >= Z_HUFFMAN_ONLY ? 0 : 2;
    unsigned header = (0x78u << 8) | ((unsigned)levelClass << 6);
    header += (31 - header % 31) % 31;
    const unsigned char zhead[2] = {(unsigned char)(header >> 8), (unsigned char)header};
    Append(st, zhead, 2);

    size_t repeats = 0;  // rows equal to the row above, not yet fed
    const size_t rowBytes = st->rowBytes;
    for (png_uint_32 y = 0; y < height; ++y) {
        const unsigned short* src = DataRow(data, rowValues, height, flip, y);
        if (y > 0 && std::memcmp(src, DataRow(data, rowValues, height, flip, y - 1), rowBytes) == 0) {
            ++repeats;
            continue;
        }
        if (repeats) FeedSameRows(st, SameRowsFor(st), repeats, level, strategy);
        repeats = 0;
        RowBytes(src, rowValues, st->row.data());
        int best = -1;
        size_t bestCost = 0;
        for (int t = 0; t < kPngFilterCount; ++t) {
            const size_t cost = Filter(t, st->row.data(), st->above.data(), rowBytes, st->bpp, st->filtered[t].data(),
                                       best < 0 ? SIZE_MAX : bestCost);
            if (best < 0 || cost < bestCost) {
                best = t;
                bestCost = cost;
                if (cost == 0) break;
            }
        }
        FeedRow(st, st->filtered[best].data(), rowBytes + 1);
        st->above.swap(st->row);
    }
    if (repeats) FeedSameRows(st, SameRowsFor(st), repeats, level, strategy);
    Deflate(st, Z_FINISH);
    const unsigned char trailer[4] = {(unsigned char)(st->adler >> 24), (unsigned char)(st->adler >> 16),
                                      (unsigned char)(st->adler >> 8), (unsigned char)st->adler};
    Append(st, trailer, 4);
    WriteIdat(st);
    png_write_chunk(st->png, (png_const_bytep) "IEND", nullptr, 0);
    return true;
}

void ReleaseWrite(PngWriteState* st)
{
    if (st->zOpen) deflateEnd(&st->z);
    st->zOpen = false;
    png_destroy_write_struct(&st->png, st->info ? &st->info : nullptr);
}

}  // namespace

bool WritePNG_cls::WritePNG(wxString path, unsigned short* data, wxSize size, int colorType,
                            bool flip, wxString* why)
{
    auto fail = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    int samplesPerPixel = colorType == PNG_COLOR_TYPE_RGB ? 3 : colorType == PNG_COLOR_TYPE_GRAY ? 1 : 0;
    if (!data || samplesPerPixel == 0 || size.x <= 0 || size.y <= 0) return fail("no picture to write");
    // libpng's own limit is 2^31-1 per side; rows are sized in 64 bits.
    if ((uint64_t)size.x * (uint64_t)samplesPerPixel * 2u > (uint64_t)PNG_UINT_31_MAX)
        return fail("the picture is wider than PNG allows");

    PngWriteState st;
    st.png = png_create_write_struct(kPngVersion, nullptr, nullptr, nullptr);
    if (st.png) st.info = png_create_info_struct(st.png);
    if (!st.png || !st.info) {
        if (st.png) png_destroy_write_struct(&st.png, nullptr);
        return fail("not enough memory");
    }

    // Written beside the target and put in its place when whole: a crash or a failure leaves
    // the old picture.
    const bool ok = SaveFile_cls::ReplaceStream(path, [&](FILE* file) {
        return WriteBody(&st, file, data, (png_uint_32)size.x, (png_uint_32)size.y, colorType, samplesPerPixel, flip);
    }, why) == 1;
    ReleaseWrite(&st);
    return ok;
}
