// The Lua scene interface: the function tables that scripts and parameter-group expressions
// register in their states. The tables are built once by the constructor and live as long as
// the service, so states may keep pointing at them.
#pragma once
#include <lua.hpp>

#include <vector>

class LuaInterpreter_cls {
public:
    LuaInterpreter_cls();
    ~LuaInterpreter_cls();

    // The tables registered as "Data" and "This" in every parameter-group expression state;
    // each ends in a null entry.
    luaL_Reg* GetPCDataTable() { return mVDataTable.data(); }
    luaL_Reg* GetPCThisTable() { return mVThisTable.data(); }

    // "Data": scene read-outs. They read the live tree, so they answer only on the GUI
    // thread; an expression evaluated on a worker thread gets no result from them.
    static int GetName(lua_State* L);
    static int GetActiveObject(lua_State* L);
    static int GetParent(lua_State* L);
    static int GetChild(lua_State* L);
    static int GetChildList(lua_State* L);
    static int GetPosition(lua_State* L);
    static int GetRotationEuler(lua_State* L);
    static int GetScale(lua_State* L);
    // "This": the group named by the global "ParamGroup".
    static int ThisGetValueAt(lua_State* L);
    static int ThisGetKeyNum(lua_State* L);

private:
    std::vector<luaL_Reg> mVDataTable;
    std::vector<luaL_Reg> mVThisTable;
};
