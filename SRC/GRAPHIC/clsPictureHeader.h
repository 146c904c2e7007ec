// The size a picture file declares in its header, read without decoding the picture, and the
// most pixels the file's bytes can describe. The toolkit's loaders allocate the declared size
// before they read a row, so a few bytes claiming a vast picture must be refused before them.
#pragma once
#include <wx/string.h>

#include <cstdint>
#include <cstdio>

class PictureHeader_cls {
public:
    enum Kind { KIND_PNG, KIND_BMP, KIND_JPEG, KIND_TIFF, KIND_TGA };
    // The memory budget a decoded picture must fit: data pictures (volume slices, image
    // sequences) that of "MemoryLimitMB=", textures that of "MemoryLimitTexMB=".
    enum Budget { BUDGET_DATA, BUDGET_TEXTURE };

    // Reads the header of the open file (from its start) as the given kind. False when the
    // file holds no such header whole.
    bool Read(FILE* file, Kind kind);
    // True when the header is sound, the declared picture fits the readers' limit and the
    // budget, and the file's bytes can hold it.
    bool IsAcceptable(Budget budget = BUDGET_DATA) const;
    // Why the picture is refused, for the log; empty when it is acceptable.
    wxString GetStrRefusal(Budget budget = BUDGET_DATA) const;
    // What reading the picture holds at its peak, as the budget weighs it: for a texture its
    // decode and the texture load's copies (ReadPNG_cls::GetTextureBytes); for a volume slice
    // (BUDGET_DATA) the most its kind's toolkit loader holds at once, or the picture beside the
    // red samples copied from it.
    uint64_t GetLoadBytes(Budget budget) const;

    uint64_t mWidth = 0;
    uint64_t mHeight = 0;
    uint64_t mFileBytes = 0;
    // The most pixels that the file's bytes can describe in the declared encoding.
    uint64_t mMaxPixels = 0;
    Kind mKind = KIND_PNG;
    // A PNG with an alpha channel or transparency, or a BMP of 32 bits a pixel, which its
    // loader reads with an alpha.
    bool mbAlpha = false;
    // A PNG's bits a sample, and whether ReadPNG_cls decodes it itself (8 or 16 bits of grey
    // or RGB, not interlaced) rather than the toolkit's loader.
    int mBitDepth = 8;
    bool mbRowReader = false;
    // A header that the toolkit's loader of its kind mishandles (reads through a null
    // pointer, writes outside its colour map); empty for a sound one.
    wxString mStrDefect;

    // Pixels per byte that no encoding the loaders take exceeds in practice: deflate expands
    // at most about 1032 times and a byte holds up to eight pixels. Run-length, JPEG and TIFF
    // encodings stay within it too.
    static constexpr uint64_t msMaxPixelsPerByte = 1032 * 8;

private:
    bool ReadPNG(FILE* file);
    bool ReadBMP(FILE* file);
    bool ReadJPEG(FILE* file);
    bool ReadTIFF(FILE* file);
    bool ReadTGA(FILE* file);
};
