// string.find, string.match, string.gmatch and string.gsub with Lua's pattern language, results
// and messages, in two forms that keep a long match from running on inside one C call: for
// restricted Lua states every matching step is charged to the running call's budget
// (LuaRestricted_cls::Charge), so that a backtracking pattern stops with the budget; for the
// console's state the stop of the watch over it (LuaStop_cls) is asked for every so many steps,
// so that such a pattern answers the desktop and ends with the stop.
#pragma once
#include <lua.hpp>

class LuaPattern_cls {
public:
    static int Find(lua_State* L);
    static int Match(lua_State* L);
    static int GMatch(lua_State* L);
    static int GSub(lua_State* L);

    static int FindStoppable(lua_State* L);
    static int MatchStoppable(lua_State* L);
    static int GMatchStoppable(lua_State* L);
    static int GSubStoppable(lua_State* L);
};
