// Helpers of the numbered file sequences.
#pragma once
#include <wx/string.h>

class FSBase_cls {
public:
    // Positions in text at which part begins, overlapping ones included; 0 for an empty part.
    int CountString(wxString text, wxString part) const;
};
