// Writes 16-bit grey or RGB PNG files from arrays of native 16-bit samples.
#pragma once
#include <wx/gdicmn.h>
#include <wx/string.h>

class WritePNG_cls {
public:
    // colorType 2: RGB (three samples per pixel), 0: grey. With flip the first data row becomes
    // the bottom row of the picture. False when nothing complete was written; a partial file
    // is removed, and why (when given) receives the reason.
    bool WritePNG(wxString path, unsigned short* data, wxSize size, int colorType, bool flip,
                  wxString* why = nullptr);
};
