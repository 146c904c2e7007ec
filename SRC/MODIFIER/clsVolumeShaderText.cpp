/*
 * Shared helpers for the volume modifiers' program rewriting. They locate a marker-bounded
 * stretch, load and cache a template file, and splice replacement text in. A failure is reported
 * only through the log, and the caller leaves its text as it is.
 */
#include "MODIFIER/clsVolumeShaderText.h"

#include <wx/log.h>

#include "CORE/clsAsciiReader.h"

bool VolumeShaderText_cls::FindStretch(const wxString& text, const wxString& beginMarker, const wxString& endMarker,
                                       const wxString& who, size_t& begin, size_t& length)
{
    const size_t b = text.find(beginMarker);
    if (b == wxString::npos) return false;
    // Searched from the start of the text, not after the begin marker. An end marker that only
    // appears earlier, or overlaps the begin marker, fails the check below.
    const size_t e = text.find(endMarker);
    // Without an end marker behind the begin marker there is no stretch to replace: cutting
    // "to the end" would throw away the program's main function.
    if (e == wxString::npos || e < b + beginMarker.length()) {
        wxLogMessage("%s: the program text has no %s after %s; it is left unchanged\n", who, endMarker, beginMarker);
        return false;
    }
    begin = b;
    // Covers both markers. For example, begin at 10 and end marker at 40 with length 3 gives a
    // length of 33.
    length = e + endMarker.length() - b;
    return true;
}

bool VolumeShaderText_cls::ReadTemplate(const wxString& path, wxString& cache)
{
    // A non-empty cache counts as loaded. An empty file is treated as a failure, so the cache
    // stays empty and the read is tried again.
    if (!cache.empty()) return true;
    wxString text;
    if (!AsciiReader_cls().GetStrFullFromFile(path, text, true) || text.empty()) {
        wxLogMessage("The template %s cannot be read; the volume program is left unchanged\n", path);
        return false;
    }
    cache = text;
    return true;
}

wxString VolumeShaderText_cls::Splice(const wxString& text, size_t begin, size_t length, const wxString& insert)
{
    return text.Left(begin) + insert + text.Mid(begin + length);
}
