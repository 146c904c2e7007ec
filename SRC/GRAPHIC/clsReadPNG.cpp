#include "GRAPHIC/clsReadPNG.h"

#include <png.h>
#include <zlib.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/wxcrt.h>

#include <errno.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "CORE/clsClassProvider.h"
#include "CORE/clsMisc.h"
#include "CORE/clsUseGZ.h"
#include "GRAPHIC/clsPictureHeader.h"
#include "PREFERENCE/clsPreference.h"
#include "SIMDATA/clsVolumeContainer.h"

namespace {

// Everything a read owns, kept outside the setjmp frame so that a libpng error jump
// can release it.
struct PngReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    unsigned char* high = nullptr;
    unsigned char* low = nullptr;
    bool highReused = false;  // the buffers belong to the images passed in
    bool lowReused = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int channels = 0;
    // Decoded here (8 or 16 bits of grey or RGB, not interlaced), else by the toolkit, which
    // gives a picture with transparency an alpha.
    bool rowKind = false;
    bool alpha = false;
    ReadPNG_cls::Budget budget = PictureHeader_cls::BUDGET_DATA;
    // A volume slice: the rows' red samples go straight into it, and no image is made.
    SliceImage_cls* slice = nullptr;
};

// Bytes from the current position to the end of the file; -1 when the stream cannot tell.
int64_t BytesLeft(FILE* file)
{
    off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0) return -1;
    off_t end = ftello(file);
    if (fseeko(file, here, SEEK_SET) != 0) return -1;
    return end < here ? -1 : (int64_t)(end - here);
}

// Big-endian 16-bit samples into their high and low bytes. The images are far larger than the
// caches and read only later: stores that bypass the caches spare reading every line of them
// from memory before it is overwritten.
void SplitHighLow(const unsigned char* __restrict src, unsigned char* __restrict high,
                  unsigned char* __restrict low, size_t n)
{
    size_t i = 0;
#ifdef __SSE2__
    for (; i < n && ((uintptr_t)(high + i) & 15) != 0; ++i) {
        high[i] = src[2 * i];
        low[i] = src[2 * i + 1];
    }
    if (((uintptr_t)(low + i) & 15) == 0) {
        const __m128i mask = _mm_set1_epi16(0x00FF);
        for (; i + 16 <= n; i += 16) {
            const __m128i a = _mm_loadu_si128((const __m128i*)(src + 2 * i));
            const __m128i b = _mm_loadu_si128((const __m128i*)(src + 2 * i + 16));
            // Each 16-bit lane holds (low address = high byte, next = low byte).
            const __m128i hi = _mm_packus_epi16(_mm_and_si128(a, mask), _mm_and_si128(b, mask));
            const __m128i lo = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
            _mm_stream_si128((__m128i*)(high + i), hi);
            _mm_stream_si128((__m128i*)(low + i), lo);
        }
    }
#endif
    for (; i < n; ++i) {
        high[i] = src[2 * i];
        low[i] = src[2 * i + 1];
    }
}

// The RGB buffer of the image when it already is width by height, without alpha and not shared
// with another image; otherwise a new buffer (malloc) that the caller hands over to the image.
unsigned char* ReuseOrAllocate(wxImage& image, png_uint_32 width, png_uint_32 height, size_t bytes,
                               bool& reused)
{
    reused = false;
    if (image.IsOk() && (png_uint_32)image.GetWidth() == width && (png_uint_32)image.GetHeight() == height &&
        !image.HasAlpha()) {
        image.UnShare();
        image.SetMask(false);
        reused = true;
        return image.GetData();
    }
    if (image.IsOk()) image.Destroy();
    unsigned char* data = (unsigned char*)malloc(bytes);
    Misc_cls::AdviseHugePages(data, bytes);  // the rows are decoded into all of it
    return data;
}

enum ReadResult { READ_ERROR, READ_REFUSED, READ_OK };

// What the decode of the picture holds at its peak.
uint64_t GetDecodeBytes(const PngReadState* st)
{
    if (st->slice) return ReadPNG_cls::GetSliceBytes(st->width, st->height);
    // As PictureHeader_cls weighs it, so that a kind declined here and weighed again for the
    // toolkit gets the same answer.
    if (st->budget == PictureHeader_cls::BUDGET_TEXTURE)
        return ReadPNG_cls::GetTextureBytes(st->width, st->height, st->rowKind ? st->bitDepth : 8,
                                            !st->rowKind && st->alpha);
    return ReadPNG_cls::GetImageBytes(st->width, st->height, st->bitDepth);
}

