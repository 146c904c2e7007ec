// Pictures other than PNG from arbitrary bytes, read as volume slices are: the PNG reader
// declines them and the toolkit's handlers that the program registers (JPEG, TIFF, TGA, and
// BMP which the toolkit always has) take over. No display is needed for decoding. Never a
// crash, a hang, or an allocation far beyond what the file can fill.
#include <wx/image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "GRAPHIC/clsReadPNG.h"
#include "SIMDATA/clsVolumeContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    static bool handlers = false;
    if (!handlers) {
        handlers = true;
        // As the application object registers them.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) wxImage::AddHandler(new wxPNGHandler);
        wxImage::AddHandler(new wxJPEGHandler);
        wxImage::AddHandler(new wxTIFFHandler);
        wxImage::AddHandler(new wxTGAHandler);
    }
    static const std::string path = hvfuzz::ScratchPath(".img");
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);

    SliceImage_cls slice;
    if (ReadPNG_cls::ReadSliceImage(wxString(path), slice)) {
        if (slice.mWidth <= 0 || slice.mHeight <= 0) std::abort();
        if (slice.mRed.size() != (size_t)slice.mWidth * (size_t)slice.mHeight) std::abort();
    }
    std::remove(path.c_str());
    return 0;
}
