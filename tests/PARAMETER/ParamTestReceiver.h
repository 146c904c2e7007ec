// Test receiver for parameter commands. The scene controller that owns parameters in the
// program is not part of these tests, so this receiver joins the dispatcher through its extra
// receiver (ProjectReader_cls::SetExtraReceiver): lines tagged "Test" are routed to the groups
// and loose parameters registered here, by the same names a real receiver follows; every other
// line goes on to the fixed receivers. Define HV_PARAM_TEST_RECEIVER_IMPL in exactly one
// source of the program; the receiver is joined when the program starts.
#ifndef HV_PARAM_TEST_RECEIVER_H
#define HV_PARAM_TEST_RECEIVER_H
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

#endif  // HV_PARAM_TEST_RECEIVER_H

// The body stands outside the include guard: in a unity build another file of the batch may
// have included this header before the one that asks for the body.
#if defined(HV_PARAM_TEST_RECEIVER_IMPL) && !defined(HV_PARAM_TEST_RECEIVER_BODY)
#define HV_PARAM_TEST_RECEIVER_BODY
hvtest::ParamRoutes& hvtest::Routes()
{
    static ParamRoutes routes;
    return routes;
}

namespace hvtest {
static bool ReceiveParamTestLine(std::wistream&, const wxString& tag, const wxString& line)
{
    if (tag != "Test") return false;
    Parser_cls parser;
    wxString rest = line;
    wxString name = parser.PopStrItemFromStrLine(rest, "::");
    auto g = Routes().groups.find(name);
    if (g != Routes().groups.end()) {
        wxString item = parser.PopStrItemFromStrLine(rest, "::");
        g->second->ReadStrOneLiner(item, rest);
        return true;
    }
    auto p = Routes().parameters.find(name);
    if (p != Routes().parameters.end()) {
        wxString item = parser.PopStrItemFromStrLine(rest, "::");
        p->second->ReadStrOneLiner(item, rest);
    }
    return true;
}

static const bool gsParamTestReceiverJoined =
    (ProjectReader_cls::SetExtraReceiver(ReceiveParamTestLine), true);
}  // namespace hvtest
#endif
