// Test receiver for the particle layout commands. The scene controller that routes object
// lines in the program is not part of these tests, so this receiver joins the dispatcher
// through its extra receiver (ProjectReader_cls::SetExtraReceiver): lines
// "SceneObjCtrl::Obj::<name>::..." reach the formats registered here under their object's
// name; every other line goes on to the fixed receivers. Define HV_FORMAT_TEST_RECEIVER_IMPL in
// exactly one source of the program; the receiver is joined when the program starts.
#ifndef HV_FORMAT_TEST_RECEIVER_H
#define HV_FORMAT_TEST_RECEIVER_H
#include <wx/string.h>

#include <istream>
#include <map>

#include "CORE/clsParser.h"
#include "FILEIO/clsProjectReader.h"
#include "SIMDATA/clsParticleFormat.h"

namespace hvtest {
std::map<wxString, ParticleFormat_cls*>& FormatRoutes();
}

#endif  // HV_FORMAT_TEST_RECEIVER_H

// The body stands outside the include guard: in a unity build another file of the batch may
// have included this header before the one that asks for the body.
#if defined(HV_FORMAT_TEST_RECEIVER_IMPL) && !defined(HV_FORMAT_TEST_RECEIVER_BODY)
#define HV_FORMAT_TEST_RECEIVER_BODY
std::map<wxString, ParticleFormat_cls*>& hvtest::FormatRoutes()
{
    static std::map<wxString, ParticleFormat_cls*> routes;
    return routes;
}

namespace hvtest {
static bool ReceiveFormatTestLine(std::wistream& stream, const wxString& tag, const wxString& line)
{
    if (tag != "SceneObjCtrl") return false;
    Parser_cls parser;
    wxString rest = line;
    if (parser.PopStrItemFromStrLine(rest, "::") != "Obj") return false;
    wxString name = parser.PopStrItemFromStrLine(rest, "::");
    auto f = FormatRoutes().find(name);
    if (f == FormatRoutes().end()) return false;
    wxString item = parser.PopStrItemFromStrLine(rest, "::");
    f->second->ReadStrLine(stream, item, rest);
    return true;
}

static const bool gsFormatTestReceiverJoined =
    (ProjectReader_cls::SetExtraReceiver(ReceiveFormatTestLine), true);
}  // namespace hvtest
#endif
