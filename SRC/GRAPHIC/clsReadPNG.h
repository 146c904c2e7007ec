// Reads 8- and 16-bit grey and RGB PNG files through libpng. A 16-bit file keeps its full
// precision by splitting every sample into a high-byte image and a low-byte image.
#pragma once
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <cstdio>

class ReadPNG_cls {
public:
    // Largest picture the readers accept: its RGB copy must stay within the toolkit's int sizes.
    static constexpr uint64_t msMaxRGBBytes = 0x7FFFFFFFull;

    wxString GetStrVersion();
    // Reads the open file (positioned at its start). On false both images are empty; when the
    // kind of PNG is refused the file is closed and the handle set to null, otherwise the
    // caller closes it.
    bool ReadPNG(FILE*& file, wxString path, wxImage& image, wxImage& imageLow);
    // True when a picture of this size fits the limit above (64-bit arithmetic).
    static bool IsSizeAcceptable(uint64_t width, uint64_t height);
    // True when the file at path is a PNG whose header declares a picture larger than the
    // readers accept; lets callers skip fallbacks that would try to allocate it.
    static bool HasOversizedHeader(const wxString& path);
};
