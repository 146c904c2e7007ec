// Test receiver for attribute commands. The scene controller and the filter stack that route
// addresses to attributes in the program are not part of these tests, so the dispatcher entry
// is wrapped at link time (see tests/CMakeLists.txt): a line
//   "SceneObjCtrl::Obj::<object>::<attribute>::<group>::<member>::..." or
//   "FilterCtrl::<attribute>::<group>::<member>::..."
// reaches the group of a registered attribute, item-list blocks are offered to the registered
// attributes, and every other line (objects of the real scene among them) goes on to the real
// dispatcher. Define
// HV_ATTRIB_TEST_RECEIVER_IMPL in exactly one test source.
#pragma once
#include <wx/string.h>

#include <istream>
#include <vector>

#include "CORE/clsParser.h"
#include "FILEIO/clsProjectReader.h"
#include "PARAMETER/ParamTestReceiver.h"  // the wrapped and real dispatcher entries
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttribute.h"

namespace hvtest {

std::vector<Attribute_cls*>& AttribRoutes();

}  // namespace hvtest

#ifdef HV_ATTRIB_TEST_RECEIVER_IMPL
std::vector<Attribute_cls*>& hvtest::AttribRoutes()
{
    static std::vector<Attribute_cls*> routes;
    return routes;
}

extern "C" void HvWrapReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
{
    Parser_cls parser;
    wxString line = rest;
    if (tag == "SceneObjCtrl") {
        parser.PopStrItemFromStrLine(line, "::");  // "Obj"
        parser.PopStrItemFromStrLine(line, "::");  // the object
    }
    if (tag == "SceneObjCtrl" || tag == "FilterCtrl") {
        const wxString name = parser.PopStrItemFromStrLine(line, "::");
        for (Attribute_cls* attribute : hvtest::AttribRoutes()) {
            if (attribute->GetStrName() != name) continue;
            ParamGroup_cls* group = attribute->GetPCParamGroup(parser.PopStrItemFromStrLine(line, "::"));
            if (!group) return;
            const wxString member = parser.PopStrItemFromStrLine(line, "::");
            group->ReadStrOneLiner(member, line);
            return;
        }
        // Not a registered attribute: the real scene controller of the same test program.
    }
    for (Attribute_cls* attribute : hvtest::AttribRoutes()) {
        if (attribute->ReadStrLine(stream, tag, rest)) return;
    }
    HvRealReadStrCommand(self, stream, tag, rest);
}
#endif