// libpng prints every error and warning to stderr unless told otherwise; a bad file is
// reported by the reader's result (the caller falls back to the general loader and logs it).
void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

// Reads the header chunks through libpng, up to the first image data chunk, and checks the
// kind and size of the picture.
ReadResult ReadHeader(PngReadState* st, FILE* file)
{
    if (setjmp(png_jmpbuf(st->png))) return READ_ERROR;

    png_init_io(st->png, file);
    png_set_sig_bytes(st->png, 4);
    png_read_info(st->png, st->info);
    int colorType = 0, interlace = 0, compression = 0, filter = 0;
    png_get_IHDR(st->png, st->info, &st->width, &st->height, &st->bitDepth, &colorType, &interlace,
                 &compression, &filter);
    st->channels = png_get_channels(st->png, st->info);
    st->rowKind = (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_RGB) &&
                  (st->bitDepth == 8 || st->bitDepth == 16) && interlace == PNG_INTERLACE_NONE;
    st->alpha = st->channels == 2 || st->channels == 4 || png_get_valid(st->png, st->info, PNG_INFO_tRNS);

    // Palette files are refused too: their samples are indices, and the general loader
    // expands them properly.
    if (st->channels == 2 || st->channels == 4 || interlace != PNG_INTERLACE_NONE ||
        (st->bitDepth != 8 && st->bitDepth != 16) || colorType == PNG_COLOR_TYPE_PALETTE ||
        (st->channels != 1 && st->channels != 3))
        return READ_REFUSED;
    if (!ReadPNG_cls::IsSizeAcceptable(st->width, st->height)) return READ_REFUSED;
    if (!ReadPNG_cls::IsPlausible(st->width, st->height, st->bitDepth, st->channels, BytesLeft(file)))
        return READ_ERROR;
    if (!ReadPNG_cls::FitsMemoryBudget(GetDecodeBytes(st), st->budget)) return READ_REFUSED;
    return READ_OK;
}

