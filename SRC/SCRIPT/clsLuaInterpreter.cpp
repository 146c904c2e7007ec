#include "SCRIPT/clsLuaInterpreter.h"

#include <cmath>
#include <vector>

#include "PARAMETER/clsParamGroup.h"

LuaInterpreter_cls::LuaInterpreter_cls()
{
    mVDataTable = {{"GetName", &LuaInterpreter_cls::GetName}, {nullptr, nullptr}};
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

}  // namespace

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
