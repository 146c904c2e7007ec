// The Lua scene interface: the function tables that the console and parameter-group expressions
// register in their states. The tables are built once by the constructor and live as long as
// the service, so states may keep pointing at them. The service holds no Lua state.
//
// Every function takes its arguments as text (numbers in their text form, booleans as "1" or
// "0", anything else as the empty text), changes the model only through undoable commands
// (selection excepted) and never raises a Lua error: a failure gives no result, 0 or "None".
// Texts cross the boundary as UTF-8 both ways.
#pragma once
#include <wx/string.h>

#include <lua.hpp>

#include <vector>

class ParamGroup_cls;
class SceneObj_cls;

class LuaInterpreter_cls {
public:
    LuaInterpreter_cls();
    ~LuaInterpreter_cls();

    // The tables registered as "Data" and "This" in every parameter-group expression state.
    luaL_Reg* GetPCDataTable() { return mVRegData.data(); }
    luaL_Reg* GetPCThisTable() { return mVRegThis.data(); }

    // "Ops"
    static int AddPrimitive(lua_State* L);
    static int AddCamera(lua_State* L);
    static int AddLight(lua_State* L);
    static int AddMesh(lua_State* L);
    static int AddEmpty(lua_State* L);
    static int AddWorld(lua_State* L);
    static int AddVolumeBox(lua_State* L);
    static int AddParticle(lua_State* L);
    static int AddStreamline(lua_State* L);
    static int AddHeightField(lua_State* L);
    static int DeleteObject(lua_State* L);
    static int DeselectObject(lua_State* L);
    static int SelectObject(lua_State* L);
    // "Ops.ActiveObj"
    static int DeleteActive(lua_State* L);
    static int RenameActive(lua_State* L);
    static int GetVisibilityActive(lua_State* L);
    static int SetVisibilityActive(lua_State* L);
    static int GetValidityActive(lua_State* L);
    static int SetValidityActive(lua_State* L);
    static int GetShyActive(lua_State* L);
    static int SetShyActive(lua_State* L);
    static int GetParameterLinkActive(lua_State* L);
    static int SetParameterLinkActive(lua_State* L);
    // "Ops.SelectedObject"
    static int ObjectsMoveTo(lua_State* L);
    static int ObjectsSetChildTo(lua_State* L);
    static int DeleteSelected(lua_State* L);
    static int SetVisibilitySelected(lua_State* L);
    static int SetValiditySelected(lua_State* L);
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
    // "ParamGroup"
    static int GetDimension(lua_State* L);
    static int GetValueAt(lua_State* L);
    static int SetValueAt(lua_State* L);
    static int GetLink(lua_State* L);
    static int SetLink(lua_State* L);
    static int GetParamGroupShy(lua_State* L);
    static int SetParamGroupShy(lua_State* L);
    static int GetUseExpression(lua_State* L);
    static int SetUseExpression(lua_State* L);
    static int GetExpression(lua_State* L);
    static int SetExpression(lua_State* L);
    static int GetTimeDependency(lua_State* L);
    static int SetTimeDependency(lua_State* L);
    // "Object"
    static int GetObjectShy(lua_State* L);
    static int SetObjectShy(lua_State* L);
    static int GetVisibility(lua_State* L);
    static int SetVisibility(lua_State* L);
    static int GetValidity(lua_State* L);
    static int SetValidity(lua_State* L);
    static int GetObjectConfList(lua_State* L);
    static int GetObjectConfItem(lua_State* L);
    static int GetObjectAttribList(lua_State* L);
    static int GetObjectAttribConfList(lua_State* L);
    static int GetObjectAttribConfItem(lua_State* L);
    // "This": the group named by the global "ParamGroup".
    static int ThisGetValueAt(lua_State* L);
    static int ThisGetKeyNum(lua_State* L);

    // Shared helpers.
    // Argument i as text: strings and numbers as UTF-8 text, booleans "1"/"0", else empty.
    static wxString GetStrArg(lua_State* L, int i);
    static void PushStr(lua_State* L, const wxString& text);
    // The object named by argument 1 (read, not popped); null off the GUI thread.
    static SceneObj_cls* GetPCSceneObjFromFirstArg(lua_State* L);
    // "" false; "true"/"TRUE" true; "false"/"FALSE" false; else a number, true when not 0.
    static bool GetBool(const wxString& text);
    static int GetParameterValue(lua_State* L, const char* group);
    static int AddSceneObjBase(lua_State* L, const wxString& word);

    std::vector<luaL_Reg> mVRegOps;
    std::vector<luaL_Reg> mVRegActiveObj;
    std::vector<luaL_Reg> mVRegSelectedObject;
    std::vector<luaL_Reg> mVRegData;
    std::vector<luaL_Reg> mVRegParamGroup;
    std::vector<luaL_Reg> mVRegObject;
    std::vector<luaL_Reg> mVRegThis;
};
