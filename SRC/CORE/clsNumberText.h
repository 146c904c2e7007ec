// Numbers in project text, key lines and data files: read with a dot for the decimal point
// whatever locale the program runs in, so that the same text means the same everywhere.
#pragma once
#include <wx/string.h>

class NumberText_cls {
public:
    // The leading number of the text, as strtod/strtoll read it; 0 when there is none.
    static double ToDouble(const wxString& text);
    static double ToDouble(const char* text, char** end = nullptr);
    static long long ToLongLong(const wxString& text);
};
