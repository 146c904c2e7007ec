// Cutting of "::"-separated command and project lines, and of index range lists
// ("1-10, 15, 20-2-30"). Stateless; classes derive from them to call the helpers unqualified.
#pragma once
#include <wx/string.h>

class Parser_cls {
public:
    // The text before the first separator; line keeps the text after it. Without a
    // separator: the whole line, and line becomes empty.
    wxString PopStrItemFromStrLine(wxString& line, const wxString& separator) const;
    // The same for a separator written in the code ("::"): searched for as it is, without
    // making a string of it.
    wxString PopStrItemFromStrLine(wxString& line, const char* separator) const;
    // The text after the last separator; line keeps the text before it. Without a
    // separator: the whole line, and line becomes empty.
    wxString PopLastItemFromStrLine(wxString& line, wxString separator) const;
    // The text after the last separator, the whole text without one.
    wxString GetLastItem(wxString text, wxString separator) const;
    // Start of the last separator, scanning from the left without overlaps; -1 when none.
    int FindLast(wxString text, wxString separator) const;
};

class ParserNumeric_cls {
public:
    // The text before the first ","; text keeps the rest. Not trimmed.
    wxString GetStringBlock(wxString* text) const;
    wxString GetStrIni(wxString block) const;
    wxString GetStrInc(wxString block) const;
    wxString GetStrFin(wxString block) const;
};
