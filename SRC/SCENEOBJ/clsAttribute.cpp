/*
 * Common base of scene-object attributes and filters. It owns its parameter groups and writes them
 * after its conf list inside a "ReadAttribute" or "ReadMaterial" block. ReadStrLine matches a
 * block header to this attribute by class and item name, and then ReadStrBlockBody feeds lines to
 * the conf list and to the named groups until the block's end line. The sync methods move values
 * between conf items and group members. When a value differs at the current time, they key it
 * through SetValueAtCommand at an address built from the scene or filter prefix, the owner, the
 * attribute and the group names.
 */
#include "SCENEOBJ/clsAttribute.h"

#include <wx/debug.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "CORE/clsMisc.h"
#include "MODIFIER/clsModifierTable.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsAttributeClone.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"

// Address prefixes of the scene controller's objects and of the filter stack.
static const wxString GstrSceneObjAddress = "SceneObjCtrl::Obj::";
static const wxString GstrFilterAddress = "FilterCtrl::";

Attribute_cls::Attribute_cls(wxString className, wxString name)
{
    // The class-name and name items are set but not added to the conf list; only the shy item is
    // listed, with default "0".
    mCAttributeName.SetItem("AttributeName=", className);
    mCItemName.SetItem("Name=", name);
    mCConfList.Add(&mCShy, L"Shy=", L"0", L"TIMELINE");
}

Attribute_cls::Attribute_cls(const Attribute_cls& source)
    : ConfListContainer_cls(),
      Parser_cls(),
      ClassProvider_cls(),
      StrName_cls(),
      mCAttributeName(source.mCAttributeName),
      mCShy(source.mCShy)
{
    // The copy starts with an empty conf list and no groups; none of the copied items is added to
    // its list.
    mCItemName = source.mCItemName;
    // The copied items belong to no list of this copy.
    mCItemName.mpstrParentListTag = nullptr;
    mCShy.mpstrParentListTag = nullptr;
}

Attribute_cls::~Attribute_cls()
{
    // The attribute owns its groups and deletes them; any pointer to them held elsewhere is left
    // dangling.
    for (ParamGroup_cls* group : mVpCParamGroup) delete group;
    mVpCParamGroup.clear();
}

bool Attribute_cls::IsAttributeValidAndSameAs(const wxString& className)
{
    // A missing "Validity" item counts as invalid.
    if (!IsAttributeSameAs(className)) return false;
    ConfItem_cls* validity = GetPCItem("Validity");
    return validity && validity->GetBodyBOOL();
}

SceneObj_cls* Attribute_cls::GetPCTargetSceneObj()
{
    ConfItem_cls* target = GetPCItem("Target");
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    // No target item or no scene controller gives null, as does a target name the scene does not
    // know.
    if (!target || !scene) return nullptr;
    return scene->GetPCFromName(target->GetBodySTR());
}

void Attribute_cls::SetConfListTagForSceneObjAttribute(wxString attributeName, wxString objectName)
{
    // Made in the tag's own storage: objects re-tag their attributes whenever names change.
    wxString& tag = mCConfList.mstrTag;
    // With attribute "Blur" and object "Cube", the tag becomes "SceneObj::Cube::Blur".
    tag.assign(L"SceneObj::");
    tag += objectName;
    tag += L"::";
    tag += attributeName;
}

// ---------------------------------------------------------------------------------------------
// Groups

ParamGroup_cls* Attribute_cls::GetPCNewParamGroup(wxString group, wxString first, wxString second, wxString third)
{
    // The first member is always added, even when empty; an empty second is dropped, but a third
    // is still added, so ("X", "", "Z") gives members X and Z.
    wxArrayString members;
    members.Add(first);
    if (!second.empty()) members.Add(second);
    if (!third.empty()) members.Add(third);
    return new ParamGroup_cls(group, members);
}

void Attribute_cls::InitializeAndPushParam(ParamGroup_cls* group, double v0, double v1, double v2)
{
    // A null group is ignored; otherwise the attribute takes ownership of it, and its fourth
    // initial value is 0.
    if (!group) return;
    group->SetInitValue(v0, v1, v2, 0.0);
    mVpCParamGroup.push_back(group);
}

