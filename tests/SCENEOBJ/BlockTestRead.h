// Offers a block text to a reader as the dispatcher does: the first line split at its first
// "::" into tag and rest, the following lines left in the stream for the reader.
#pragma once
#include <wx/string.h>

#include <sstream>
#include <string>

#include "CORE/clsParser.h"

namespace hvtest {

template <typename Reader>
bool ReadBlock(Reader& reader, const wxString& text, std::wistringstream& in)
{
    in.str(text.ToStdWstring());
    std::wstring first;
    std::getline(in, first);
    wxString rest(first);
    wxString tag = Parser_cls().PopStrItemFromStrLine(rest, "::");
    return reader.ReadStrLine(in, tag, rest);
}

}  // namespace hvtest
