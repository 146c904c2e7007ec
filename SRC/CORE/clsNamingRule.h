// The next candidate for a name that is taken: "Box" -> "Box.001" -> "Box.002".
#pragma once
#include <wx/string.h>

class NamingRule_cls {
public:
    wxString GetStrNewCandidate(wxString name) const;
};