void Attribute_cls::AddOneDimParam(wxString group, wxString member, double value)
{
    InitializeAndPushParam(GetPCNewParamGroup(group, member, wxString(), wxString()), value, 0.0, 0.0);
}

void Attribute_cls::AddOneDimParam(const char* group, const char* member, double value)
{
    // Goes through the narrow-text overload of GetPCNewParamGroup, with empty texts for the unused
    // members.
    InitializeAndPushParam(GetPCNewParamGroup(group, member, "", ""), value, 0.0, 0.0);
}

// As the text version, without copying every name on the way.
ParamGroup_cls* Attribute_cls::GetPCNewParamGroup(const char* group, const char* first, const char* second,
                                                  const char* third)
{
    // The same member rule as the wxString version: only the first member is kept when empty.
    wxArrayString members;
    members.Add(Misc_cls::FromNarrow(first));
    for (const char* more : {second, third}) {
        const wxString member = Misc_cls::FromNarrow(more);
        if (!member.empty()) members.Add(member);
    }
    return new ParamGroup_cls(Misc_cls::FromNarrow(group), members);
}

ParamGroup_cls* Attribute_cls::GetPCCurveGroup()
{
    // The name alone could be carried by any class; the cast makes sure the object really is
    // a group as well.
    if (!IsAttributeSameAs("ColorCurve_cls")) return nullptr;
    return dynamic_cast<ParamGroup_cls*>(this);
}

ParamGroup_cls* Attribute_cls::GetPCParamGroup(const wxString& name)
{
    // Own groups are searched first by item name, and the first match wins when names repeat.
    for (ParamGroup_cls* group : mVpCParamGroup) {
        if (group && group->mCItemName.mstrBody == name) return group;
    }
    // The attribute's own name stands for its curve group, which exists only for a ColorCurve_cls.
    if (name == GetStrName()) return GetPCCurveGroup();
    return nullptr;
}

