// Test receiver for the particle layout commands. The scene controller that routes object
// lines in the program is not part of these tests, so the dispatcher entry is wrapped at link
// time (see tests/CMakeLists.txt): lines "SceneObjCtrl::Obj::<name>::..." reach the formats
// registered here under their object's name; every other line goes on to the real
// dispatcher. Define HV_FORMAT_TEST_RECEIVER_IMPL in exactly one test source.
#pragma once
#include <wx/string.h>

#include <istream>
#include <map>

#include "CORE/clsParser.h"
#include "FILEIO/clsProjectReader.h"
#include "SIMDATA/clsParticleFormat.h"

namespace hvtest {
std::map<wxString, ParticleFormat_cls*>& FormatRoutes();
}

#define HV_READSTRCOMMAND_SYM "_ZN17ProjectReader_cls14ReadStrCommandERSt13basic_istreamIwSt11char_traitsIwEE8wxStringS5_"
extern "C" void HvRealReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
    __asm__("__real_" HV_READSTRCOMMAND_SYM);
extern "C" void HvWrapReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
    __asm__("__wrap_" HV_READSTRCOMMAND_SYM);

#ifdef HV_FORMAT_TEST_RECEIVER_IMPL
std::map<wxString, ParticleFormat_cls*>& hvtest::FormatRoutes()
{
    static std::map<wxString, ParticleFormat_cls*> routes;
    return routes;
}

extern "C" void HvWrapReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
{
    if (tag != "SceneObjCtrl") {
        HvRealReadStrCommand(self, stream, tag, rest);
        return;
    }
    Parser_cls parser;
    if (parser.PopStrItemFromStrLine(rest, "::") != "Obj") return;
    wxString name = parser.PopStrItemFromStrLine(rest, "::");
    auto f = hvtest::FormatRoutes().find(name);
    if (f == hvtest::FormatRoutes().end()) return;
    wxString item = parser.PopStrItemFromStrLine(rest, "::");
    f->second->ReadStrLine(stream, item, rest);
}
#endif