uint32_t BigEndian32(const unsigned char* p)
{
    return (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
}

// The compressed picture: the data of the consecutive IDAT chunks, handed out in pieces, each
// chunk's CRC checked once its data has been read.
class IdatStream {
public:
    // The file stands right after the header of the first IDAT chunk, of this length.
    IdatStream(FILE* file, uint32_t length) : mFile(file), mLeft(length)
    {
        mCrc = crc32(crc32(0, nullptr, 0), (const Bytef*)"IDAT", 4);
        mBuffer.resize(kPieceBytes);
    }
    // 1 with the next piece, 0 when the IDAT chunks have ended, -1 for a damaged or short file.
    int Next(const unsigned char*& data, size_t& n)
    {
        while (mLeft == 0) {
            if (mEnded) return 0;
            if (!FinishChunk()) return -1;
            unsigned char header[8];
            if (fread(header, 1, 8, mFile) != 8) return -1;
            const uint32_t length = BigEndian32(header);
            if (length > 0x7FFFFFFFu) return -1;
            if (memcmp(header + 4, "IDAT", 4) != 0) {
                mEnded = true;
                return 0;
            }
            mLeft = length;
            mCrc = crc32(crc32(0, nullptr, 0), header + 4, 4);
        }
        n = mLeft < mBuffer.size() ? mLeft : mBuffer.size();
        if (fread(mBuffer.data(), 1, n, mFile) != n) return -1;
        mCrc = crc32(mCrc, mBuffer.data(), (uInt)n);
        mLeft -= (uint32_t)n;
        data = mBuffer.data();
        return 1;
    }
    // Reads the rest of the current chunk and checks its CRC; true when it matches.
    bool FinishChunk()
    {
        if (mEnded) return true;
        while (mLeft > 0) {
            const size_t n = mLeft < mBuffer.size() ? mLeft : mBuffer.size();
            if (fread(mBuffer.data(), 1, n, mFile) != n) return false;
            mCrc = crc32(mCrc, mBuffer.data(), (uInt)n);
            mLeft -= (uint32_t)n;
        }
        unsigned char crc[4];
        return fread(crc, 1, 4, mFile) == 4 && BigEndian32(crc) == mCrc;
    }

private:
    static constexpr size_t kPieceBytes = 1 << 18;
    FILE* mFile;
    uint32_t mLeft;
    uLong mCrc = 0;
    bool mEnded = false;
    std::vector<unsigned char> mBuffer;
};

enum { kFilterNone = 0, kFilterSub, kFilterUp, kFilterAvg, kFilterPaeth };

// The filters in plain code, any bytes per pixel.
void UnfilterScalar(int filter, unsigned char* __restrict cur, const unsigned char* __restrict prev, size_t n,
                    size_t bpp)
{
    switch (filter) {
    case kFilterSub:
        for (size_t i = bpp; i < n; ++i) cur[i] = (unsigned char)(cur[i] + cur[i - bpp]);
        break;
    case kFilterUp:
        for (size_t i = 0; i < n; ++i) cur[i] = (unsigned char)(cur[i] + prev[i]);
        break;
    case kFilterAvg:
        for (size_t i = 0; i < bpp; ++i) cur[i] = (unsigned char)(cur[i] + (prev[i] >> 1));
        for (size_t i = bpp; i < n; ++i) cur[i] = (unsigned char)(cur[i] + ((cur[i - bpp] + prev[i]) >> 1));
        break;
    case kFilterPaeth:
        for (size_t i = 0; i < n; ++i) {
            const int a = i >= bpp ? cur[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
            const int pa = abs(b - c), pb = abs(a - c), pc = abs(a + b - 2 * c);
            cur[i] = (unsigned char)(cur[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c));
        }
        break;
    default: break;
    }
}

#if defined(__SSE2__) && defined(__x86_64__)
// One pixel of B bytes (3 or 6) per step, in the low lanes of a register. Loads take 4 or 8
// bytes (the row needs that much readable slack behind it); every operation works lane by lane,
// so the lanes past the pixel carry values nobody stores. Stores write the pixel's bytes only:
// a store overlapping the next load would stall that load until the store completes.
template <int B>
__m128i LoadPixel(const unsigned char* p)
{
    if (B == 3) {
        int v;
        memcpy(&v, p, 4);
        return _mm_cvtsi32_si128(v);
    }
    return _mm_loadl_epi64((const __m128i*)p);
}

template <int B>
void StorePixel(unsigned char* p, __m128i v)
{
    const long long x = _mm_cvtsi128_si64(v);
    memcpy(p, &x, B);
}

template <int B>
void UnfilterPixels(int filter, unsigned char* cur, const unsigned char* prev, size_t n)
{
    const __m128i zero = _mm_setzero_si128();
    if (filter == kFilterSub) {
        __m128i a = zero;
        for (size_t i = 0; i < n; i += B) {
            const __m128i x = _mm_add_epi8(LoadPixel<B>(cur + i), a);
            StorePixel<B>(cur + i, x);
            a = x;
        }
    } else if (filter == kFilterAvg) {
        __m128i a = zero;
        const __m128i one = _mm_set1_epi8(1);
        for (size_t i = 0; i < n; i += B) {
            const __m128i b = LoadPixel<B>(prev + i);
            // The rounded-up average less the carried half: (a + b) >> 1.
            const __m128i avg = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
            const __m128i x = _mm_add_epi8(LoadPixel<B>(cur + i), avg);
            StorePixel<B>(cur + i, x);
            a = x;
        }
    } else {  // Paeth, in 16-bit lanes
        __m128i a = zero, c = zero;
        for (size_t i = 0; i < n; i += B) {
            const __m128i b = _mm_unpacklo_epi8(LoadPixel<B>(prev + i), zero);
            const __m128i bc = _mm_sub_epi16(b, c), ac = _mm_sub_epi16(a, c);
            const __m128i abc = _mm_add_epi16(bc, ac);
            const __m128i pa = _mm_max_epi16(bc, _mm_sub_epi16(zero, bc));
            const __m128i pb = _mm_max_epi16(ac, _mm_sub_epi16(zero, ac));
            const __m128i pc = _mm_max_epi16(abc, _mm_sub_epi16(zero, abc));
            const __m128i least = _mm_min_epi16(_mm_min_epi16(pa, pb), pc);
            // Ties go to a, then b.
            const __m128i isA = _mm_cmpeq_epi16(pa, least);
            const __m128i isB = _mm_andnot_si128(isA, _mm_cmpeq_epi16(pb, least));
            const __m128i pred = _mm_or_si128(_mm_or_si128(_mm_and_si128(isA, a), _mm_and_si128(isB, b)),
                                              _mm_andnot_si128(_mm_or_si128(isA, isB), c));
            const __m128i x = _mm_add_epi8(LoadPixel<B>(cur + i), _mm_packus_epi16(pred, zero));
            StorePixel<B>(cur + i, x);
            a = _mm_unpacklo_epi8(x, zero);
            c = b;
        }
    }
}
#endif

// Undoes the filter of one row of n bytes in place, prev being the row above unfiltered (zeros
// above the first row). False for a filter type that does not exist.
bool Unfilter(int filter, unsigned char* cur, const unsigned char* prev, size_t n, size_t bpp)
{
    if (filter > kFilterPaeth) return false;
    if (filter == kFilterNone) return true;
#if defined(__SSE2__) && defined(__x86_64__)
    if (filter != kFilterUp && bpp == 6) {
        UnfilterPixels<6>(filter, cur, prev, n);
        return true;
    }
    if (filter != kFilterUp && bpp == 3) {
        UnfilterPixels<3>(filter, cur, prev, n);
        return true;
    }
#endif
    UnfilterScalar(filter, cur, prev, n, bpp);
    return true;
}

// The unfiltered row y into the images, or its red samples into the slice.
void StoreRow(const PngReadState* st, const unsigned char* __restrict s8, png_uint_32 y)
{
    const size_t w = st->width;
    if (st->slice) {
        unsigned short* __restrict red = st->slice->mRed.data() + (size_t)y * w;
        const size_t step = (size_t)st->channels;
        if (st->bitDepth == 8) {
            for (size_t i = 0; i < w; ++i) red[i] = s8[step * i];
        } else {
            for (size_t i = 0; i < w; ++i) red[i] = (unsigned short)(s8[2 * step * i] << 8 | s8[2 * step * i + 1]);
        }
        return;
    }
    unsigned char* __restrict high = st->high + (size_t)y * w * 3;
    unsigned char* __restrict low = st->low ? st->low + (size_t)y * w * 3 : nullptr;
    if (st->bitDepth == 8) {
        if (st->channels == 1) {
            for (size_t i = 0; i < w; ++i) high[3 * i] = high[3 * i + 1] = high[3 * i + 2] = s8[i];
        } else {
            memcpy(high, s8, w * 3);
        }
    } else if (st->channels == 1) {
        for (size_t i = 0; i < w; ++i) {
            const unsigned char hi = s8[2 * i], lo = s8[2 * i + 1];
            high[3 * i] = high[3 * i + 1] = high[3 * i + 2] = hi;
            low[3 * i] = low[3 * i + 1] = low[3 * i + 2] = lo;
        }
    } else {
        SplitHighLow(s8, high, low, w * 3);
    }
}

// A raw deflate stream that inflateEnd releases on every way out.
struct Inflater {
    z_stream z{};
    bool open = false;
    ~Inflater()
    {
        if (open) inflateEnd(&z);
    }
};

// The image data, from the file standing after png_read_info: one zlib stream over the IDAT
// chunks, inflated into blocks of whole rows, each row unfiltered in place and stored. Large
// blocks keep zlib in its fast loop and spare the copy into its window that every small output
// buffer costs. As libpng, it stops reading once the rows are complete: what follows them in
// the stream (its checksum included) is not needed, and the last chunk's CRC is checked.
ReadResult ReadRows(PngReadState* st, FILE* file)
{
    // libpng has read the header of the first IDAT chunk; its length is read again here.
    unsigned char header[8];
    if (fseeko(file, -8, SEEK_CUR) != 0 || fread(header, 1, 8, file) != 8 || memcmp(header + 4, "IDAT", 4) != 0)
        return READ_ERROR;
    const uint32_t firstLength = BigEndian32(header);
    if (firstLength > 0x7FFFFFFFu) return READ_ERROR;
    IdatStream idat(file, firstLength);

    // The zlib header, checked as zlib does; a preset dictionary has no place in a PNG.
    const unsigned char* in = nullptr;
    size_t inLeft = 0;
    unsigned char zhead[2];
    for (int k = 0; k < 2; ++k) {
        while (inLeft == 0)
            if (idat.Next(in, inLeft) != 1) return READ_ERROR;
        zhead[k] = *in++;
        --inLeft;
    }
    if ((zhead[0] & 0x0F) != Z_DEFLATED || (zhead[0] >> 4) > 7 || (zhead[0] * 256u + zhead[1]) % 31 != 0 ||
        (zhead[1] & 0x20) != 0)
        return READ_ERROR;

    Inflater inflater;
    z_stream& z = inflater.z;
    if (inflateInit2(&z, -15) != Z_OK) return READ_ERROR;
    inflater.open = true;

    const size_t bpp = (size_t)st->channels * (size_t)st->bitDepth / 8;
    const size_t rowBytes = (size_t)st->width * bpp;
    const size_t stride = rowBytes + 1;  // the filter type byte first
    // Slot 0 holds the row above the block (zeros above the first row), then the block's rows,
    // then slack for the pixel loads past a row's end.
    const size_t blockRows = std::max<size_t>(1, std::min<size_t>(st->height, (1u << 18) / stride));
    std::unique_ptr<unsigned char, void (*)(void*)> buffer(
        (unsigned char*)calloc((blockRows + 1) * stride + 16, 1), free);
    if (!buffer) return READ_REFUSED;
    unsigned char* const rows = buffer.get();

    bool ended = false;
    for (png_uint_32 y = 0; y < st->height;) {
        const size_t n = std::min<size_t>(blockRows, st->height - y);
        z.next_out = rows + stride;
        // zlib counts in 32 bits; one row of a very wide picture may exceed that.
        size_t outLeft = n * stride;
        while (outLeft > 0) {
            if (ended) return READ_ERROR;  // the stream ended before the picture
            if (inLeft == 0) {
                if (idat.Next(in, inLeft) != 1) return READ_ERROR;
                continue;
            }
            z.next_in = (Bytef*)in;
            z.avail_in = (uInt)inLeft;
            const uInt out = (uInt)std::min<size_t>(outLeft, 1u << 30);
            z.avail_out = out;
            const int rc = inflate(&z, Z_NO_FLUSH);
            in = z.next_in;
            inLeft = z.avail_in;
            outLeft -= out - z.avail_out;
            if (rc == Z_STREAM_END) ended = true;
            else if (rc != Z_OK) return READ_ERROR;
        }
        for (size_t k = 1; k <= n; ++k, ++y) {
            unsigned char* row = rows + k * stride;
            if (!Unfilter(row[0], row + 1, row + 1 - stride, rowBytes, bpp)) return READ_ERROR;
            StoreRow(st, row + 1, y);
        }
        memcpy(rows + 1, rows + n * stride + 1, rowBytes);
    }
    return idat.FinishChunk() ? READ_OK : READ_ERROR;
}

ReadResult ReadBody(PngReadState* st, FILE* file, wxImage& image, wxImage& imageLow)
{
    ReadResult header = ReadHeader(st, file);
    if (header != READ_OK) return header;

    const size_t pixels = (size_t)((uint64_t)st->width * (uint64_t)st->height);
    if (st->slice) {
        st->slice->mWidth = (int)st->width;
        st->slice->mHeight = (int)st->height;
        st->slice->mb16Bit = st->bitDepth == 16;
        // Bounded by the budget, yet the machine may have less.
        try {
            st->slice->mRed.resize(pixels);
        } catch (const std::bad_alloc&) {
            return READ_REFUSED;
        }
        return ReadRows(st, file);
    }
    // Bounded by IsSizeAcceptable. Repeated reads of one size (a sequence of frames) reuse the
    // images' buffers.
    st->high = ReuseOrAllocate(image, st->width, st->height, pixels * 3, st->highReused);
    if (st->bitDepth == 16) {
        st->low = ReuseOrAllocate(imageLow, st->width, st->height, pixels * 3, st->lowReused);
    } else if (imageLow.IsOk()) {
        imageLow.Destroy();
    }
    if (!st->high || (st->bitDepth == 16 && !st->low)) return READ_REFUSED;
    const ReadResult result = ReadRows(st, file);
#ifdef __SSE2__
    _mm_sfence();  // the streamed stores land before the buffers change hands
#endif
    return result;
}

}  // namespace

ReadPNG_cls::ReadPNG_cls() = default;

bool ReadPNG_cls::ReadSliceImage(const wxString& path, SliceImage_cls& out)
{
    out = SliceImage_cls();
    FILE* file = UseGZ_cls::OpenRegularFile(path);
    if (!file) return false;
    const bool ok = ReadSlicePNG(file, path, out);
    if (file) fclose(file);
    if (ok) return true;
    if (HasOversizedHeader(path)) return false;
    // An unreadable slice ends a stack; it is not an error box.
    wxImage image;
    if (!LoadWithToolkit(image, path)) return false;
    // Only red is kept: the alpha goes before the red samples are made.
    if (image.HasAlpha()) image.ClearAlpha();
    out.mWidth = image.GetWidth();
    out.mHeight = image.GetHeight();
    const size_t n = (size_t)out.mWidth * out.mHeight;
    out.mRed.resize(n);
    const unsigned char* rgb = image.GetData();
    for (size_t i = 0; i < n; i++) out.mRed[i] = rgb[3 * i];
    return true;
}

namespace {

bool KindOfHandler(wxBitmapType type, PictureHeader_cls::Kind& kind)
{
    switch (type) {
    case wxBITMAP_TYPE_PNG: kind = PictureHeader_cls::KIND_PNG; return true;
    case wxBITMAP_TYPE_BMP: kind = PictureHeader_cls::KIND_BMP; return true;
    case wxBITMAP_TYPE_JPEG: kind = PictureHeader_cls::KIND_JPEG; return true;
    case wxBITMAP_TYPE_TIFF: kind = PictureHeader_cls::KIND_TIFF; return true;
    case wxBITMAP_TYPE_TGA: kind = PictureHeader_cls::KIND_TGA; return true;
    default: return false;
    }
}

wxString ReadErrorText(int error)
{
    return "The file could not be read to its end: " + wxSysErrorMsgStr(error);
}

// Why the toolkit must not load the file: a handler that would take it finds a header that it
// cannot read or that declares more than the readers accept, than the budget allows or than
// the file can hold. Empty when none does.
// Calls visit(kind) for the kind of each of the toolkit's handlers, in their order, that would
// take the file, until visit returns true; true when one did.
template <class Visit>
bool ForEachKindTakingFile(const wxString& path, Visit visit)
{
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext()) {
        wxImageHandler* handler = static_cast<wxImageHandler*>(node->GetData());
        PictureHeader_cls::Kind kind;
        if (KindOfHandler(handler->GetType(), kind) && handler->CanRead(path) && visit(kind)) return true;
    }
    return false;
}

wxString RefusalOfHeaders(const wxString& path, FILE* file, ReadPNG_cls::Budget budget)
{
    wxString refusal;
    ForEachKindTakingFile(path, [&](PictureHeader_cls::Kind kind) {
        // A header too short or broken to read: the loader would size the picture by bytes
        // it never got.
        PictureHeader_cls header;
        if (!header.Read(file, kind))
            refusal = ferror(file) ? ReadErrorText(errno) : wxString("Picture header cannot be read");
        else if (!header.IsAcceptable(budget))
            refusal = header.GetStrRefusal(budget);
        return !refusal.empty();
    });
    return refusal;
}

// The file as the toolkit's loaders read it, keeping the error of a read that failed: the
// loaders take such a read as the end of the data, and a JPEG or BMP then decodes as a picture
// whose rest is grey or garbage.
class WatchedFileStream : public wxFileInputStream {
public:
    explicit WatchedFileStream(int fd) : wxFileInputStream(fd) {}
    int GetReadError() const { return mnError; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        ssize_t n;
        do {
            n = ::read(m_file->fd(), buffer, size);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            mnError = errno ? errno : EIO;
            m_lasterror = wxSTREAM_READ_ERROR;
            return 0;
        }
        m_lasterror = n == 0 ? wxSTREAM_EOF : wxSTREAM_NO_ERROR;
        return (size_t)n;
    }

private:
    int mnError = 0;
};

}  // namespace

