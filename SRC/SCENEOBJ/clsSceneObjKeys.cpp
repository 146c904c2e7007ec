// Selected keys across the scene: the walk over the tree (children first, then the own
// groups, the attributes and the data processors) and the addresses it hands down.
#include <algorithm>

#include "PARAMETER/clsKeyFrame.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsUndoManager.h"

// ---------------------------------------------------------------------------------------------
// Object level

bool SceneObj_cls::IsSelectedTLKeyExist()
{
    // Every part is asked: no early stop.
    bool any = false;
    // The call comes before "|| any" so that it is never short-circuited, and every child still
    // runs.
    for (SceneObj_cls* c : mLpCChild) any = c->IsSelectedTLKeyExist() || any;
    for (ParamGroup_cls* g : mVpCParamGroup) any = g->IsSelectedKeyExist() || any;
    // One loop body walks the attributes and then the data processors.
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) any = a->IsSelectedTLKeyExist() || any;
    }
    return any;
}

ParamGroup_cls* SceneObj_cls::GetPCParamGroupSelected()
{
    // The search is depth first: children come before the object's own groups, and the first group
    // found is returned.
    for (SceneObj_cls* c : mLpCChild) {
        if (ParamGroup_cls* g = c->GetPCParamGroupSelected()) return g;
    }
    for (ParamGroup_cls* g : mVpCParamGroup) {
        if (g->IsSelectedKeyExist()) return g;
    }
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) {
            if (ParamGroup_cls* g = a->GetPCParamGroupSelected()) return g;
        }
    }
    return nullptr;
}

double SceneObj_cls::CopySelectedTLKey(wxString& body)
{
    // Starting at 1.0 caps the result: keys found at 0.25 and 0.5 give 0.25, while a result of 2.0
    // would still give 1.0.
    double earliest = 1.0;
    for (SceneObj_cls* c : mLpCChild) earliest = std::min(earliest, c->CopySelectedTLKey(body));
    const wxString tag = GetStrTag();
    // The object's tag is handed down so that the copied lines carry its address.
    for (ParamGroup_cls* g : mVpCParamGroup) earliest = std::min(earliest, g->CopySelectedTLKey(body, tag));
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) earliest = std::min(earliest, a->CopySelectedTLKey(body, tag));
    }
    return earliest;
}

void SceneObj_cls::DeleteSelectedTLKeyCommand()
{
    for (SceneObj_cls* c : mLpCChild) c->DeleteSelectedTLKeyCommand();
    const wxString tag = GetStrTag();
    for (ParamGroup_cls* g : mVpCParamGroup) {
        // Groups without selected keys are skipped here; attributes filter their own groups
        // through KeyedGroups.
        if (g->IsSelectedKeyExist()) g->DeleteSelectedTLKeyCommand(tag);
    }
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) a->DeleteSelectedTLKeyCommand(tag);
    }
}

void SceneObj_cls::SetSelectedTLKeyTypeCommand(int type, double ease)
{
    for (SceneObj_cls* c : mLpCChild) c->SetSelectedTLKeyTypeCommand(type, ease);
    const wxString tag = GetStrTag();
    for (ParamGroup_cls* g : mVpCParamGroup) {
        if (g->IsSelectedKeyExist()) g->SetSelectedTLKeyTypeCommand(tag, type, ease);
    }
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) a->SetSelectedTLKeyTypeCommand(tag, type, ease);
    }
}

void SceneObj_cls::MoveSelectedTLKeyCommand(double dt, double dv)
{
    for (SceneObj_cls* c : mLpCChild) c->MoveSelectedTLKeyCommand(dt, dv);
    const wxString tag = GetStrTag();
    for (ParamGroup_cls* g : mVpCParamGroup) {
        // Groups take (dt, dv, tag) and attributes take (tag, dt, dv); the argument order differs
        // between the two.
        if (g->IsSelectedKeyExist()) g->MoveSelectedTLKeyCommand(dt, dv, tag);
    }
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) a->MoveSelectedTLKeyCommand(tag, dt, dv);
    }
}

void SceneObj_cls::DeselectKeyFrame(wxString address)
{
    for (SceneObj_cls* c : mLpCChild) {
        // A child whose name equals the whole address is skipped.
        if (c->GetStrName() != address) c->DeselectKeyFrame(address);
    }
    wxString rest = address;
    // Groups and attributes receive the remainder only when the address starts with this object's
    // name; otherwise they get an empty string.
    if (PopStrItemFromStrLine(rest, "::") != GetStrName()) rest.clear();
    for (ParamGroup_cls* g : mVpCParamGroup) g->DeselectKey(rest);
    for (std::list<Attribute_cls*>* list : {&mLpCAttribute, &mLpCDataProc}) {
        for (Attribute_cls* a : *list) a->DeselectKeyFrame(rest);
    }
}

