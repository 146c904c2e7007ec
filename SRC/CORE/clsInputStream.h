// A line reader over a text held in memory. Lines end at "\n", which is dropped; a "\r" before
// it stays part of the line.
#pragma once
#include <wx/string.h>

class InputStream_cls {
public:
    explicit InputStream_cls(wxString text = wxString()) : mstrText(text) {}

    void SetString(wxString text) { mstrText = text; }
    bool Eof() const { return mstrText.empty(); }
    wxString GetLine();

    wxString mstrText;  // the part not yet returned
};
