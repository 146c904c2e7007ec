// The owner of one Lua 5.3 state with the common set-up: standard libraries, named tables of
// host functions, a print that writes to standard output, and the error path to the main
// frame. A state belongs to one object and is used by one thread at a time.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <lua.hpp>

#include <cstdio>

#include "CORE/clsLuaRestricted.h"
#include "CORE/clsParser.h"

class LuaBase_cls : public virtual Parser_cls {
public:
    // Which libraries a new state gets. Lua text that comes inside a project file (parameter
    // expressions, file-sequence index scripts, per-particle scripts) runs restricted: no
    // programs, no files, no binary chunks. Only code the user runs by hand (the console and
    // the scripts started from it) gets the full standard libraries.
    enum LibKind { LIBS_RESTRICTED = 0, LIBS_FULL = 1 };

    LuaBase_cls();
    explicit LuaBase_cls(LibKind kind);
    // A restricted kind whose state keeps its objects in the parameter arena.
    LuaBase_cls(LibKind kind, bool arenaMemory);
    // A copy never shares the state: it starts without one (the library kind is kept).
    LuaBase_cls(LuaBase_cls const& other);
    LuaBase_cls& operator=(LuaBase_cls const&) = delete;
    ~LuaBase_cls();

    // Creates and sets up the state when none is open, then runs the script text in it.
    // Table names may be dotted ("Ops.ActiveObj") to hang a table into one registered before.
    // A load or run error stays on top of the stack (and the chunk's results stay on success);
    // returns false when the chunk failed to load or run.
    bool OpenLuaBase(wxString script, int n, wxArrayString names, luaL_Reg** tables);
    void CloseLuaBase();
    void ClearLuaStack();
    // Writes the error on top of the stack to standard output, then empties the stack.
    void COutErrorMessage();

    void SetVariable(double value, const char* name);
    void SetVariable(int value, const char* name);
    static void SetVariable(lua_State* L, double value, const char* name);
    static void SetVariable(lua_State* L, int value, const char* name);

    // Posts the error text on top of the stack, "::" and the tag to the main frame (event
    // 6184). Only posts, so any thread may call it; the stack is left unchanged.
    static void CheckErrorMessage(lua_State* L, wxString tag);
    static bool IsWordExist(wxString text, wxString word);
    static int l_my_print(lua_State* L);
    // The body of that print, writing to the given stream: each argument (a string or a number)
    // followed by a blank, then a line end and a flush.
    static int PrintTo(lua_State* L, FILE* out);

    // A fresh state without libraries; restricted ones get the memory cap and the budget of
    // LuaRestricted_cls. Close it with CloseState.
    static lua_State* NewState(LibKind kind, bool arenaMemory = false);
    static void CloseState(lua_State* L);
    static const size_t msRestrictedMemory = LuaRestricted_cls::msMemoryCap;
    // Opens the libraries of the given kind into a fresh state.
    static void OpenLibraries(lua_State* L, LibKind kind);
    // Calls the global function `name` with the nargs arguments on top of the stack, wanting
    // one number. A Lua error (CALL_ERROR) or a result that is no number (CALL_NOT_NUMBER,
    // result 0) posts a message ending in "::" and the tag. The arguments are consumed and
    // nothing is left behind on the stack.
    enum CallResult { CALL_OK = 0, CALL_ERROR = 1, CALL_NOT_NUMBER = 2 };
    static int CallNumberFunction(lua_State* L, const char* name, int nargs, const wxString& tag,
                                  double& result);

    // lua_pcall without a message handler; in a restricted state under the budget, so that
    // whatever project text does, the call ends with an error instead of hanging.
    static int ProtectedCall(lua_State* L, int nargs, int nresults);

    LibKind GetLibKind() const { return mnLibKind; }

    lua_State* mpLuaState = nullptr;

private:
    LibKind mnLibKind = LIBS_RESTRICTED;
    bool mbArenaMemory = false;
};