void SceneObj_cls::RescaleParameters(double factor)
{
    for (SceneObj_cls* c : mLpCChild) c->RescaleParameters(factor);
    const wxString tag = GetStrTag();
    for (ParamGroup_cls* g : mVpCParamGroup) g->RescaleParametersCommand(factor, tag);
    // Only the attributes are rescaled here, not the data processors.
    for (Attribute_cls* a : mLpCAttribute) a->RescaleParametersCommand(tag, factor);
}

void ParentObj_cls::RescaleParametersRoot(double factor)
{
    for (SceneObj_cls* c : mLpCChild) c->RescaleParameters(factor);
}

// ---------------------------------------------------------------------------------------------
// Controller level

bool SceneObjCtrl_cls::IsSelectedTLKeyExist()
{
    bool any = false;
    // Again the call comes first so every child is asked.
    for (SceneObj_cls* c : mLpCChild) any = c->IsSelectedTLKeyExist() || any;
    return any;
}

ParamGroup_cls* SceneObjCtrl_cls::GetPCParamGroupSelected()
{
    for (SceneObj_cls* c : mLpCChild) {
        if (ParamGroup_cls* g = c->GetPCParamGroupSelected()) return g;
    }
    return nullptr;
}

wxString SceneObjCtrl_cls::GetStrCopySelectedTLKey()
{
    wxString body;
    double earliest = 1.0;
    for (SceneObj_cls* c : mLpCChild) earliest = std::min(earliest, c->CopySelectedTLKey(body));
    // The text is one header line holding the earliest time, capped at 1.0, followed by the lines
    // the objects copied.
    return "CopySelectedKeys::Offset::" + KeyFrame_cls::StrG(earliest) + "\n" + body;
}

bool SceneObjCtrl_cls::CopySelectedTLKey()
{
    return ClassProvider_cls::SetClipboardText(GetStrCopySelectedTLKey());
}

void SceneObjCtrl_cls::DeleteSelectedTLKeyCommand()
{
    UndoManager_cls* undo = GetPCUndo();
    // The block is opened and closed by hand here, because UndoBlock is local to the command file.
    if (undo) undo->OpenBlock("DeleteSelectedTLKey");
    for (SceneObj_cls* c : mLpCChild) c->DeleteSelectedTLKeyCommand();
    if (undo) undo->CloseBlock("DeleteSelectedTLKey");
}

void SceneObjCtrl_cls::SetSelectedTLKeyTypeCommand(int type, double ease)
{
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("SetSelectedTLKeyType");
    for (SceneObj_cls* c : mLpCChild) c->SetSelectedTLKeyTypeCommand(type, ease);
    if (undo) undo->CloseBlock("SetSelectedTLKeyType");
}

void SceneObjCtrl_cls::MoveSelectedTLKeyCommand(double dt, double dv)
{
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("MoveSelectedTLKey");
    for (SceneObj_cls* c : mLpCChild) c->MoveSelectedTLKeyCommand(dt, dv);
    if (undo) undo->CloseBlock("MoveSelectedTLKey");
}

void SceneObjCtrl_cls::DeselectKeyFrame(wxString address)
{
    // The result of RemoveTagHeader is ignored, so the address is used whether or not a header was
    // present.
    RemoveTagHeader(address);
    for (SceneObj_cls* c : mLpCChild) {
        if (c->GetStrName() != address) c->DeselectKeyFrame(address);
    }
}

bool SceneObjCtrl_cls::SelectKeyFrame(wxString address, int index, bool select, bool add, double t)
{
    // Key selection needs a header that RemoveTagHeader accepts; GetPCParameter then takes the
    // address with the object name at the front.
    if (!RemoveTagHeader(address)) return false;
    Parameter_cls* p = GetPCParameter(address);
    return p ? p->SelectKeyByIndex(index, select, add, t) : false;
}

bool SceneObjCtrl_cls::ChangeKeyTypeByModKey(wxString address, int index, bool first, bool second, bool third)
{
    // With no modifier set, nothing changes and false is returned.
    if (!first && !second && !third) return false;
    if (!RemoveTagHeader(address)) return false;
    Parameter_cls* p = GetPCParameter(address);
    if (!p) return false;
    // The parameter receives its full controller address so it can write its own command lines.
    return p->ChangeKeyTypeByModKey(GetStrSelf() + "Obj::" + address, index, first, second, third);
}

