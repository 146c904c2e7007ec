// Lets GoogleTest print wx strings as text.
#pragma once
#include <wx/string.h>

#include <ostream>

inline void PrintTo(const wxString& s, std::ostream* os)
{
    *os << '"' << s.utf8_str().data() << '"';
}
