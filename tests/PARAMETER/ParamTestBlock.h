// Reads a parameter group's block as an owner does: the first line names the group, every
// following line is offered to it up to the end line.
#pragma once
#include <wx/string.h>

#include <sstream>
#include <string>

#include "CORE/clsParser.h"
#include "PARAMETER/clsParamGroup.h"

namespace hvtest {

inline void ReadGroupBlock(ParamGroup_cls& g, const wxString& text)
{
    std::wistringstream in(text.ToStdWstring());
    std::wstring raw;
    std::getline(in, raw);
    Parser_cls parser;
    while (std::getline(in, raw)) {
        wxString rest(raw);
        wxString tag = parser.PopStrItemFromStrLine(rest, "::");
        g.ReadStrLine(in, tag, rest);
        if (tag == "ReadParamGroup") break;
    }
}

}  // namespace hvtest
