#include "GRAPHIC/clsPictureHeader.h"

#include <sys/types.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "GRAPHIC/clsReadPNG.h"

namespace {

uint64_t Get16(const unsigned char* p, bool little)
{
    return little ? (uint64_t)p[0] | (uint64_t)p[1] << 8 : (uint64_t)p[0] << 8 | (uint64_t)p[1];
}

uint64_t Get32(const unsigned char* p, bool little)
{
    return little ? Get16(p, true) | Get16(p + 2, true) << 16 : Get16(p, false) << 16 | Get16(p + 2, false);
}

uint64_t Get64(const unsigned char* p, bool little)
{
    return little ? Get32(p, true) | Get32(p + 4, true) << 32 : Get32(p, false) << 32 | Get32(p + 4, false);
}

// The magnitude of a signed 32-bit field (BMP heights are negative for top-down rows).
uint64_t Magnitude32(const unsigned char* p)
{
    const int64_t v = (int32_t)(uint32_t)Get32(p, true);
    return (uint64_t)(v < 0 ? -v : v);
}

bool ReadAt(FILE* file, uint64_t offset, unsigned char* out, size_t n)
{
    if (offset > (uint64_t)INT64_MAX || fseeko(file, (off_t)offset, SEEK_SET) != 0) return false;
    return fread(out, 1, n, file) == n;
}

uint64_t SaturatingProduct(uint64_t a, uint64_t b)
{
    if (a != 0 && b > UINT64_MAX / a) return UINT64_MAX;
    return a * b;
}

// Rows a file can back, whole rows of rowBytes each plus one short one, times the width.
uint64_t RowsBacked(uint64_t fileBytes, uint64_t rowBytes, uint64_t width, uint64_t height)
{
    const uint64_t rows = std::min(fileBytes / std::max<uint64_t>(rowBytes, 1) + 1, height);
    return SaturatingProduct(rows, width);
}

// Follows run-length BMP data (eight or four bits per pixel) from `start` to its end as the
// toolkit's loader places the pixels. False when a run puts pixels below the last row, or an
// absolute run reaches past the end of its row: the loader writes those outside the picture.
// Encoded runs past a row's end are clipped by the loader and allowed.
bool RunsStayInside(FILE* file, uint64_t start, bool fourBits, uint64_t width, uint64_t height)
{
    if (start > (uint64_t)INT64_MAX || fseeko(file, (off_t)start, SEEK_SET) != 0) return true;
    uint64_t x = 0, y = 0;
    for (;;) {
        const int count = fgetc(file), code = fgetc(file);
        if (count == EOF || code == EOF) return true;
        if (count > 0) {
            if (y >= height) return false;
            x += (uint64_t)count;
        } else if (code == 0) {  // end of row
            x = 0;
            y++;
        } else if (code == 1) {  // end of picture
            return true;
        } else if (code == 2) {  // move right and down
            const int dx = fgetc(file), dy = fgetc(file);
            if (dx == EOF || dy == EOF) return true;
            x += (uint64_t)dx;
            y += (uint64_t)dy;
        } else {  // `code` pixels as they stand, padded to whole 16-bit words
            if (y >= height || x + (uint64_t)code > width) return false;
            x += (uint64_t)code;
            const long bytes = fourBits ? (code + 1) / 2 : code;
            if (fseeko(file, (bytes + 1) & ~1L, SEEK_CUR) != 0) return true;
        }
    }
}

// True when a PNG chunk of this type comes before the image data (the chunks after IHDR).
bool HasChunkBeforeData(FILE* file, uint64_t fileBytes, const char* type)
{
    unsigned char h[8];
    for (uint64_t at = 33; at + 8 <= fileBytes && ReadAt(file, at, h, 8); at += 12 + Get32(h, false)) {
        if (memcmp(h + 4, type, 4) == 0) return true;
        if (memcmp(h + 4, "IDAT", 4) == 0 || memcmp(h + 4, "IEND", 4) == 0) return false;
    }
    return false;
}

}  // namespace

bool PictureHeader_cls::Read(FILE* file, Kind kind)
{
    mWidth = mHeight = mFileBytes = mMaxPixels = 0;
    mStrDefect.clear();
    mKind = kind;
    mbAlpha = false;
    mBitDepth = 8;
    mbRowReader = false;
    if (!file || fseeko(file, 0, SEEK_END) != 0) return false;
    const off_t end = ftello(file);
    if (end < 0) return false;
    mFileBytes = (uint64_t)end;
    switch (kind) {
    case KIND_PNG:
        return ReadPNG(file);
    case KIND_BMP:
        return ReadBMP(file);
    case KIND_JPEG:
        return ReadJPEG(file);
    case KIND_TIFF:
        return ReadTIFF(file);
    case KIND_TGA:
        return ReadTGA(file);
    }
    return false;
}

