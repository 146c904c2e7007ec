// Test receiver for attribute commands. The scene controller and the filter stack that route
// addresses to attributes in the program are not part of these tests, so this receiver joins the
// dispatcher through its extra receiver (ProjectReader_cls::SetExtraReceiver): a line
//   "SceneObjCtrl::Obj::<object>::<attribute>::<group>::<member>::..." or
//   "FilterCtrl::<attribute>::<group>::<member>::..."
// reaches the group of a registered attribute, item-list blocks are offered to the registered
// attributes, and every other line (objects of the real scene among them) goes on to the
// fixed receivers. Define
// HV_ATTRIB_TEST_RECEIVER_IMPL in exactly one test source; the receiver is joined when the
// program starts.
#ifndef HV_ATTRIB_TEST_RECEIVER_H
#define HV_ATTRIB_TEST_RECEIVER_H
#include <wx/string.h>

#include <istream>
#include <vector>

#include "CORE/clsParser.h"
#include "FILEIO/clsProjectReader.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttribute.h"

namespace hvtest {

std::vector<Attribute_cls*>& AttribRoutes();

}  // namespace hvtest

#endif  // HV_ATTRIB_TEST_RECEIVER_H

// The body stands outside the include guard: in a unity build another file of the batch may
// have included this header before the one that asks for the body.
#if defined(HV_ATTRIB_TEST_RECEIVER_IMPL) && !defined(HV_ATTRIB_TEST_RECEIVER_BODY)
#define HV_ATTRIB_TEST_RECEIVER_BODY
std::vector<Attribute_cls*>& hvtest::AttribRoutes()
{
    static std::vector<Attribute_cls*> routes;
    return routes;
}

namespace hvtest {
static bool ReceiveAttribTestLine(std::wistream& stream, const wxString& tag, const wxString& rest)
{
    Parser_cls parser;
    wxString line = rest;
    if (tag == "SceneObjCtrl") {
        parser.PopStrItemFromStrLine(line, "::");  // "Obj"
        parser.PopStrItemFromStrLine(line, "::");  // the object
    }
    if (tag == "SceneObjCtrl" || tag == "FilterCtrl") {
        const wxString name = parser.PopStrItemFromStrLine(line, "::");
        for (Attribute_cls* attribute : AttribRoutes()) {
            if (attribute->GetStrName() != name) continue;
            ParamGroup_cls* group = attribute->GetPCParamGroup(parser.PopStrItemFromStrLine(line, "::"));
            if (!group) return true;
            const wxString member = parser.PopStrItemFromStrLine(line, "::");
            group->ReadStrOneLiner(member, line);
            return true;
        }
        // Not a registered attribute: the real scene controller of the same test program.
        return false;
    }
    for (Attribute_cls* attribute : AttribRoutes()) {
        if (attribute->ReadStrLine(stream, tag, rest)) return true;
    }
    return false;
}

static const bool gsAttribTestReceiverJoined =
    (ProjectReader_cls::SetExtraReceiver(ReceiveAttribTestLine), true);
}  // namespace hvtest
#endif
