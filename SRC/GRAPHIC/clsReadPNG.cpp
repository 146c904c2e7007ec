#include "GRAPHIC/clsReadPNG.h"

#include <png.h>
#include <wx/log.h>
#include <wx/wxcrt.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "CORE/clsClassProvider.h"
#include "CORE/clsUseGZ.h"
#include "GRAPHIC/clsPictureHeader.h"
#include "SIMDATA/clsVolumeContainer.h"

namespace {

// Everything a read owns, kept outside the setjmp frame so that a libpng error jump
// can release it.
struct PngReadState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    unsigned char* samples = nullptr;
    unsigned char* high = nullptr;
    unsigned char* low = nullptr;
    bool highReused = false;  // the buffers belong to the images passed in
    bool lowReused = false;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int channels = 0;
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

// Big-endian 16-bit samples into their high and low bytes.
void SplitHighLow(const unsigned char* __restrict src, unsigned char* __restrict high,
                  unsigned char* __restrict low, size_t n)
{
    size_t i = 0;
#ifdef __SSE2__
    const __m128i mask = _mm_set1_epi16(0x00FF);
    for (; i + 16 <= n; i += 16) {
        const __m128i a = _mm_loadu_si128((const __m128i*)(src + 2 * i));
        const __m128i b = _mm_loadu_si128((const __m128i*)(src + 2 * i + 16));
        // Each 16-bit lane holds (low address = high byte, next = low byte).
        const __m128i hi = _mm_packus_epi16(_mm_and_si128(a, mask), _mm_and_si128(b, mask));
        const __m128i lo = _mm_packus_epi16(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
        _mm_storeu_si128((__m128i*)(high + i), hi);
        _mm_storeu_si128((__m128i*)(low + i), lo);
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
    return (unsigned char*)malloc(bytes);
}

enum ReadResult { READ_ERROR, READ_REFUSED, READ_OK };

// libpng prints every error and warning to stderr unless told otherwise; a bad file is
// reported by the reader's result (the caller falls back to the general loader and logs it).
void PngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void PngWarning(png_structp, png_const_charp) {}

ReadResult ReadBody(PngReadState* st, FILE* file, wxImage& image, wxImage& imageLow)
{
    if (setjmp(png_jmpbuf(st->png))) return READ_ERROR;

    png_init_io(st->png, file);
    png_set_sig_bytes(st->png, 4);
    png_read_info(st->png, st->info);
    int colorType = 0, interlace = 0, compression = 0, filter = 0;
    png_get_IHDR(st->png, st->info, &st->width, &st->height, &st->bitDepth, &colorType, &interlace,
                 &compression, &filter);
    st->channels = png_get_channels(st->png, st->info);

    // Palette files are refused too: their samples are indices, and the general loader
    // expands them properly.
    if (st->channels == 2 || st->channels == 4 || interlace != PNG_INTERLACE_NONE ||
        (st->bitDepth != 8 && st->bitDepth != 16) || colorType == PNG_COLOR_TYPE_PALETTE ||
        (st->channels != 1 && st->channels != 3))
        return READ_REFUSED;
    if (!ReadPNG_cls::IsSizeAcceptable(st->width, st->height)) return READ_REFUSED;
    if (!ReadPNG_cls::IsPlausible(st->width, st->height, st->bitDepth, st->channels, BytesLeft(file)))
        return READ_ERROR;

    const uint64_t bytesPerSample = (uint64_t)st->bitDepth / 8;
    const size_t rowBytes = (size_t)((uint64_t)st->width * (uint64_t)st->channels * bytesPerSample);
    const size_t pixels = (size_t)((uint64_t)st->width * (uint64_t)st->height);
    // Both products are bounded by IsSizeAcceptable (at most 6 bytes per pixel). One row of
    // samples at a time: a whole-picture sample buffer would double the memory touched.
    // Repeated reads of one size (a sequence of frames) reuse the images' buffers.
    st->samples = (unsigned char*)malloc(rowBytes);
    st->high = ReuseOrAllocate(image, st->width, st->height, pixels * 3, st->highReused);
    if (st->bitDepth == 16) {
        st->low = ReuseOrAllocate(imageLow, st->width, st->height, pixels * 3, st->lowReused);
    } else if (imageLow.IsOk()) {
        imageLow.Destroy();
    }
    if (!st->samples || !st->high || (st->bitDepth == 16 && !st->low)) return READ_REFUSED;

    // Local pointers: byte stores could alias the state's fields and force reloads.
    const size_t w = st->width;
    const unsigned char* s8 = st->samples;
    for (png_uint_32 y = 0; y < st->height; ++y) {
        png_read_row(st->png, st->samples, nullptr);
        unsigned char* high = st->high + (size_t)y * w * 3;
        unsigned char* low = st->low ? st->low + (size_t)y * w * 3 : nullptr;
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
    return READ_OK;
}

}  // namespace

ReadPNG_cls::ReadPNG_cls() = default;

bool ReadPNG_cls::ReadSliceImage(const wxString& path, SliceImage_cls& out)
{
    wxImage image, low;
    FILE* file = UseGZ_cls::OpenRegularFile(path);
    if (!file) return false;
    bool ok = ReadPNG_cls().ReadPNG(file, path, image, low);
    if (file) fclose(file);
    if (!ok) {
        if (HasOversizedHeader(path)) return false;
        // An unreadable slice ends a stack; it is not an error box.
        if (!LoadWithToolkit(image, path)) return false;
        low.Destroy();
    }
    out.mWidth = image.GetWidth();
    out.mHeight = image.GetHeight();
    out.mb16Bit = low.IsOk();
    const size_t n = (size_t)out.mWidth * out.mHeight;
    out.mRed.resize(n);
    const unsigned char* hi = image.GetData();
    const unsigned char* lo = out.mb16Bit ? low.GetData() : nullptr;
    for (size_t i = 0; i < n; i++) out.mRed[i] = (unsigned short)(lo ? 256 * hi[3 * i] + lo[3 * i] : hi[3 * i]);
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

// Why the toolkit must not load the file: a handler that would take it finds a header that it
// cannot read or that declares more than the readers accept or than the file can hold. Empty
// when none does.
wxString RefusalOfHeaders(const wxString& path, FILE* file)
{
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext()) {
        wxImageHandler* handler = static_cast<wxImageHandler*>(node->GetData());
        PictureHeader_cls::Kind kind;
        if (!KindOfHandler(handler->GetType(), kind) || !handler->CanRead(path)) continue;
        // A header too short or broken to read: the loader would size the picture by bytes
        // it never got.
        PictureHeader_cls header;
        if (!header.Read(file, kind)) return "Picture header cannot be read";
        if (!header.IsAcceptable()) return header.GetStrRefusal();
    }
    return wxString();
}

}  // namespace

bool ReadPNG_cls::LoadWithToolkit(wxImage& image, const wxString& path)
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
        refusal = RefusalOfHeaders(path, file);
        ok = refusal.empty() && image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk();
    }
    {
        std::lock_guard<std::mutex> lock(guard);
        if (--loads == 0) wxSetAssertHandler(saved);
    }
    fclose(file);
    if (!refusal.empty()) PostLogToFrameMain(refusal + ": " + path + "::ReadPNG");
    if (!ok) image.Destroy();
    return ok;
}