uint64_t PictureHeader_cls::GetLoadBytes(Budget budget) const
{
    const uint64_t pixels = mWidth * mHeight;
    if (budget == BUDGET_TEXTURE) {
        // The PNGs decoded here are 8 or 16 bits without alpha; TIFF and TGA may bring one
        // that their headers read here do not tell.
        const bool alpha = !mbRowReader && (mbAlpha || mKind == KIND_TIFF || mKind == KIND_TGA);
        return ReadPNG_cls::GetTextureBytes(mWidth, mHeight, mbRowReader ? mBitDepth : 8, alpha);
    }
    // The loaders' peaks: TIFF and TGA hold the whole picture once more beside it and its alpha,
    // as PNG does with an alpha channel or transparency; BMP holds the picture and its alpha.
    uint64_t loader = 3;
    if (mKind == KIND_TIFF || mKind == KIND_TGA || (mKind == KIND_PNG && mbAlpha)) loader = 8;
    else if (mKind == KIND_BMP) loader = 4;
    // The red samples are then copied out of the picture (alpha freed): 3 + 2 bytes a pixel.
    return pixels * std::max<uint64_t>(loader, 5) + ReadPNG_cls::GetDecoderBytes(mWidth, mHeight);
}

bool PictureHeader_cls::IsAcceptable(Budget budget) const
{
    return mStrDefect.empty() && ReadPNG_cls::IsSizeAcceptable(mWidth, mHeight) && mWidth * mHeight <= mMaxPixels &&
           ReadPNG_cls::FitsMemoryBudget(GetLoadBytes(budget), budget);
}

wxString PictureHeader_cls::GetStrRefusal(Budget budget) const
{
    if (IsAcceptable(budget)) return wxString();
    if (!mStrDefect.empty()) return mStrDefect;
    wxString text = wxString::Format("Picture of %llu x %llu pixels ", (unsigned long long)mWidth,
                                     (unsigned long long)mHeight);
    if (!ReadPNG_cls::IsSizeAcceptable(mWidth, mHeight)) return text + "is too large";
    if (mWidth * mHeight <= mMaxPixels)
        return ReadPNG_cls::GetStrOverBudget(mWidth, mHeight, GetLoadBytes(budget), budget);
    return text + wxString::Format("cannot be held by a file of %llu bytes", (unsigned long long)mFileBytes);
}

bool PictureHeader_cls::ReadPNG(FILE* file)
{
    unsigned char head[29];
    if (!ReadAt(file, 0, head, sizeof head) || memcmp(head + 12, "IHDR", 4) != 0) return false;
    mWidth = Get32(head + 16, false);
    mHeight = Get32(head + 20, false);
    static const int channelsOfType[7] = {1, 0, 3, 1, 2, 0, 4};
    const int channels = head[25] < 7 ? channelsOfType[head[25]] : 0;
    if (channels == 0) return false;
    // The PNG reader's own measure: the filtered rows that the compressed bytes can expand to.
    const bool plausible = ReadPNG_cls::IsPlausible(mWidth, mHeight, head[24], channels,
                                                    (int64_t)(mFileBytes - sizeof head));
    mMaxPixels = plausible ? mWidth * mHeight : 0;
    mbAlpha = head[25] == 4 || head[25] == 6 || HasChunkBeforeData(file, mFileBytes, "tRNS");
    mBitDepth = head[24];
    // The kinds that ReadPNG_cls decodes itself; the rest go to the toolkit's loader.
    mbRowReader = (head[25] == 0 || head[25] == 2) && (mBitDepth == 8 || mBitDepth == 16) && head[28] == 0;
    return true;
}