void SceneObjCtrl_cls::SetExtrapolateCommand(bool extrapolate)
{
    std::vector<SceneObj_cls*> objects;
    // All tags are collected before any change is made.
    GetVPCList(objects);
    std::vector<wxString> tags;
    for (SceneObj_cls* o : objects) o->GetVstrParamTag(tags);
    const wxString value = extrapolate ? "1" : "0";
    UndoManager_cls* undo = GetPCUndo();
    // Without an undo manager nothing is changed.
    if (!undo) return;
    undo->OpenBlock("SetExtrapolate");
    for (const wxString& tag : tags) {
        Parameter_cls* p = GetPCParameter(tag);
        ConfItem_cls* item = p ? p->GetPCItem("Extrapolate=") : nullptr;
        // Parameters that lack the item or already hold the value are skipped, so the block
        // contains only real changes.
        if (!item || item->GetBodyBOOL() == extrapolate) continue;
        const wxString address = GetStrSelf() + "Obj::" + tag + "::Extrapolate=";
        // The undo text restores the item's current body; Redo then runs the pair just pushed.
        undo->PushCommandPair(address + item->GetBodySTR(), address + value);
        undo->Redo();
    }
    undo->CloseBlock("SetExtrapolate");
}

// ---------------------------------------------------------------------------------------------
// Attribute level

void Attribute_cls::GetVstrParamTag(wxString prefix, std::vector<wxString>& tags)
{
    // Tags take the form "object::attribute::group::parameter".
    const wxString head = prefix + "::" + GetStrName() + "::";
    for (ParamGroup_cls* g : mVpCParamGroup) {
        // Null entries in the group list are skipped in every attribute walk.
        if (!g) continue;
        for (Parameter_cls& p : g->mVCParameter) tags.push_back(head + g->GetStrName() + "::" + p.GetStrName());
    }
}

bool Attribute_cls::IsSelectedTLKeyExist()
{
    bool any = false;
    for (ParamGroup_cls* g : mVpCParamGroup) any = (g && g->IsSelectedKeyExist()) || any;
    // A colour curve's group sits outside the list and is asked separately.
    if (ParamGroup_cls* curve = GetPCCurveGroup()) any = curve->IsSelectedKeyExist() || any;
    return any;
}

ParamGroup_cls* Attribute_cls::GetPCParamGroupSelected()
{
    for (ParamGroup_cls* g : mVpCParamGroup) {
        if (g && g->IsSelectedKeyExist()) return g;
    }
    ParamGroup_cls* curve = GetPCCurveGroup();
    return curve && curve->IsSelectedKeyExist() ? curve : nullptr;
}

double Attribute_cls::CopySelectedTLKey(wxString& body, wxString address)
{
    // The address is a copy, so appending the attribute's name leaves the caller's tag unchanged
    // for the next attribute.
    address << "::" << GetStrName();
    double earliest = 1.0;
    for (ParamGroup_cls* g : mVpCParamGroup) {
        if (g) earliest = std::min(earliest, g->CopySelectedTLKey(body, address));
    }
    return earliest;
}

// The groups of the list and a colour curve's own group.
static std::vector<ParamGroup_cls*> KeyedGroups(std::vector<ParamGroup_cls*>& list, ParamGroup_cls* curve)
{
    // Only groups with selected keys are collected, with the curve group last.
    std::vector<ParamGroup_cls*> groups;
    for (ParamGroup_cls* g : list) {
        if (g && g->IsSelectedKeyExist()) groups.push_back(g);
    }
    if (curve && curve->IsSelectedKeyExist()) groups.push_back(curve);
    return groups;
}

void Attribute_cls::DeleteSelectedTLKeyCommand(wxString address)
{
    address << "::" << GetStrName();
    for (ParamGroup_cls* g : KeyedGroups(mVpCParamGroup, GetPCCurveGroup())) g->DeleteSelectedTLKeyCommand(address);
}

void Attribute_cls::SetSelectedTLKeyTypeCommand(wxString address, int type, double ease)
{
    address << "::" << GetStrName();
    for (ParamGroup_cls* g : KeyedGroups(mVpCParamGroup, GetPCCurveGroup())) {
        g->SetSelectedTLKeyTypeCommand(address, type, ease);
    }
}

void Attribute_cls::MoveSelectedTLKeyCommand(wxString address, double dt, double dv)
{
    address << "::" << GetStrName();
    for (ParamGroup_cls* g : KeyedGroups(mVpCParamGroup, GetPCCurveGroup())) g->MoveSelectedTLKeyCommand(dt, dv, address);
}

void Attribute_cls::DeselectKeyFrame(wxString address)
{
    const wxString first = PopStrItemFromStrLine(address, "::");
    // The groups get the remainder only when the address starts with this attribute's name;
    // otherwise they get an empty string.
    if (first != GetStrName()) address.clear();
    for (ParamGroup_cls* g : mVpCParamGroup) {
        if (g) g->DeselectKey(address);
    }
    if (ParamGroup_cls* curve = GetPCCurveGroup()) curve->DeselectKey(first);
}