wxString ReadPNG_cls::GetStrVersion()
{
    return kPngVersion;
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

bool ReadPNG_cls::HasOversizedHeader(const wxString& path)
{
    FILE* f = UseGZ_cls::OpenRegularFile(path);
    if (!f) return false;
    unsigned char sig[8];
    PictureHeader_cls header;
    const bool png = fread(sig, 1, sizeof sig, f) == sizeof sig && png_sig_cmp(sig, 0, 8) == 0;
    // Not a valid header: the loaders refuse it themselves.
    const bool oversized = png && header.Read(f, PictureHeader_cls::KIND_PNG) && !header.IsAcceptable();
    fclose(f);
    return oversized;
}

bool ReadPNG_cls::ReadPNG(FILE*& file, wxString path, wxImage& image, wxImage& imageLow)
{
    (void)path;  // the caller's fallback loads it; nothing here reads it
    auto clear = [&] {
        if (image.IsOk()) image.Destroy();
        if (imageLow.IsOk()) imageLow.Destroy();
    };
    unsigned char sig[4];
    if (!file || fread(sig, 1, 4, file) != 4 || png_sig_cmp(sig, 0, 4) != 0) {
        clear();
        return false;
    }

    PngReadState st;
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
    free(st.samples);
    if (result != READ_OK) {
        if (!st.highReused) free(st.high);
        if (!st.lowReused) free(st.low);
        clear();
        if (result == READ_REFUSED) {
            fclose(file);
            file = nullptr;
        }
        return false;
    }
    // The images take over new buffers and free them.
    if (!st.highReused) image.Create((int)st.width, (int)st.height, st.high, false);
    if (st.low && !st.lowReused) imageLow.Create((int)st.width, (int)st.height, st.low, false);
    return true;
}