bool ReadPNG_cls::LoadWithToolkit(wxImage& image, const wxString& path, Budget budget)
{
    // The loaders open the path themselves; only a regular file is handed to them.
    FILE* file = UseGZ_cls::OpenRegularFile(path);
    if (!file) {
        image.Destroy();
        return false;
    }
    // The assertion handler is the process's: worker threads load slices too, so the first
    // load in takes it away and the last one out gives it back.
    static std::mutex guard;
    static int loads = 0;
    static wxAssertHandler_t saved = nullptr;
    {
        std::lock_guard<std::mutex> lock(guard);
        if (loads++ == 0) saved = wxSetAssertHandler(nullptr);
    }
    bool ok = false;
    wxString refusal;
    {
        wxLogNull quiet;
        // The loaders allocate the picture the header declares before reading a row.
        refusal = RefusalOfHeaders(path, file, budget);
        const int fd = refusal.empty() ? ::dup(fileno(file)) : -1;
        if (fd >= 0 && ::lseek(fd, 0, SEEK_SET) == 0) {
            WatchedFileStream stream(fd);  // owns fd
            ok = image.LoadFile(stream, wxBITMAP_TYPE_ANY) && image.IsOk();
            if (stream.GetReadError()) {
                ok = false;
                refusal = ReadErrorText(stream.GetReadError());
            }
        } else if (fd >= 0) {
            ::close(fd);
        }
    }
    {
        std::lock_guard<std::mutex> lock(guard);
        if (--loads == 0) wxSetAssertHandler(saved);
    }
    fclose(file);
    if (!refusal.empty()) PostLogToFrameMain(refusal + ": " + path + "::ReadPNG\n");
    if (!ok) image.Destroy();
    return ok;
}

