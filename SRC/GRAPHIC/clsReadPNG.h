// Reads 8- and 16-bit grey and RGB PNG files: the header chunks through libpng, the image data
// through zlib in large blocks of rows. A 16-bit file keeps its full precision by splitting every
// sample into a high-byte image and a low-byte image.
#pragma once
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <cstdio>

#include "GRAPHIC/clsPictureHeader.h"

// The libpng interface version that the reader and the writer ask libpng for.
inline constexpr const char* kPngVersion = "1.6.37";

struct SliceImage_cls;
struct SliceWeight_cls;

class ReadPNG_cls {
public:
    // Lends the reader to the volume slice readers of the model (a hook they call).
    ReadPNG_cls();
    using Budget = PictureHeader_cls::Budget;

    // The red channel of one slice image: a PNG through this reader (16-bit kept), any other
    // picture through the toolkit's loader, nothing for a picture over the budget
    // ("MemoryLimitMB=") by what its decode holds.
    static bool ReadSliceImage(const wxString& path, SliceImage_cls& out);
    // A PNG of the kinds ReadPNG takes as a slice: its rows' red samples straight into out,
    // no image made. Failures as ReadPNG's (out then empty); the budget is "MemoryLimitMB=".
    static bool ReadSlicePNG(FILE*& file, const wxString& path, SliceImage_cls& out);
    // One slice image from its header, nothing decoded: its size, whether ReadSliceImage keeps
    // 16 bits, and what its decode holds at its peak. False when no reader takes the header.
    static bool WeighSliceImage(const wxString& path, SliceWeight_cls& out);

    // Largest picture the readers accept: its RGB copy must stay within the toolkit's int sizes.
    static constexpr uint64_t msMaxRGBBytes = 0x7FFFFFFFull;

    wxString GetStrVersion();
    // Reads the open file (positioned at its start). On false both images are empty; when the
    // kind of PNG is refused (or the picture is over its budget) the file is closed and the
    // handle set to null, otherwise the caller closes it.
    bool ReadPNG(FILE*& file, wxString path, wxImage& image, wxImage& imageLow,
                 Budget budget = PictureHeader_cls::BUDGET_DATA);
    // True when a picture of this size fits the limit above (64-bit arithmetic).
    static bool IsSizeAcceptable(uint64_t width, uint64_t height);
    // What a decode holds at its peak, weighed against the budget before anything is decoded
    // (a small file may declare a picture of gigabytes). ReadPNG's images: 3 bytes a pixel, 6
    // for 16-bit samples. A slice: its red samples (2 bytes a pixel) and the decoder's buffers.
    static uint64_t GetImageBytes(uint64_t width, uint64_t height, int bitDepth);
    static uint64_t GetSliceBytes(uint64_t width, uint64_t height);
    // A texture: its decode and the texture load's copies at the upload, the GL's own included.
    static uint64_t GetTextureBytes(uint64_t width, uint64_t height, int bitDepth, bool alpha);
    // The decoders' own buffers beyond the pixels: rows, tables, the libraries' states.
    static uint64_t GetDecoderBytes(uint64_t width, uint64_t height);
    // True when bytes fit the budget ("MemoryLimitMB=" for data, "MemoryLimitTexMB=" for
    // textures).
    static bool FitsMemoryBudget(uint64_t bytes, Budget budget);
    // The refusal of a picture whose decode of that many bytes does not fit the budget.
    static wxString GetStrOverBudget(uint64_t width, uint64_t height, uint64_t bytes, Budget budget);
    // True when a picture of this size fits the limit above and, when the compressed bytes
    // left in the file are known (not negative), could be held by them: deflate expands at
    // most about 1032 times, so a small file declaring a vast picture is corrupt.
    static bool IsPlausible(uint64_t width, uint64_t height, int bitDepth, int channels,
                            int64_t bytesLeft);
    // True when the file at path is a PNG whose header declares a picture that the readers
    // would refuse by the checks above; lets callers skip fallbacks that would allocate it.
    static bool HasOversizedHeader(const wxString& path, Budget budget = PictureHeader_cls::BUDGET_DATA);
    // Any picture through the toolkit's loaders, its messages and assertions quieted: some of
    // its decoders assert on malformed headers (a BMP of width 0) before they give up, and a
    // file is outside input. False when the picture does not decode, is refused by its header,
    // or a read of the file fails (the loaders would take what they got as the picture); a
    // refusal or a read error is reported to the main window with its reason.
    static bool LoadWithToolkit(wxImage& image, const wxString& path,
                                Budget budget = PictureHeader_cls::BUDGET_DATA);
};