bool Attribute_cls::IsParamGroupTimeDepend()
{
    for (ParamGroup_cls* group : mVpCParamGroup) {
        // True as soon as any owned group depends on time; with no groups the answer is false.
        if (group && group->IsTimeDepend()) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Attribute block

void Attribute_cls::SerializeBody(wxString& out)
{
    // The order is the conf list first, then the groups in the order they were added, which is the
    // order the reader expects.
    ConfListContainer_cls::Serialize(out);
    for (ParamGroup_cls* group : mVpCParamGroup) {
        if (group) group->Serialize(out);
    }
}

void Attribute_cls::Serialize(wxString& out)
{
    // For class "Blur_cls" named "Soft", the header line is
    // "ReadAttribute::Blur_cls::Soft::Begin".
    out << "ReadAttribute::" << GetStrAttributeName() << "::" << GetStrName() << "::Begin\n";
    SerializeBody(out);
    out << "ReadAttribute::End\n";
}

void Attribute_cls::SerializeMaterialBlock(wxString& out)
{
    // The same body as Serialize, under a material block without class or name.
    out << "ReadMaterial::Begin\n";
    SerializeBody(out);
    out << "ReadMaterial::End\n";
}

namespace {
// Tells the block reader whether a group block ended normally, ended the enclosing block, or ran
// into the end of the stream.
enum GroupBlockEnd { GROUP_END, ATTRIBUTE_END, STREAM_END };
}

// Hands the lines of one group block to the group up to its closing "ReadParamGroup" line. A
// group the attribute does not have (null) has its block skipped, so that none of its lines is
// taken for the attribute. A line of the enclosing block's own tag can only mean the group
// block was cut short: it ends the enclosing block as well.
static GroupBlockEnd ReadGroupLines(std::wistream& in, ParamGroup_cls* group, const wxString& blockTag,
                                    const wxString& owner)
{
    Parser_cls parser;
    std::wstring raw;
    while (std::getline(in, raw)) {
        wxString line(raw);
        wxString head = parser.PopStrItemFromStrLine(line, "::");
        // The tag is tested before the group sees the line, so the enclosing block's end line
        // never reaches the group.
        if (head == blockTag) {
            wxLogWarning(_("A parameter group block of %s has no end line.\n"), owner);
            return ATTRIBUTE_END;
        }
        // The group is also handed its own closing line before the loop returns.
        if (group) group->ReadStrLine(in, head, line);
        if (head == L"ReadParamGroup") {
            if (line != L"End") wxLogWarning(_("Unexpected line in %s: %s\n"), owner, wxString(raw));
            return GROUP_END;
        }
    }
    return STREAM_END;
}

bool Attribute_cls::ReadStrBlockBody(std::wistream& in, const wxString& blockTag)
{
    const wxString owner = GetStrName();
    std::wstring raw;
    while (std::getline(in, raw)) {
        wxString line(raw);
        wxString head = PopStrItemFromStrLine(line, "::");
        // Conf items take a line first; only lines they do not know are tried as groups or as the
        // end line.
        if (ConfListContainer_cls::ReadStrLine(in, head, line)) continue;
        if (head == L"ReadParamGroup") {
            // The group name is popped from the rest of the line; an unknown name gives null, and
            // its block is skipped.
            ParamGroup_cls* group = GetPCParamGroup(PopStrItemFromStrLine(line, "::"));
            const GroupBlockEnd end = ReadGroupLines(in, group, blockTag, owner);
            // The enclosing end line was already used up inside the group block, so the attribute
            // block is complete.
            if (end == ATTRIBUTE_END) return true;
            if (end == STREAM_END) break;
            continue;
        }
        // Any rest after the end tag other than "End" is warned about, but it still ends the
        // block.
        if (head == blockTag) {
            if (line != L"End") wxLogWarning(_("Unexpected line in %s: %s\n"), owner, wxString(raw));
            return true;
        }
    }
    // What was read stays applied, but the block is not complete.
    wxLogWarning(_("The block of %s is cut off before its end line.\n"), owner);
    return false;
}

bool Attribute_cls::ReadStrLine(std::wistream& in, const wxString& tag, const wxString& header)
{
    // Conf items come before block headers, so a listed item with the "ReadAttribute" tag is taken
    // as an item.
    if (ConfListContainer_cls::ReadStrLine(in, tag, header)) return true;
    if (tag != L"ReadAttribute") return false;
    // "<class>::<name>::<rest>" cut as the parser cuts it, in place: every attribute of an
    // object is offered each block header of the object.
    std::wstring_view text(header.wc_str(), header.length());
    // "Blur_cls::Soft::Begin" gives class Blur_cls, name Soft and rest Begin; with no "::" the
    // whole text is the class and the name is empty.
    std::wstring_view className = text, name, rest;
    const size_t first = text.find(L"::");
    if (first != std::wstring_view::npos) {
        className = text.substr(0, first);
        name = text.substr(first + 2);
        const size_t second = name.find(L"::");
        if (second != std::wstring_view::npos) {
            rest = name.substr(second + 2);
            name = name.substr(0, second);
        }
    }
    const wxString& ownClass = mCAttributeName.mstrBody;
    const wxString& ownName = mCItemName.mstrBody;
    // A header for another attribute returns false without a warning, so the next attribute of the
    // object can try it.
    if (className != std::wstring_view(ownClass.wc_str(), ownClass.length()) ||
        name != std::wstring_view(ownName.wc_str(), ownName.length()))
        return false;
    // A matching class and name with a rest other than "Begin" is warned about and not read.
    if (rest != L"Begin") {
        wxLogWarning(_("Unexpected header of attribute %s: %s\n"), ownName,
                     wxString(rest.data(), rest.length()));
        return false;
    }
    return ReadStrBlockBody(in, "ReadAttribute");
}

bool Attribute_cls::ReadStrLineMaterialBlock(std::wistream& in, wxString tag, wxString rest)
{
    // The material block has no class or name to match; any attribute given the tag reads it.
    if (tag != L"ReadMaterial") return false;
    if (rest != L"Begin") {
        wxLogWarning(_("Unexpected header of the material of %s: %s\n"), mCConfList.mstrTag, rest);
        return false;
    }
    return ReadStrBlockBody(in, "ReadMaterial");
}

// ---------------------------------------------------------------------------------------------
// Snapshot

// A copied group keeps only its own items: a colour curve's group shares its list with the
// curve's attribute part, whose items must not be reached from the snapshot.
static void KeepOwnItems(ParamGroup_cls& group)
{
    // These five items are the group's own; every other entry is removed from the copy's list,
    // though the items themselves are not deleted.
    const ConfItem_cls* own[] = {&group.mCItemName, &group.mCLinked, &group.mCShy, &group.mCUseExpr,
                                 &group.mCExpression};
    std::vector<ConfItem_cls*>& items = group.mCConfList.mVpCItem;
    items.erase(std::remove_if(items.begin(), items.end(),
                               [&own](ConfItem_cls* item) { return std::find(std::begin(own), std::end(own), item) == std::end(own); }),
                items.end());
}

void Attribute_cls::Clone(AttributeClone_cls& clone)
{
    // The conf list is copied first; null groups are skipped, and the expression record of every
    // copy is cleared.
    clone.CloneConfListFrom(*this);
    ParamGroup_cls* curve = GetPCCurveGroup();
    clone.mVCParamGroup.reserve(mVpCParamGroup.size() + (curve ? 1 : 0));
    for (ParamGroup_cls* group : mVpCParamGroup) {
        if (!group) continue;
        clone.mVCParamGroup.push_back(*group);
        clone.mVCParamGroup.back().mstrExpressionRecord.clear();
    }
    if (curve) {
        // The curve group goes last, after the owned groups.
        clone.mVCParamGroup.push_back(*curve);
        clone.mVCParamGroup.back().mstrExpressionRecord.clear();
        KeepOwnItems(clone.mVCParamGroup.back());
    }
    clone.mCAttributeName = mCAttributeName;
    clone.mCItemName = mCItemName;
    // The copied names belong to no list of the clone.
    clone.mCAttributeName.mpstrParentListTag = nullptr;
    clone.mCItemName.mpstrParentListTag = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Attribute_cls::Delete(Attribute_cls* attribute)
{
    // The destructor is virtual, so the object is destroyed as the class it was built as,
    // whatever its class-name text says.
    delete attribute;
}

// Deletes only the given buffer; a null buffer does nothing.
void Attribute_cls::DeleteBuffer(Attribute_cls* buffer)
{
    delete buffer;
}

void Attribute_cls::SyncBufferFromSrc()
{
    // The work is done by the modifier table row for the class name; no row, or no function in it,
    // does nothing.
    const ModifierClassRow_cls* row = ModifierTable_cls::GetPCRow(GetStrAttributeName());
    if (row && row->mpSyncFromSrc) row->mpSyncFromSrc(this);
}

void Attribute_cls::SyncSrcFromBuffer(SceneObj_cls* owner)
{
    const ModifierClassRow_cls* row = ModifierTable_cls::GetPCRow(GetStrAttributeName());
    // Same lookup as SyncBufferFromSrc, passing the owner on.
    if (row && row->mpForceSrcToSyncBuffer) row->mpForceSrcToSyncBuffer(this, owner);
}

// ---------------------------------------------------------------------------------------------
// Items and groups

// Keys values[i] onto member i where single-precision values differ. Values that are not
// finite numbers are never keyed.
static void SyncItemValues(const wxString& address, ParamGroup_cls* group, const std::vector<double>& values)
{
    if (!group) return;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // Without a time controller, values are keyed at time 0 with key type -1 and ease 1.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    int type = -1;
    double ease = 1.0;
    if (time) time->GetDefaultKeyTypeAndEase(&type, &ease);
    // Only as many members as both sides have: two values on a three-member group touch members 0
    // and 1.
    const size_t n = std::min(values.size(), group->mVCParameter.size());
    for (size_t i = 0; i < n; i++) {
        Parameter_cls& member = group->mVCParameter[i];
        const float value = (float)values[i];
        if (!std::isfinite(value)) continue;
        // The comparison is in single precision: a member at 0.1000000001 and a value of 0.1 give
        // the same float, so no key is made.
        if ((float)member.GetValue(t) == value) continue;
        member.SetValueAtCommand(t, (double)value, address + "::" + member.GetStrName(), type, ease);
    }
}

void Attribute_cls::SyncronizeParamAndConf(wxString owner, wxString group, ConfItemFLOAT_cls& item)
{
    // For owner "Cube", attribute "Blur" and group "Radius", the address is
    // "SceneObjCtrl::Obj::Cube::Blur::Radius", and the member name is added when keying.
    SyncItemValues(GstrSceneObjAddress + owner + "::" + GetStrName() + "::" + group, GetPCParamGroup(group),
                   {item.GetBodyDOUBLE()});
}

void Attribute_cls::SyncronizeParamAndConf2(wxString owner, wxString group, ConfItemFLOAT_cls& first,
                                            ConfItemFLOAT_cls& second)
{
    SyncItemValues(GstrSceneObjAddress + owner + "::" + GetStrName() + "::" + group, GetPCParamGroup(group),
                   {first.GetBodyDOUBLE(), second.GetBodyDOUBLE()});
}

void Attribute_cls::SyncronizeParamAndConf3(wxString owner, wxString group, ConfItemFLOATARRAY_cls& item)
{
    const std::vector<float> array = item.GetBodyFLOATARRAY();
    // At most the first three array values are used; a shorter array syncs fewer members.
    std::vector<double> values(array.begin(), array.begin() + (long)std::min<size_t>(array.size(), 3));
    SyncItemValues(GstrSceneObjAddress + owner + "::" + GetStrName() + "::" + group, GetPCParamGroup(group), values);
}

void Attribute_cls::SyncParamVector(const wxString& address, const wxString& groupName, const std::vector<float>& values,
                                    const std::vector<bool>* members)
{
    ParamGroup_cls* group = GetPCParamGroup(groupName);
    if (!group) return;
    // A count mismatch asserts and returns without keying anything.
    wxCHECK_RET(values.size() == group->mVCParameter.size(), "one value per group member");
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    Misc_cls misc;
    for (size_t i = 0; i < values.size(); i++) {
        // With a mask, a member is synced only where its flag exists and is true; the default key
        // type -1 and ease 1 are used, not the time controller's defaults.
        if (members && (i >= members->size() || !(*members)[i])) continue;
        Parameter_cls& member = group->mVCParameter[i];
        const double value = (double)values[i];
        if (!std::isfinite(value)) continue;
        // Values within 5e-7 of the current value are left unkeyed, as judged by IsNearlySame.
        if (misc.IsNearlySame(member.GetValue(t), value, 5e-7)) continue;
        member.SetValueAtCommand(t, value, address + "::" + member.GetStrName(), -1, 1.0);
    }
}

void Attribute_cls::SyncronizeParamForModifier(wxString group, std::vector<float> values, SceneObj_cls* owner,
                                               const std::vector<bool>* members)
{
    // With no owner nothing is synced, since the address needs its name.
    if (!owner) return;
    SyncParamVector(GstrSceneObjAddress + owner->GetStrName() + "::" + GetStrName() + "::" + group, group, values,
                    members);
}

void Attribute_cls::SyncronizeParamForFilter(wxString group, std::vector<float> values)
{
    // Filter addresses have no owner: "FilterCtrl::<name>::<group>".
    SyncParamVector(GstrFilterAddress + GetStrName() + "::" + group, group, values);
}

void Attribute_cls::SyncronizeConfAndParam(double t, wxString group, ConfItemFLOAT_cls& item)
{
    ParamGroup_cls* g = GetPCParamGroup(group);
    // The item takes the group's values at t as text; an unknown group leaves it unchanged.
    if (g) item.SetBodyFromData(g->GetStrValues(t, false));
}

void Attribute_cls::SyncronizeConfAndParam2(double t, wxString group, ConfItemFLOAT_cls& first,
                                            ConfItemFLOAT_cls& second)
{
    ParamGroup_cls* g = GetPCParamGroup(group);
    if (!g) return;
    const std::vector<double> values = g->GetVInterpolatedValue(t, false, nullptr, false);
    // Missing values leave their items unchanged; a one-member group sets only the first item.
    if (values.size() > 0) first.SetBodyFromData(values[0]);
    if (values.size() > 1) second.SetBodyFromData(values[1]);
}

void Attribute_cls::RescaleParametersCommand(wxString address, double factor)
{
    // The attribute's name is added to the address once, and every group adds its own part below
    // it.
    address << "::" << GetStrName();
    for (ParamGroup_cls* group : mVpCParamGroup) {
        if (group) group->RescaleParametersCommand(factor, address);
    }
}