wxString ReadPNG_cls::GetStrVersion()
{
    return kPngVersion;
}

namespace {

long long BudgetBytes(ReadPNG_cls::Budget budget)
{
    return budget == PictureHeader_cls::BUDGET_TEXTURE ? Preference_cls::GetMemoryLimitTexByte()
                                                       : Preference_cls::GetMemoryLimitByte();
}

}  // namespace

uint64_t ReadPNG_cls::GetImageBytes(uint64_t width, uint64_t height, int bitDepth)
{
    return width * height * (bitDepth == 16 ? 6u : 3u);
}

uint64_t ReadPNG_cls::GetDecoderBytes(uint64_t width, uint64_t height)
{
    // Measured: this reader holds 0.6 MB of blocks and zlib's state; the toolkit's loaders up
    // to 0.1 MB and a few rows.
    return (768u << 10) + 32 * (width + height);
}

uint64_t ReadPNG_cls::GetSliceBytes(uint64_t width, uint64_t height)
{
    return width * height * sizeof(unsigned short) + GetDecoderBytes(width, height);
}

uint64_t ReadPNG_cls::GetTextureBytes(uint64_t width, uint64_t height, int bitDepth, bool alpha)
{
    // Bytes a pixel at the upload, the peak of a texture load: the decoded picture (3, 6 with
    // the low bytes of 16-bit samples, 4 with an alpha), its mirrored copy, the copy handed to
    // GL (RGB rows repacked, RGBA interleaved, 16-bit samples joined: 3, 4 or 6) and the GL's
    // own copy of the texture (4, 8 for 16-bit). A toolkit loader's own peak (8 at most) lies
    // below it.
    uint64_t perPixel = 3 + 3 + 3 + 4;
    if (bitDepth == 16) perPixel = 6 + 6 + 6 + 8;
    else if (alpha) perPixel = 4 + 4 + 4 + 4;
    return width * height * perPixel + GetDecoderBytes(width, height);
}

