// The scene interface's parameter-group functions ("ParamGroup", "This") and the configuration
// readers of "Object". Group settings go through the main controller's commands, reached
// through the model's hooks.
#include <cmath>
#include <vector>

#include <wx/thread.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsModelHooks.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCRIPT/clsLuaInterpreter.h"
#include "TIME/clsUndoManager.h"

using LI = LuaInterpreter_cls;

namespace {

// A group addressed by arguments 1 (object) and 2 (group, or "attribute::group"), with the
// command address of the group: "SceneObjCtrl::Obj::" + object + "::" + group text.
struct GroupArg {
    // Null when the object is missing, the group text is empty or no group of that name exists.
    SceneObj_cls* mpObject = nullptr;
    ParamGroup_cls* mpGroup = nullptr;
    // Set whenever the object exists and the group text is not empty, even if the group lookup
    // failed; it has no trailing "::".
    wxString mstrAddress;
};

GroupArg ReadGroupArg(lua_State* L)
{
    GroupArg arg;
    arg.mpObject = LI::GetPCSceneObjFromFirstArg(L);
    const wxString group = LI::GetStrArg(L, 2);
    if (!arg.mpObject || group.empty()) return arg;
    arg.mpGroup = arg.mpObject->GetPCParamGroup(group, "");
    // Callers add "::" to address the group itself, or "::" plus a member name to address one
    // parameter.
    arg.mstrAddress = arg.mpObject->GetStrTag() + "::" + group;
    return arg;
}

int PushParamInt(lua_State* L, long long value)
{
    lua_pushinteger(L, (lua_Integer)value);
    return 1;
}

bool ParseNumber(const wxString& text, double& value)
{
    // Rejects empty text, text that is no number, and NaN or infinity, so a parsed value is always
    // finite.
    return !text.empty() && text.ToCDouble(&value) && std::isfinite(value);
}

int SetGroupFlag(lua_State* L, const char* key)
{
    const GroupArg arg = ReadGroupArg(L);
    // Argument 3 is read before the stack is cleared; a missing flag reads as false.
    const bool flag = LI::GetBool(LI::GetStrArg(L, 3));
    lua_settop(L, 0);
    if (!arg.mpGroup) return PushParamInt(L, 0);
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (!hooks || !hooks->mpSetParamGroupConfBool) return PushParamInt(L, 0);
    // 1 is pushed once the hook has been called; the hook's return value is not read.
    hooks->mpSetParamGroupConfBool(arg.mstrAddress + "::", key, flag);
    return PushParamInt(L, 1);
}

int GetGroupFlag(lua_State* L, const char* key)
{
    const GroupArg arg = ReadGroupArg(L);
    lua_settop(L, 0);
    // A missing group gives no result, while an existing group whose item is missing reads 0.
    if (!arg.mpGroup) return 0;
    ConfItem_cls* item = arg.mpGroup->GetPCItem(key);
    return PushParamInt(L, item && item->GetBodyBOOL() ? 1 : 0);
}

int PushValues(lua_State* L, const std::vector<double>& values)
{
    // Asks for one slot more than the values need; if the stack cannot grow, no values are
    // returned.
    if (!lua_checkstack(L, (int)values.size() + 1)) return 0;
    for (double v : values) lua_pushnumber(L, (lua_Number)v);
    return (int)values.size();
}

// The group an expression state belongs to. Restricted scripts cannot make light user data,
// so the global can only be the group itself, nil or some other kind of value.
ParamGroup_cls* ThisGroup(lua_State* L)
{
    // The global is pushed to be inspected and popped again, so the stack is as it was on entry;
    // any value that is not light user data gives null.
    lua_getglobal(L, "ParamGroup");
    void* p = lua_islightuserdata(L, -1) ? lua_touserdata(L, -1) : nullptr;
    lua_pop(L, 1);
    return static_cast<ParamGroup_cls*>(p);
}

int PushKeys(lua_State* L, const wxArrayString& keys)
{
    if (!lua_checkstack(L, (int)keys.size() + 1)) return 0;
    // Keys lose a trailing "=", so "Visible=" is returned as "Visible".
    for (const wxString& key : keys) LI::PushStr(L, key.EndsWith("=") ? key.Left(key.length() - 1) : key);
    return (int)keys.size();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// "Ops.ActiveObj": the link of a group of the active object

int LuaInterpreter_cls::GetParameterLinkActive(lua_State* L)
{
    const wxString group = GetStrArg(L, 1);
    lua_settop(L, 0);
    SceneObjCtrl_cls* scene = wxThread::IsMain() ? ClassProvider_cls::GetPCSceneObjCtrl() : nullptr;
    SceneObj_cls* active = scene ? scene->GetPCActive() : nullptr;
    ParamGroup_cls* g = active && !group.empty() ? active->GetPCParamGroup(group, "") : nullptr;
    // A missing group and an unlinked group both read 0.
    return PushParamInt(L, g && g->mCLinked.GetBodyBOOL() ? 1 : 0);
}

int LuaInterpreter_cls::SetParameterLinkActive(lua_State* L)
{
    const wxString group = GetStrArg(L, 1);
    const bool flag = GetBool(GetStrArg(L, 2));
    lua_settop(L, 0);
    SceneObjCtrl_cls* scene = wxThread::IsMain() ? ClassProvider_cls::GetPCSceneObjCtrl() : nullptr;
    SceneObj_cls* active = scene ? scene->GetPCActive() : nullptr;
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (!active || group.empty() || !hooks || !hooks->mpSetParamGroupConfBool) return PushParamInt(L, 0);
    // Unlike the "ParamGroup" setters, the result here is the hook's own success value.
    return PushParamInt(L, hooks->mpSetParamGroupConfBool(active->GetStrTag() + "::" + group + "::", "Linked=", flag) ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// "ParamGroup"

int LuaInterpreter_cls::GetDimension(lua_State* L)
{
    const GroupArg arg = ReadGroupArg(L);
    lua_settop(L, 0);
    if (!arg.mpGroup) return 0;
    // The dimension is the number of members, for example 3 for a group of three parameters.
    return PushParamInt(L, (long long)arg.mpGroup->mVCParameter.size());
}

int LuaInterpreter_cls::GetValueAt(lua_State* L)
{
    const GroupArg arg = ReadGroupArg(L);
    double t = 0.0;
    // The time is argument 3; a missing or non-numeric time gives no result.
    const bool timeOk = ParseNumber(GetStrArg(L, 3), t);
    lua_settop(L, 0);
    if (!arg.mpGroup || !timeOk) return 0;
    return PushValues(L, arg.mpGroup->GetVInterpolatedValue(t, false, nullptr, false));
}

int LuaInterpreter_cls::SetValueAt(lua_State* L)
{
    const GroupArg arg = ReadGroupArg(L);
    double t = 0.0;
    bool ok = ParseNumber(GetStrArg(L, 3), t);
    std::vector<double> values;
    // Every argument from 4 on is read, even after a bad one, so that everything is read before
    // the stack is cleared; ("Cube", "Position", 0, 1, 2, 3) gives the values 1, 2 and 3 at time
    // 0.
    for (int i = 4; i <= lua_gettop(L); i++) {
        double v = 0.0;
        if (!ParseNumber(GetStrArg(L, i), v)) ok = false;
        values.push_back(v);
    }
    lua_settop(L, 0);
    // The count must match the member count exactly, so no member is written unless all of them
    // can be.
    if (!ok || !arg.mpGroup || values.size() != arg.mpGroup->mVCParameter.size()) return PushParamInt(L, 0);
    for (size_t i = 0; i < values.size(); i++) {
        Parameter_cls& member = arg.mpGroup->mVCParameter[i];
        // Each member is set by its own SetValueAtCommand, addressed as the group address plus
        // "::" and the member name, with no undo block around them.
        member.SetValueAtCommand(t, values[i], arg.mstrAddress + "::" + member.GetStrName(), -1, 1.0);
    }
    return PushParamInt(L, 1);
}

int LuaInterpreter_cls::GetLink(lua_State* L) { return GetGroupFlag(L, "Linked="); }
int LuaInterpreter_cls::SetLink(lua_State* L) { return SetGroupFlag(L, "Linked="); }
int LuaInterpreter_cls::GetParamGroupShy(lua_State* L) { return GetGroupFlag(L, "Shy="); }
int LuaInterpreter_cls::SetParamGroupShy(lua_State* L) { return SetGroupFlag(L, "Shy="); }
int LuaInterpreter_cls::GetUseExpression(lua_State* L) { return GetGroupFlag(L, "UseExpr="); }
int LuaInterpreter_cls::SetUseExpression(lua_State* L) { return SetGroupFlag(L, "UseExpr="); }

int LuaInterpreter_cls::GetExpression(lua_State* L)
{
    const GroupArg arg = ReadGroupArg(L);
    lua_settop(L, 0);
    if (!arg.mpGroup) return 0;
    PushStr(L, arg.mpGroup->mCExpression.GetBodySTR());
    return 1;
}

int LuaInterpreter_cls::SetExpression(lua_State* L)
{
    const GroupArg arg = ReadGroupArg(L);
    const wxString text = GetStrArg(L, 3);
    lua_settop(L, 0);
    if (!arg.mpGroup) return PushParamInt(L, 0);
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (!hooks || !hooks->mpSetParamGroupConfText) return PushParamInt(L, 0);
    hooks->mpSetParamGroupConfText(arg.mstrAddress + "::", "Expression=", text);
    return PushParamInt(L, 1);
}

int LuaInterpreter_cls::GetTimeDependency(lua_State* L)
{
    const GroupArg arg = ReadGroupArg(L);
    lua_settop(L, 0);
    if (!arg.mpGroup) return 0;
    std::vector<double> flags;
    // Each member's flag is pushed as the number 1.0 or 0.0, in member order.
    for (Parameter_cls& member : arg.mpGroup->mVCParameter) flags.push_back(member.mCTimeDepend.GetBodyBOOL() ? 1.0 : 0.0);
    return PushValues(L, flags);
}

int LuaInterpreter_cls::SetTimeDependency(lua_State* L)
{
    const GroupArg arg = ReadGroupArg(L);
    std::vector<bool> flags;
    // Flags come from argument 3 onward, read with GetBool, so true, 1 and "true" all set a member
    // time-dependent.
    for (int i = 3; i <= lua_gettop(L); i++) flags.push_back(GetBool(GetStrArg(L, i)));
    lua_settop(L, 0);
    UndoManager_cls* undo = wxThread::IsMain() ? ClassProvider_cls::GetPCUndo() : nullptr;
    const ModelHooks_cls* hooks = ModelHooks_cls::Get();
    if (!arg.mpGroup || !undo || !hooks || !hooks->mpSetParameterConfBool ||
        flags.size() != arg.mpGroup->mVCParameter.size()) {
        return PushParamInt(L, 0);
    }
    // Unlinked for the loop, so that each member takes its own flag; the link itself is no
    // part of the step.
    ParamGroup_cls* group = arg.mpGroup;
    // The link text is saved so that it can be restored exactly afterwards; it is restored after
    // the block closes.
    const wxString linked = group->mCLinked.GetBodySTR();
    group->mCLinked.SetBodyFromData(wxString("0"));
    undo->OpenBlock("SetTimeDependency");
    std::vector<wxString> names;
    for (Parameter_cls& member : group->mVCParameter) names.push_back(member.GetStrName());
    // Each member gets the flag at its own position in the arguments; the whole loop is one undo
    // step.
    for (size_t i = 0; i < names.size(); i++) {
        hooks->mpSetParameterConfBool(arg.mstrAddress + "::" + names[i], "TimeDepend=", flags[i], false);
    }
    undo->CloseBlock("SetTimeDependency");
    group->mCLinked.SetBodyFromData(linked);
    return PushParamInt(L, 1);
}

// ---------------------------------------------------------------------------------------------
// "This"

int LuaInterpreter_cls::ThisGetValueAt(lua_State* L)
{
    ParamGroup_cls* group = ThisGroup(L);
    double t = 0.0;
    // The time is argument 1; "This" functions take no object or group arguments.
    const bool timeOk = ParseNumber(GetStrArg(L, 1), t);
    lua_settop(L, 0);
    if (!group || !timeOk) return 0;
    return PushValues(L, group->GetVInterpolatedValue(t, false, nullptr, false));
}

int LuaInterpreter_cls::ThisGetKeyNum(lua_State* L)
{
    ParamGroup_cls* group = ThisGroup(L);
    const wxString text = GetStrArg(L, 1);
    lua_settop(L, 0);
    long long index = -1;
    // Only the whole index of an existing member counts: negative, fractional or foreign
    // text gives nothing.
    if (!group || !text.ToLongLong(&index, 10) || index < 0 || index >= (long long)group->mVCParameter.size()) {
        return 0;
    }
    // The key count is pushed as a float number, not an integer; argument 2 gives "2" and is
    // accepted, while the float 2.0 gives "2.0", which fails ToLongLong and returns nothing.
    lua_pushnumber(L, (lua_Number)group->mVCParameter[(size_t)index].mVCKey.size());
    return 1;
}

// ---------------------------------------------------------------------------------------------
// "Object": configuration readers

int LuaInterpreter_cls::GetObjectConfList(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    lua_settop(L, 0);
    // Returns the object's item keys with their trailing "=" removed, one string each.
    return object ? PushKeys(L, object->GetAstrItemList()) : 0;
}

int LuaInterpreter_cls::GetObjectConfItem(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    const wxString key = GetStrArg(L, 2);
    lua_settop(L, 0);
    // An empty key is not looked up, so it always gives no result.
    ConfItem_cls* item = object && !key.empty() ? object->GetPCItem(key) : nullptr;
    if (!item) return 0;
    PushStr(L, item->GetBodySTR());
    return 1;
}

int LuaInterpreter_cls::GetObjectAttribList(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    lua_settop(L, 0);
    return object ? PushKeys(L, object->GetAstrAttribList()) : 0;
}

int LuaInterpreter_cls::GetObjectAttribConfList(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    const wxString name = GetStrArg(L, 2);
    lua_settop(L, 0);
    Attribute_cls* attribute = object ? object->GetPCAttribute(name, 0) : nullptr;
    return attribute ? PushKeys(L, attribute->GetAstrItemList()) : 0;
}

int LuaInterpreter_cls::GetObjectAttribConfItem(lua_State* L)
{
    SceneObj_cls* object = GetPCSceneObjFromFirstArg(L);
    const wxString name = GetStrArg(L, 2);
    const wxString key = GetStrArg(L, 3);
    lua_settop(L, 0);
    // Only the key must be non-empty; the attribute name is passed as read.
    ConfItem_cls* item = object && !key.empty() ? object->GetPCItemInAttrib(name, key) : nullptr;
    if (!item) return 0;
    PushStr(L, item->GetBodySTR());
    return 1;
}
