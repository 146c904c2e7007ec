// The rewriting of a marked stretch of a volume program's fragment text that the volume
// coordinate and mask modifiers share: finding the two markers, reading the snippet template
// once, and putting the generated text in place of the markers and what they enclose.
#pragma once
#include <wx/string.h>

class VolumeShaderText_cls {
public:
    // Where the stretch from the first begin marker to the end of the first end marker lies.
    // False without a begin marker (silently), and without an end marker after it (logged,
    // named by who): the text is then to be left as it is.
    static bool FindStretch(const wxString& text, const wxString& beginMarker, const wxString& endMarker,
                            const wxString& who, size_t& begin, size_t& length);
    // The template file (relative to the start folder) into the cache unless it holds text
    // already; false (logged) when it cannot be read, and it is tried again next time.
    static bool ReadTemplate(const wxString& path, wxString& cache);
    // text with the stretch replaced by insert.
    static wxString Splice(const wxString& text, size_t begin, size_t length, const wxString& insert);
};