bool ReadPNG_cls::FitsMemoryBudget(uint64_t bytes, Budget budget)
{
    return bytes <= (uint64_t)BudgetBytes(budget);
}

wxString ReadPNG_cls::GetStrOverBudget(uint64_t width, uint64_t height, uint64_t bytes, Budget budget)
{
    const uint64_t mb = (bytes + (1u << 20) - 1) >> 20;
    const bool texture = budget == PictureHeader_cls::BUDGET_TEXTURE;
    return wxString::Format("Picture of %llu x %llu pixels needs %llu MB, more than the %s (%s=%lld)",
                            (unsigned long long)width, (unsigned long long)height, (unsigned long long)mb,
                            texture ? "texture memory limit" : "memory limit",
                            texture ? "MemoryLimitTexMB" : "MemoryLimitMB", BudgetBytes(budget) >> 20);
}

bool ReadPNG_cls::WeighSliceImage(const wxString& path, SliceWeight_cls& out)
{
    out = SliceWeight_cls();
    FILE* file = UseGZ_cls::OpenRegularFile(path);
    if (!file) return false;
    PictureHeader_cls header;
    bool known = false;
    unsigned char sig[8];
    // A PNG is weighed whether or not the toolkit has a loader for it: ReadSliceImage decodes it.
    if (fread(sig, 1, sizeof sig, file) == sizeof sig && png_sig_cmp(sig, 0, 8) == 0) {
        known = header.Read(file, PictureHeader_cls::KIND_PNG);
    } else {
        wxLogNull quiet;
        known = ForEachKindTakingFile(path, [&](PictureHeader_cls::Kind kind) { return header.Read(file, kind); });
    }
    fclose(file);
    if (!known || !IsSizeAcceptable(header.mWidth, header.mHeight)) return false;
    out.mWidth = (int)header.mWidth;
    out.mHeight = (int)header.mHeight;
    // What ReadSliceImage holds: its own rows for the PNGs it decodes, else the toolkit's peak.
    out.mb16Bit = header.mbRowReader && header.mBitDepth == 16;
    out.mDecodeBytes = header.mbRowReader ? GetSliceBytes(header.mWidth, header.mHeight)
                                          : header.GetLoadBytes(PictureHeader_cls::BUDGET_DATA);
    return true;
}

