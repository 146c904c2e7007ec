// Test receiver for parameter commands. The scene controller that owns parameters in the
// program is not part of these tests, so the dispatcher entry is wrapped at link time (see
// tests/CMakeLists.txt): lines tagged "Test" are routed to the groups and loose parameters
// registered here, by the same names a real receiver follows; every other line goes on to the
// real dispatcher. Define HV_PARAM_TEST_RECEIVER_IMPL in exactly one test source.
#pragma once
#include <wx/string.h>

#include <istream>
#include <map>

#include "CORE/clsParser.h"
#include "FILEIO/clsProjectReader.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"

namespace hvtest {

struct ParamRoutes {
    std::map<wxString, ParamGroup_cls*> groups;      // "Test::<group>::<member>::..."
    std::map<wxString, Parameter_cls*> parameters;   // "Test::<member>::..." when no group matches
    void Clear()
    {
        groups.clear();
        parameters.clear();
    }
};
ParamRoutes& Routes();

}  // namespace hvtest

#define HV_READSTRCOMMAND_SYM "_ZN17ProjectReader_cls14ReadStrCommandERSt13basic_istreamIwSt11char_traitsIwEE8wxStringS5_"
extern "C" void HvRealReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
    __asm__("__real_" HV_READSTRCOMMAND_SYM);
extern "C" void HvWrapReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
    __asm__("__wrap_" HV_READSTRCOMMAND_SYM);

#ifdef HV_PARAM_TEST_RECEIVER_IMPL
hvtest::ParamRoutes& hvtest::Routes()
{
    static ParamRoutes routes;
    return routes;
}

extern "C" void HvWrapReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
{
    if (tag != "Test") {
        HvRealReadStrCommand(self, stream, tag, rest);
        return;
    }
    Parser_cls parser;
    wxString name = parser.PopStrItemFromStrLine(rest, "::");
    auto g = hvtest::Routes().groups.find(name);
    if (g != hvtest::Routes().groups.end()) {
        wxString item = parser.PopStrItemFromStrLine(rest, "::");
        g->second->ReadStrOneLiner(item, rest);
        return;
    }
    auto p = hvtest::Routes().parameters.find(name);
    if (p != hvtest::Routes().parameters.end()) {
        wxString item = parser.PopStrItemFromStrLine(rest, "::");
        p->second->ReadStrOneLiner(item, rest);
    }
}
#endif