bool PictureHeader_cls::ReadBMP(FILE* file)
{
    unsigned char head[50];
    if (!ReadAt(file, 0, head, 18) || head[0] != 'B' || head[1] != 'M') return false;
    const uint64_t infoSize = Get32(head + 14, true);
    uint64_t bitsPerPixel = 0, compression = 0;
    if (infoSize == 12) {  // the oldest header: 16-bit sizes
        if (!ReadAt(file, 0, head, 26)) return false;
        mWidth = Get16(head + 18, true);
        mHeight = Get16(head + 20, true);
        bitsPerPixel = Get16(head + 24, true);
    } else {
        if (!ReadAt(file, 0, head, 34)) return false;
        mWidth = Magnitude32(head + 18);
        mHeight = Magnitude32(head + 22);
        bitsPerPixel = Get16(head + 28, true);
        compression = Get32(head + 30, true);
    }
    mbAlpha = bitsPerPixel == 32;
    if (compression == 1 || compression == 2) {  // run-length rows
        mMaxPixels = SaturatingProduct(mFileBytes, msMaxPixelsPerByte);
        // Where the loader starts reading the runs depends on the header sizes and the data
        // offset in ways that are only certain for a sound header: one of the sizes in use, and
        // an offset at or past the end of the colour table (the colours used, or else all of
        // them) and inside the file. Then it starts at the offset.
        const uint64_t used = ReadAt(file, 46, head + 46, 4) ? Get32(head + 46, true) : 0;
        const uint64_t colours = used != 0 ? used : bitsPerPixel <= 8 ? 1u << bitsPerPixel : 0;
        const uint64_t tableEnd = 14 + infoSize + 4 * colours;
        const uint64_t offset = Get32(head + 10, true);
        const bool soundSize =
            infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124;
        if (!soundSize || offset < tableEnd || offset >= mFileBytes)
            mStrDefect = "Run-length BMP picture with a malformed header";
        else if (!RunsStayInside(file, offset, compression == 2, mWidth, mHeight))
            mStrDefect = "Run-length BMP picture with pixels outside its rows";
    } else {
        const uint64_t bits = std::max<uint64_t>(bitsPerPixel, 1);
        mMaxPixels = RowsBacked(mFileBytes, (mWidth * bits + 31) / 32 * 4, mWidth, mHeight);
    }
    return true;
}

bool PictureHeader_cls::ReadJPEG(FILE* file)
{
    unsigned char head[7];
    if (!ReadAt(file, 0, head, 2) || head[0] != 0xFF || head[1] != 0xD8) return false;
    // Segments up to the frame header, skipping stray bytes between them as the decoder does.
    for (;;) {
        int c = fgetc(file);
        if (c == EOF) return false;
        if (c != 0xFF) continue;
        do c = fgetc(file);
        while (c == 0xFF);
        if (c == EOF) return false;
        if (c == 0x00 || c == 0x01 || (c >= 0xD0 && c <= 0xD7)) continue;  // no length follows
        if (c == 0xD9 || c == 0xDA) return false;  // image or scan data before any frame header
        if (fread(head, 1, 2, file) != 2) return false;
        const uint64_t length = Get16(head, false);
        if (length < 2) return false;
        const bool frame = c >= 0xC0 && c <= 0xCF && c != 0xC4 && c != 0xC8 && c != 0xCC;
        if (frame) {
            if (fread(head, 1, 5, file) != 5) return false;
            mHeight = Get16(head + 1, false);
            mWidth = Get16(head + 3, false);
            mMaxPixels = SaturatingProduct(mFileBytes, msMaxPixelsPerByte);
            return true;
        }
        if (fseeko(file, (off_t)(length - 2), SEEK_CUR) != 0) return false;
    }
}