bool ReadPNG_cls::IsSizeAcceptable(uint64_t width, uint64_t height)
{
    if (width == 0 || height == 0 || width > 0x7FFFFFFFull || height > 0x7FFFFFFFull)
        return false;
    // The 16-bit sample buffer takes 6 bytes per pixel; the RGB copies 3.
    uint64_t pixels = width * height;
    return pixels <= msMaxRGBBytes / 3 && pixels * 6 <= (uint64_t)SIZE_MAX;
}

bool ReadPNG_cls::IsPlausible(uint64_t width, uint64_t height, int bitDepth, int channels,
                              int64_t bytesLeft)
{
    if (!IsSizeAcceptable(width, height) || bitDepth <= 0 || channels <= 0) return false;
    if (bytesLeft < 0) return true;
    // Filtered rows: one filter byte each.
    uint64_t raw = ((width * (uint64_t)channels * (uint64_t)bitDepth + 7) / 8 + 1) * height;
    return raw <= (uint64_t)bytesLeft * 1032u + 4096u;
}

bool ReadPNG_cls::HasOversizedHeader(const wxString& path, Budget budget)
{
    FILE* f = UseGZ_cls::OpenRegularFile(path);
    if (!f) return false;
    unsigned char sig[8];
    PictureHeader_cls header;
    const bool png = fread(sig, 1, sizeof sig, f) == sizeof sig && png_sig_cmp(sig, 0, 8) == 0;
    // Not a valid header: the loaders refuse it themselves.
    const bool oversized = png && header.Read(f, PictureHeader_cls::KIND_PNG) && !header.IsAcceptable(budget);
    fclose(f);
    return oversized;
}

