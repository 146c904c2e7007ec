/*
 * Wraps one Lua state per object. OpenLuaBase creates it on first use, opens the full or
 * restricted libraries, and registers the caller's function tables and a print replacement; it
 * then loads and runs a script. Later calls run more scripts in the same state, so globals persist
 * between calls. SetVariable and CallNumberFunction work on that state or on any given one and
 * reach globals raw. Errors go to the main frame's log, or to stderr while there is no main frame.
 */
#include "CORE/clsLuaBase.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CORE/clsClassProvider.h"
#include "CORE/clsLuaRestricted.h"
#include "CORE/clsMisc.h"

namespace {

// Lua texts are bytes; error messages may quote non-ASCII script text, which must not trip
// the toolkit's ASCII conversion.
wxString LuaBytesToText(const char* s, size_t len)
{
    if (!s || len == 0) return wxString();
    wxString text = Misc_cls::FromUTF8Text(s, len);
    // An empty result from the UTF-8 reading falls back to ASCII, with every high byte shown as
    // '?'.
    if (!text.empty()) return text;
    std::string ascii(s, len);
    for (char& c : ascii)
        if ((unsigned char)c >= 0x80) c = '?';
    return wxString::FromAscii(ascii.c_str());
}

wxString TopAsText(lua_State* L)
{
    int t = lua_type(L, -1);
    if (t != LUA_TSTRING && t != LUA_TNUMBER) return wxString();
    lua_pushvalue(L, -1);  // lua_tolstring would turn a number on the stack into a string
    size_t len = 0;
    const char* s = lua_tolstring(L, -1, &len);
    wxString text = LuaBytesToText(s, len);
    // Only the copy is popped; the value itself stays on the stack.
    lua_pop(L, 1);
    return text;
}

void PostError(const wxString& message)
{
    if (ClassProvider_cls::GetPCFrameMain(0)) {
        PostLogToFrameMain(message);
        return;
    }
    // No main frame yet (start-up, headless use): keep the message visible.
    std::fprintf(stderr, "%s\n", (const char*)message.utf8_str());
    std::fflush(stderr);
}

// Global look-ups and stores bypass metamethods: a script that sets a metatable on _G must
// not be able to raise an error outside a protected call.
void RawGetGlobal(lua_State* L, const char* name)
{
    // Pushes the globals table, reads name from it raw, then removes the table, leaving one value.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

void RawSetGlobal(lua_State* L, const char* name)  // pops the value
{
    // Reorders value, globals table and name to table, name, value; rawset pops the pair and the
    // last pop drops the table, so the stack ends one lower.
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_insert(L, -2);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

bool IsWordChar(wxUniChar c)
{
    // Only ASCII letters and the underscore count; digits and every other character end a word.
    if (!c.IsAscii()) return false;
    char a = (char)c.GetValue();
    return (a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z') || a == '_';
}

}  // namespace

LuaBase_cls::LuaBase_cls() {}

LuaBase_cls::LuaBase_cls(LibKind kind) : mnLibKind(kind) {}

LuaBase_cls::LuaBase_cls(LibKind kind, bool arenaMemory) : mnLibKind(kind), mbArenaMemory(arenaMemory) {}

// A copy starts without a state and opens its own on first use, so no two objects close the same
// one.
LuaBase_cls::LuaBase_cls(LuaBase_cls const& other)
    : Parser_cls(other), mpLuaState(nullptr), mnLibKind(other.mnLibKind), mbArenaMemory(other.mbArenaMemory)
{
}

LuaBase_cls::~LuaBase_cls()
{
    CloseLuaBase();
}

lua_State* LuaBase_cls::NewState(LibKind kind, bool arenaMemory)
{
    return kind == LIBS_FULL ? luaL_newstate() : LuaRestricted_cls::NewState(arenaMemory);
}

void LuaBase_cls::CloseState(lua_State* L)
{
    LuaRestricted_cls::CloseState(L);  // closes full states too
}

void LuaBase_cls::OpenLibraries(lua_State* L, LibKind kind)
{
    if (kind == LIBS_FULL)
        luaL_openlibs(L);
    else
        LuaRestricted_cls::OpenLibraries(L);
}

bool LuaBase_cls::OpenLuaBase(wxString script, int n, wxArrayString names, luaL_Reg** tables)
{
    // Set-up runs once per state; later calls only load and run a script.
    if (!mpLuaState) {
        mpLuaState = NewState(mnLibKind, mbArenaMemory);
        if (!mpLuaState) {
            PostError("Lua state could not be created::LuaBase");
            return false;
        }
        lua_State* L = mpLuaState;
        OpenLibraries(L, mnLibKind);
        for (int i = 0; i < n; ++i) {
            // Registration stops at the first index without a name or a table.
            if (i >= (int)names.GetCount() || !tables || !tables[i]) break;
            wxString rest = names[i];
            wxString first = PopStrItemFromStrLine(rest, ".");
            wxScopedCharBuffer firstName = first.utf8_str();
            // A plain name becomes a global table of its functions; a dotted one is stored as a
            // field of an existing global table, which is then written back.
            if (rest.empty()) {
                lua_newtable(L);
                luaL_setfuncs(L, tables[i], 0);
                RawSetGlobal(L, firstName.data());
                continue;
            }
            RawGetGlobal(L, firstName.data());
            if (!lua_istable(L, -1)) {  // the parent must be registered before its sub-tables
                lua_pop(L, 1);
                PostError("Lua table " + names[i] + " has no parent table::LuaBase");
                continue;
            }
            lua_newtable(L);
            luaL_setfuncs(L, tables[i], 0);
            lua_setfield(L, -2, rest.utf8_str().data());
            RawSetGlobal(L, firstName.data());
        }
        lua_pushcfunction(L, l_my_print);
        RawSetGlobal(L, "print");
    }
    lua_State* L = mpLuaState;
    // Earlier chunks may have left results or errors behind; make room before pushing more.
    if (!lua_checkstack(L, LUA_MINSTACK)) lua_settop(L, 0);

    wxScopedCharBuffer buf = script.utf8_str();
    const char* text = buf.data() ? buf.data() : "";
    // Restricted states accept only text chunks, never precompiled ones; the script text also
    // serves as the chunk name.
    const char* mode = mnLibKind == LIBS_FULL ? nullptr : "t";
    // A failed load leaves its message on the stack.
    if (luaL_loadbufferx(L, text, std::strlen(text), text, mode) != LUA_OK) return false;
    return LuaRestricted_cls::ProtectedCall(L, 0, LUA_MULTRET) == LUA_OK;
}

void LuaBase_cls::CloseLuaBase()
{
    CloseState(mpLuaState);
    mpLuaState = nullptr;
}

void LuaBase_cls::ClearLuaStack()
{
    if (mpLuaState) lua_settop(mpLuaState, 0);
}

void LuaBase_cls::COutErrorMessage()
{
    if (!mpLuaState) return;
    lua_State* L = mpLuaState;
    int t = lua_type(L, -1);
    if (t == LUA_TSTRING || t == LUA_TNUMBER) {
        lua_pushvalue(L, -1);
        size_t len = 0;
        const char* s = lua_tolstring(L, -1, &len);
        std::fwrite(s, 1, len, stdout);
    } else {
        std::printf("(error object is a %s value)", luaL_typename(L, -1));
    }
    std::fputc('\n', stdout);
    std::fflush(stdout);
    lua_settop(L, 0);
}

void LuaBase_cls::SetVariable(double value, const char* name)
{
    SetVariable(mpLuaState, value, name);
}

void LuaBase_cls::SetVariable(int value, const char* name)
{
    SetVariable(mpLuaState, value, name);
}

void LuaBase_cls::SetVariable(lua_State* L, double value, const char* name)
{
    if (!L || !name) return;
    lua_pushnumber(L, (lua_Number)value);
    RawSetGlobal(L, name);
}

void LuaBase_cls::SetVariable(lua_State* L, int value, const char* name)
{
    SetVariable(L, (double)value, name);  // an int reaches Lua as a float
}

void LuaBase_cls::CheckErrorMessage(lua_State* L, wxString tag)
{
    if (!L) return;
    // A non-text error object posts only "::" and the tag; the object itself stays on the stack.
    PostError(TopAsText(L) + "::" + tag);
}

int LuaBase_cls::CallNumberFunction(lua_State* L, const char* name, int nargs, const wxString& tag,
                                    double& result)
{
    // result stays 0 on every failure path.
    result = 0;
    if (!L) return CALL_ERROR;
    if (nargs < 0) nargs = 0;
    // The caller has pushed nargs arguments, and base is the height below them: with top 5 and
    // nargs 2, base is 3, the function goes to 4 and the arguments move to 5 and 6.
    int base = lua_gettop(L) - nargs;
    RawGetGlobal(L, name);
    lua_insert(L, base + 1);
    if (LuaRestricted_cls::ProtectedCall(L, nargs, 1) != LUA_OK) {
        CheckErrorMessage(L, tag);
        // Resetting to base removes the error as well as the function and arguments.
        lua_settop(L, base);
        return CALL_ERROR;
    }
    int isNumber = 0;
    lua_Number v = lua_tonumberx(L, -1, &isNumber);
    if (!isNumber) {
        PostError(wxString("Lua function ") + name + " returned " + luaL_typename(L, -1) +
                  ", not a number::" + tag);
        lua_settop(L, base);
        return CALL_NOT_NUMBER;
    }
    result = (double)v;
    lua_settop(L, base);
    return CALL_OK;
}

int LuaBase_cls::ProtectedCall(lua_State* L, int nargs, int nresults)
{
    return LuaRestricted_cls::ProtectedCall(L, nargs, nresults);
}

bool LuaBase_cls::IsWordExist(wxString text, wxString word)
{
    if (word.empty()) return false;
    size_t len = word.length();
    size_t pos = text.find(word);
    // Every occurrence is tested, moving on by one character, so a match inside a longer word does
    // not hide a later standalone one: in "xx x" the word "x" is found at 3.
    while (pos != wxString::npos) {
        bool before = pos == 0 || !IsWordChar(text[pos - 1]);
        bool after = pos + len >= text.length() || !IsWordChar(text[pos + len]);
        if (before && after) return true;
        pos = text.find(word, pos + 1);
    }
    return false;
}

int LuaBase_cls::l_my_print(lua_State* L)
{
    return PrintTo(L, stdout);
}

int LuaBase_cls::PrintTo(lua_State* L, FILE* out)
{
    // Strings and numbers only, each followed by a blank; any other value is a bad argument.
    const int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        size_t len = 0;
        // luaL_checklstring raises a Lua error for any other type, stopping print at that argument
        // after the earlier values were written.
        const char* s = luaL_checklstring(L, i, &len);
        std::fwrite(s, 1, len, out);
        std::fputc(' ', out);
    }
    std::fputc('\n', out);
    std::fflush(out);
    // Nothing is returned to Lua, and the stack is cleared.
    lua_settop(L, 0);
    return 0;
}