bool PictureHeader_cls::ReadTIFF(FILE* file)
{
    unsigned char head[16];
    if (!ReadAt(file, 0, head, 8)) return false;
    const bool little = head[0] == 'I' && head[1] == 'I';
    if (!little && !(head[0] == 'M' && head[1] == 'M')) return false;
    const uint64_t version = Get16(head + 2, little);
    const bool big = version == 43;
    if (version != 42 && !big) return false;
    if (big && !ReadAt(file, 0, head, 16)) return false;
    const uint64_t offset = big ? Get64(head + 8, little) : Get32(head + 4, little);
    // The first directory: the picture the loader decodes.
    const size_t countBytes = big ? 8 : 2, entryBytes = big ? 20 : 12, valueAt = big ? 12 : 8;
    if (!ReadAt(file, offset, head, countBytes)) return false;
    const uint64_t count = big ? Get64(head, little) : Get16(head, little);
    const uint64_t entries = std::min<uint64_t>(count, 65535);
    std::vector<unsigned char> dir(entries * entryBytes);
    if (dir.empty() || fread(dir.data(), 1, dir.size(), file) != dir.size()) return false;
    bool haveWidth = false, haveHeight = false;
    // The format's defaults: one sample of one bit.
    uint64_t samples = 1, bits = 1;
    bool haveSamples = false, haveBits = false;
    // The first of repeated tags counts, as for the decoder.
    auto keepFirst = [](uint64_t& out, bool& have, uint64_t value) {
        if (!have) out = value;
        have = true;
    };
    for (uint64_t i = 0; i < entries; i++) {
        const unsigned char* e = dir.data() + i * entryBytes;
        const uint64_t tag = Get16(e, little);
        if (tag != 256 && tag != 257 && tag != 258 && tag != 277) continue;
        const uint64_t type = Get16(e + 2, little);
        if (tag == 258 || tag == 277) {
            // SHORT values; bits per sample come one per sample, the first counts. Values that
            // do not fit the entry stand at the offset it holds.
            if (type != 3) continue;
            const uint64_t n = big ? Get64(e + 4, little) : Get32(e + 4, little);
            uint64_t value = Get16(e + valueAt, little);
            unsigned char at[2];
            if (n > (big ? 4u : 2u)) {
                const uint64_t where = big ? Get64(e + valueAt, little) : Get32(e + valueAt, little);
                value = ReadAt(file, where, at, 2) ? Get16(at, little) : 0;
            }
            if (tag == 258) keepFirst(bits, haveBits, value);
            else keepFirst(samples, haveSamples, value);
            continue;
        }
        uint64_t value = 0;
        if (type == 3) {
            value = Get16(e + valueAt, little);
        } else if (type == 4) {
            value = Get32(e + valueAt, little);
        } else if (type == 16 && big) {
            value = Get64(e + valueAt, little);
        } else {
            return false;
        }
        if (tag == 256) keepFirst(mWidth, haveWidth, value);
        else keepFirst(mHeight, haveHeight, value);
    }
    if (!haveWidth || !haveHeight) return false;
    // The decoder allocates rows of every sample of every bit: a short file that claims
    // thousands of samples per pixel asks for gigabytes with a small picture.
    const uint64_t bitsPerPixel = std::max<uint64_t>(SaturatingProduct(samples, bits), 1);
    mMaxPixels = SaturatingProduct(mFileBytes, msMaxPixelsPerByte) / bitsPerPixel;
    return true;
}

bool PictureHeader_cls::ReadTGA(FILE* file)
{
    unsigned char head[18];
    if (!ReadAt(file, 0, head, sizeof head)) return false;
    mWidth = Get16(head + 12, true);
    mHeight = Get16(head + 14, true);
    const uint64_t type = head[2];
    // Colour-mapped pixels without a colour map: the toolkit's loader looks them up in a
    // map it never made.
    if ((type == 1 || type == 9) && head[1] != 1) mStrDefect = "Colour-mapped TGA picture without a colour map";
    // The toolkit's loader reads a colour map of any picture type into a table of the map's
    // length, but puts each entry at its index counted from the map's first entry: a map that
    // starts past entry 0 is written past the end of that table, into whatever lies there.
    const uint64_t mapFirst = Get16(head + 3, true), mapLength = Get16(head + 5, true);
    if (head[1] == 1 && mapFirst != 0 && mapLength != 0)
        mStrDefect = wxString::Format("TGA colour map starting at entry %llu instead of 0",
                                      (unsigned long long)mapFirst);
    // Pixels of 16 or 32 bits carry alpha for the loader, which makes room for it only when the
    // colour map's entries carry it too: with a map of 15- or 24-bit entries it writes the alpha
    // through a null pointer, whatever the picture type.
    const unsigned entryBits = head[7], pixelBits = head[16];
    if (head[1] == 1 && (entryBits == 15 || entryBits == 24) && (pixelBits == 16 || pixelBits == 32))
        mStrDefect = wxString::Format("TGA picture of %u bits per pixel with a colour map of %u-bit entries", pixelBits,
                                      entryBits);
    const uint64_t bytesPerPixel = std::max<uint64_t>(head[16] / 8, 1);
    if (type == 1 || type == 2 || type == 3) {
        mMaxPixels = RowsBacked(mFileBytes, mWidth * bytesPerPixel, mWidth, mHeight);
    } else if (type == 9 || type == 10 || type == 11) {
        // A packet of one count byte and one pixel stands for up to 128 pixels.
        mMaxPixels = SaturatingProduct(mFileBytes, 128 / (1 + bytesPerPixel)) + mWidth;
    } else {
        mMaxPixels = SaturatingProduct(mFileBytes, msMaxPixelsPerByte);
    }
    return true;
}