namespace {

// The read behind ReadPNG and ReadSlicePNG: into the images, or (st.slice set) into the slice.
bool Decode(FILE*& file, const wxString& path, PngReadState& st, wxImage& image, wxImage& imageLow)
{
    auto clear = [&] {
        if (image.IsOk()) image.Destroy();
        if (imageLow.IsOk()) imageLow.Destroy();
        if (st.slice) *st.slice = SliceImage_cls();
    };
    unsigned char sig[4];
    if (!file || fread(sig, 1, 4, file) != 4 || png_sig_cmp(sig, 0, 4) != 0) {
        clear();
        return false;
    }

    st.png = png_create_read_struct(kPngVersion, nullptr, PngError, PngWarning);
    if (st.png) st.info = png_create_info_struct(st.png);
    if (st.info) st.endInfo = png_create_info_struct(st.png);
    if (!st.png || !st.info || !st.endInfo) {
        png_destroy_read_struct(st.png ? &st.png : nullptr, st.info ? &st.info : nullptr,
                                st.endInfo ? &st.endInfo : nullptr);
        clear();
        return false;
    }

    ReadResult result = ReadBody(&st, file, image, imageLow);
    png_destroy_read_struct(&st.png, &st.info, &st.endInfo);
    if (result != READ_OK) {
        if (!st.highReused) free(st.high);
        if (!st.lowReused) free(st.low);
        clear();
        if (result == READ_REFUSED) {
            fclose(file);
            file = nullptr;
            const uint64_t bytes = GetDecodeBytes(&st);
            if (st.width > 0 && !ReadPNG_cls::FitsMemoryBudget(bytes, st.budget))
                PostLogToFrameMain(ReadPNG_cls::GetStrOverBudget(st.width, st.height, bytes, st.budget) + ": " + path +
                                   "::ReadPNG\n");
        }
        return false;
    }
    // The images take over new buffers and free them.
    if (!st.highReused && st.high) image.Create((int)st.width, (int)st.height, st.high, false);
    if (st.low && !st.lowReused) imageLow.Create((int)st.width, (int)st.height, st.low, false);
    return true;
}

}  // namespace

bool ReadPNG_cls::ReadPNG(FILE*& file, wxString path, wxImage& image, wxImage& imageLow, Budget budget)
{
    PngReadState st;
    st.budget = budget;
    return Decode(file, path, st, image, imageLow);
}

bool ReadPNG_cls::ReadSlicePNG(FILE*& file, const wxString& path, SliceImage_cls& out)
{
    PngReadState st;
    st.slice = &out;
    wxImage none, noneLow;
    return Decode(file, path, st, none, noneLow);
}
