// Text addresses of groups, parameters and items of the scene, and their resolution.
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"

namespace {

// The object named at the front of the address, with or without the header; the address
// keeps what follows the name. A header whose second item is not "Obj" names nothing.
SceneObj_cls* PopObject(SceneObjCtrl_cls* scene, wxString& address, bool acceptListTag)
{
    // A local parser supplies the same front-item pop that the class members use; each pop takes
    // the text before the first "::" and leaves the rest in address.
    Parser_cls parser;
    wxString name = parser.PopStrItemFromStrLine(address, "::");
    // With the header, "SceneObjCtrl::Obj::Cube::Transform" and plain "Cube::Transform" both yield
    // the object "Cube", and address keeps "Transform".
    if (name == "SceneObjCtrl") {
        if (parser.PopStrItemFromStrLine(address, "::") != "Obj") return nullptr;
        name = parser.PopStrItemFromStrLine(address, "::");
    }
    // Only when acceptListTag is set is a leading "SceneObj" item dropped, so
    // "SceneObj::Cube::Visible=" finds Cube; otherwise "SceneObj" is looked up as an object name.
    if (acceptListTag && name == "SceneObj") name = parser.PopStrItemFromStrLine(address, "::");
    return scene->GetPCFromName(name);
}

}  // namespace

ParamGroup_cls* SceneObjCtrl_cls::GetPCParamGroup(wxString address)
{
    // The header is optional here, but the "SceneObj" list tag is not accepted.
    SceneObj_cls* object = PopObject(this, address, false);
    if (!object) return nullptr;
    const wxString first = PopStrItemFromStrLine(address, "::");
    return object->GetPCParamGroup(first, address);
}

Parameter_cls* SceneObjCtrl_cls::GetPCParameter(wxString address)
{
    // Unlike GetPCParamGroup, this expects the object name at the very front, with no
    // "SceneObjCtrl::Obj::" header; SelectKeyFrame strips the header before calling it.
    SceneObj_cls* object = GetPCFromName(PopStrItemFromStrLine(address, "::"));
    if (!object) return nullptr;
    const wxString first = PopStrItemFromStrLine(address, "::");
    ParamGroup_cls* group = object->GetPCParamGroup(first, address);
    if (!group) return nullptr;
    // The attribute forms carry the group's name once more (a colour curve's twice).
    const wxString groupItem = group->GetStrName() + "::";
    // When what is left starts with "<group name>::", that prefix is cut so the group is asked for
    // the parameter's own name.
    if (address.StartsWith(groupItem)) address.Replace(groupItem, "");
    return group->GetPCParameter(address);
}

ConfItem_cls* SceneObjCtrl_cls::GetPCConfItem(wxString address)
{
    SceneObj_cls* object = PopObject(this, address, true);
    if (!object) return nullptr;
    const wxString first = PopStrItemFromStrLine(address, "::");
    // Nothing after the first item means the item belongs to the object itself, as in
    // "Cube::Visible="; otherwise the first item names an attribute, as in "Cube::Bend::Angle=".
    if (address.empty()) return object->GetPCItem(first);
    return object->GetPCItemInAttrib(first, address);
}

SceneObj_cls* SceneObjCtrl_cls::GetPCSceneObjFromParamGroup(ParamGroup_cls* group)
{
    // The first child reporting the group wins; only the controller's own child list is walked
    // here.
    for (SceneObj_cls* c : mLpCChild) {
        if (c->IsParamGroupExist(group)) return c;
    }
    return nullptr;
}

wxString SceneObjCtrl_cls::GetStrCommandParamGroup(wxString path, ParamGroup_cls* group)
{
    const wxString object = PopStrItemFromStrLine(path, "::");
    wxString item = PopStrItemFromStrLine(path, "::");
    // When the second item is the group's own name, as in "Cube::Transform", it stands alone;
    // otherwise it is joined with the third, so "Cube::Bend::Deform" keeps "Bend::Deform". With a
    // null group the join always happens.
    if (group && item != group->GetStrName()) item << "::" << PopStrItemFromStrLine(path, "::");
    // The result ends in "::" so that a parameter or item name can be appended directly.
    return GetStrSelf() + "Obj::" + object + "::" + item + "::";
}

Attribute_cls* ParentObj_cls::GetPCAttributeFromAddress(wxString address)
{
    SceneObj_cls* object = GetPCFromName(PopStrItemFromStrLine(address, "::"));
    // The rest of the address after the object name goes to the object; a missing object gives
    // null.
    return object ? object->GetPCAttribute(address, 0) : nullptr;
}

Attribute_cls* ParentObj_cls::GetPCDataProcFromAddress(wxString address)
{
    SceneObj_cls* object = GetPCFromName(PopStrItemFromStrLine(address, "::"));
    return object ? object->GetPCDataProc(address, 0) : nullptr;
}

wxString SceneObj_cls::GetStrTag(ParamGroup_cls* group) const
{
    return GetStrTag() + "::" + group->GetStrName();
}

void SceneObj_cls::GetVstrParamTag(std::vector<wxString>& tags)
{
    const wxString name = GetStrName();
    for (ParamGroup_cls* g : mVpCParamGroup) {
        // Each tag has the form "object::group::parameter", the same form that GetPCParameter
        // resolves. SetExtrapolateCommand relies on this.
        for (Parameter_cls& p : g->mVCParameter) tags.push_back(name + "::" + g->GetStrName() + "::" + p.GetStrName());
    }
    // Attributes add their own tags in the form "object::attribute::group::parameter".
    for (Attribute_cls* a : mLpCAttribute) a->GetVstrParamTag(name, tags);
}
