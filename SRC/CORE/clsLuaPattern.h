// string.find, string.match, string.gmatch and string.gsub for restricted Lua states: Lua's
// pattern language with its results and messages, but every matching step is charged to the
// running call's budget (LuaRestricted_cls::Charge), so that a backtracking pattern stops with
// the budget instead of running for ever inside one C call.
#pragma once
#include <lua.hpp>

class LuaPattern_cls {
public:
    static int Find(lua_State* L);
    static int Match(lua_State* L);
    static int GMatch(lua_State* L);
    static int GSub(lua_State* L);
};
