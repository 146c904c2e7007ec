#include "SCRIPT/clsLuaInterpreter.h"

#include <cmath>
#include <vector>

#include <wx/thread.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsMisc.h"
#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"

LuaInterpreter_cls::LuaInterpreter_cls()
{
    mVDataTable = {{"GetName", &LuaInterpreter_cls::GetName},
                   {"GetActiveObject", &LuaInterpreter_cls::GetActiveObject},
                   {"GetParent", &LuaInterpreter_cls::GetParent},
                   {"GetChild", &LuaInterpreter_cls::GetChild},
                   {"GetChildList", &LuaInterpreter_cls::GetChildList},
                   {"GetPosition", &LuaInterpreter_cls::GetPosition},
                   {"GetRotationEuler", &LuaInterpreter_cls::GetRotationEuler},
                   {"GetScale", &LuaInterpreter_cls::GetScale},
                   {nullptr, nullptr}};
    mVThisTable = {{"GetValueAt", &LuaInterpreter_cls::ThisGetValueAt},
                   {"GetKeyNum", &LuaInterpreter_cls::ThisGetKeyNum},
                   {nullptr, nullptr}};
}

LuaInterpreter_cls::~LuaInterpreter_cls() = default;

namespace {

// The group an expression state belongs to. Restricted scripts cannot make light user data,
// so the global can only be the group itself, nil or some other kind of value.
ParamGroup_cls* ThisGroup(lua_State* L)
{
    lua_getglobal(L, "ParamGroup");
    void* p = lua_islightuserdata(L, -1) ? lua_touserdata(L, -1) : nullptr;
    lua_pop(L, 1);
    return static_cast<ParamGroup_cls*>(p);
}

// The scene, when this call may read it: worker threads never touch the live tree.
SceneObjCtrl_cls* Scene()
{
    if (!wxThread::IsMain()) return nullptr;
    return ClassProvider_cls::GetPCSceneObjCtrl();
}

// Argument i as a name: each byte of the Lua text is one character.
wxString ArgName(lua_State* L, int i)
{
    size_t len = 0;
    const char* text = lua_type(L, i) == LUA_TSTRING || lua_type(L, i) == LUA_TNUMBER ? lua_tolstring(L, i, &len)
                                                                                       : nullptr;
    return text ? wxString::From8BitData(text, len) : wxString();
}

// Names go back to Lua as 7-bit text: any other character becomes "_".
void PushName(lua_State* L, const wxString& name)
{
    const wxCharBuffer ascii = name.ToAscii('_');
    lua_pushlstring(L, ascii.data(), ascii.length());
}

int PushGroupValues(lua_State* L, const char* group)
{
    SceneObjCtrl_cls* scene = Scene();
    SceneObj_cls* object = scene ? scene->GetPCFromName(ArgName(L, 1)) : nullptr;
    lua_settop(L, 0);
    ParamGroup_cls* g = object ? object->GetPCParamGroup(group, "") : nullptr;
    if (!g) return 0;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    const std::vector<double> values = g->GetVInterpolatedValue(t, true, nullptr, false);
    if (!lua_checkstack(L, (int)values.size())) return 0;
    for (double v : values) lua_pushnumber(L, (lua_Number)(float)v);
    return (int)values.size();
}

}  // namespace

int LuaInterpreter_cls::GetActiveObject(lua_State* L)
{
    SceneObjCtrl_cls* scene = Scene();
    const wxString name = scene ? scene->GetActiveObjectName() : wxString();
    PushName(L, name.empty() ? wxString("None") : name);
    return 1;
}

int LuaInterpreter_cls::GetParent(lua_State* L)
{
    SceneObjCtrl_cls* scene = Scene();
    SceneObj_cls* object = scene ? scene->GetPCFromName(ArgName(L, 1)) : nullptr;
    PushName(L, object ? object->GetStrParentName() : wxString("None"));
    return 1;
}

int LuaInterpreter_cls::GetChild(lua_State* L)
{
    SceneObjCtrl_cls* scene = Scene();
    SceneObj_cls* object = scene ? scene->GetPCFromName(ArgName(L, 1)) : nullptr;
    int index = -1;
    Misc_cls::ParseIndex(ArgName(L, 2), index);
    SceneObj_cls* child = object ? object->GetPCFromIndex(index) : nullptr;
    PushName(L, child ? child->GetStrName() : wxString("None"));
    return 1;
}

int LuaInterpreter_cls::GetChildList(lua_State* L)
{
    SceneObjCtrl_cls* scene = Scene();
    const wxString name = ArgName(L, 1);
    ParentObj_cls* node = nullptr;
    if (scene) node = name == "ROOT" ? static_cast<ParentObj_cls*>(scene) : scene->GetPCFromName(name);
    if (!node) {
        PushName(L, "None");
        return 1;
    }
    wxArrayString names;
    node->GetDirectChildrensName(names);
    if (!lua_checkstack(L, (int)names.size())) return 0;
    for (const wxString& n : names) PushName(L, n);
    return (int)names.size();
}

int LuaInterpreter_cls::GetPosition(lua_State* L)
{
    return PushGroupValues(L, "Position");
}

int LuaInterpreter_cls::GetRotationEuler(lua_State* L)
{
    return PushGroupValues(L, "RotationEuler");
}

int LuaInterpreter_cls::GetScale(lua_State* L)
{
    return PushGroupValues(L, "Scale");
}

int LuaInterpreter_cls::GetName(lua_State* L)
{
    if (lua_gettop(L) < 1) return 0;
    lua_pushvalue(L, 1);
    return 1;
}

int LuaInterpreter_cls::ThisGetValueAt(lua_State* L)
{
    ParamGroup_cls* group = ThisGroup(L);
    if (!group) return 0;
    int isNumber = 0;
    const double t = (double)lua_tonumberx(L, 1, &isNumber);
    if (!isNumber) return 0;
    const std::vector<double> values = group->GetVInterpolatedValue(t, false, nullptr, false);
    if (!lua_checkstack(L, (int)values.size())) return 0;
    for (double v : values) lua_pushnumber(L, (lua_Number)v);
    return (int)values.size();
}

int LuaInterpreter_cls::ThisGetKeyNum(lua_State* L)
{
    ParamGroup_cls* group = ThisGroup(L);
    if (!group) return 0;
    int isNumber = 0;
    const double index = (double)lua_tonumberx(L, 1, &isNumber);
    // Only a whole index of an existing member counts.
    if (!isNumber || !(index >= 0.0) || index >= (double)group->mVCParameter.size() ||
        index != std::floor(index)) {
        return 0;
    }
    lua_pushnumber(L, (lua_Number)group->mVCParameter[(size_t)index].mVCKey.size());
    return 1;
}
