/*
 * Raises a three-digit suffix after the last dot by one, or else appends ".001".
 */
#include "CORE/clsNamingRule.h"

#include <cwchar>

wxString NamingRule_cls::GetStrNewCandidate(wxString name) const
{
    size_t dot = name.rfind('.');
    if (dot == wxString::npos) return name + ".001";
    wxString suffix = name.substr(dot + 1);
    if (suffix.length() == 3) {
        long n = std::wcstol(suffix.wc_str(), nullptr, 10);
        // The suffix must print back as itself: "999" gives "1000", while "1a2" gets ".001"
        // appended.
        if (wxString::Format("%03ld", n) == suffix) return name.substr(0, dot + 1) + wxString::Format("%03ld", n + 1);
    }
    return name + ".001";
}
