// Test receiver for attribute commands. The scene controller that routes object addresses to
// objects is not part of these tests, so the dispatcher entry is wrapped at link time (see
// tests/CMakeLists.txt): lines addressed "SceneObjCtrl::Obj::<name>::..." go to the registered
// stand-in objects, item-list blocks are offered to their attributes, "FilterCtrl::<attribute>
// ::<group>::<member>::..." lines to registered filter attributes; everything else goes on to
// the real dispatcher. Define HV_ATTRIB_TEST_RECEIVER_IMPL in exactly one test source.
#pragma once
#include <wx/string.h>

#include <istream>
#include <vector>

#include "CORE/clsConfItem.h"
#include "CORE/clsParser.h"
#include "FILEIO/clsProjectReader.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsAttributeList.h"

namespace hvtest {

// Stands in for a scene object: a name, a class tag and the two attribute lists, reading the
// object lines that concern its attributes as the object's reader does.
struct TestAttribObj : AttributeList_cls {
    explicit TestAttribObj(const wxString& name, const wxString& classTag = "Primitive_cls")
    {
        mCName.SetItem("Name=", name);
        mStrClassTag = classTag;
        LinkAttributeOwner(&mCName, &mStrClassTag);
    }
    bool ReadStrLine(std::wistream& in, wxString head, wxString rest)
    {
        if (ReadStrLineAttribute(in, head, rest)) return true;
        if (ParamGroup_cls* group = GetPCParamGroupOfAttribute(head, rest)) {
            Parser_cls parser;
            wxString item = parser.PopStrItemFromStrLine(rest, "::");
            if (item == group->GetStrName()) item = parser.PopStrItemFromStrLine(rest, "::");
            return group->ReadStrOneLiner(item, rest);
        }
        return ReadStrLineListCommand(head, rest);
    }
    ConfItemSTR_cls mCName;
    wxString mStrClassTag;
};

struct AttribRoutes {
    std::vector<TestAttribObj*> objects;
    std::vector<Attribute_cls*> filters;
    void Clear()
    {
        objects.clear();
        filters.clear();
    }
};
AttribRoutes& AttribRoute();

}  // namespace hvtest

#define HV_READSTRCOMMAND_SYM "_ZN17ProjectReader_cls14ReadStrCommandERSt13basic_istreamIwSt11char_traitsIwEE8wxStringS5_"
extern "C" void HvRealReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
    __asm__("__real_" HV_READSTRCOMMAND_SYM);
extern "C" void HvWrapReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
    __asm__("__wrap_" HV_READSTRCOMMAND_SYM);

#ifdef HV_ATTRIB_TEST_RECEIVER_IMPL
hvtest::AttribRoutes& hvtest::AttribRoute()
{
    static AttribRoutes routes;
    return routes;
}

extern "C" void HvWrapReadStrCommand(ProjectReader_cls* self, std::wistream& stream, wxString tag, wxString rest)
{
    Parser_cls parser;
    if (tag == "SceneObjCtrl") {
        wxString line = rest;
        if (parser.PopStrItemFromStrLine(line, "::") != "Obj") return;
        const wxString name = parser.PopStrItemFromStrLine(line, "::");
        for (hvtest::TestAttribObj* obj : hvtest::AttribRoute().objects) {
            if (obj->GetStrAttributeOwnerName() != name) continue;
            const wxString head = parser.PopStrItemFromStrLine(line, "::");
            obj->ReadStrLine(stream, head, line);
            return;
        }
        return;
    }
    if (tag == "FilterCtrl") {
        wxString line = rest;
        const wxString name = parser.PopStrItemFromStrLine(line, "::");
        for (Attribute_cls* filter : hvtest::AttribRoute().filters) {
            if (filter->GetStrName() != name) continue;
            ParamGroup_cls* group = filter->GetPCParamGroup(parser.PopStrItemFromStrLine(line, "::"));
            if (!group) return;
            const wxString member = parser.PopStrItemFromStrLine(line, "::");
            group->ReadStrOneLiner(member, line);
            return;
        }
        return;
    }
    for (hvtest::TestAttribObj* obj : hvtest::AttribRoute().objects) {
        if (obj->ReadStrLineAttribute(stream, tag, rest)) return;
    }
    HvRealReadStrCommand(self, stream, tag, rest);
}
#endif
