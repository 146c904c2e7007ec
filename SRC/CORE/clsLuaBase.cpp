#include "CORE/clsLuaBase.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CORE/clsClassProvider.h"

namespace {

// Lua texts are bytes; error messages may quote non-ASCII script text, which must not trip
// the toolkit's ASCII conversion.
wxString LuaBytesToText(const char* s, size_t len)
{
    if (!s || len == 0) return wxString();
    wxString text = wxString::FromUTF8(s, len);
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
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushstring(L, name);
    lua_rawget(L, -2);
    lua_remove(L, -2);
}

void RawSetGlobal(lua_State* L, const char* name)  // pops the value
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_insert(L, -2);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// `load` of the restricted libraries: the mode is always "t", so no binary chunk (whose byte
// code Lua does not verify) can be loaded. The original `load` is the upvalue.
int LoadTextOnly(lua_State* L)
{
    int n = lua_gettop(L);
    if (n >= 3) {
        lua_pushliteral(L, "t");
        lua_replace(L, 3);
    } else {
        lua_settop(L, 2);
        lua_pushliteral(L, "t");
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// Allocator of restricted states: during our protected calls it refuses growth beyond the
// cap, which Lua reports as a memory error there. Outside them nothing is refused, so that the
// host's own pushes never meet a memory error without a protected call around them.
struct MemoryCap {
    size_t used = 0;
    bool enforce = false;
};

void* CappedAlloc(void* ud, void* ptr, size_t osize, size_t nsize)
{
    MemoryCap* cap = static_cast<MemoryCap*>(ud);
    const size_t old = ptr ? osize : 0;  // without a block, osize is a type code
    if (nsize == 0) {
        std::free(ptr);
        cap->used -= old;
        return nullptr;
    }
    if (cap->enforce && nsize > old &&
        (cap->used > LuaBase_cls::msRestrictedMemory || nsize - old > LuaBase_cls::msRestrictedMemory - cap->used))
        return nullptr;
    void* p = std::realloc(ptr, nsize);
    if (p) cap->used = cap->used - old + nsize;
    return p;
}

// Project scripts run under a step budget so that an endless loop in a project cannot hang
// the program: a count hook, armed only around our own calls into restricted states.
const int kHookEvery = 1000000;       // instructions between two hook calls
const intptr_t kHookBudget = 200;     // hook calls per call: 2e8 instructions, about a second

intptr_t& StepCounter(lua_State* L)
{
    return *static_cast<intptr_t*>(lua_getextraspace(L));
}

void StepHook(lua_State* L, lua_Debug*)
{
    if (++StepCounter(L) > kHookBudget) luaL_error(L, "script stopped: it ran too long");
}

const char* const kRestrictedMark = "HvRestrictedLibs";  // registry field, not reachable from Lua

bool IsRestricted(lua_State* L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kRestrictedMark);
    bool restricted = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return restricted;
}

// Protected call with the step budget in restricted states.
int BudgetedPCall(lua_State* L, int nargs, int nresults)
{
    bool budget = IsRestricted(L);
    MemoryCap* cap = nullptr;
    if (budget) {
        StepCounter(L) = 0;
        lua_sethook(L, StepHook, LUA_MASKCOUNT, kHookEvery);
        void* ud = nullptr;
        if (lua_getallocf(L, &ud) == CappedAlloc) cap = static_cast<MemoryCap*>(ud);
    }
    if (cap) cap->enforce = true;
    int rc = lua_pcall(L, nargs, nresults, 0);
    if (cap) cap->enforce = false;
    if (budget) lua_sethook(L, nullptr, 0, 0);
    return rc;
}

// string.rep of restricted states: repeating an empty string (with an empty separator) gives
// the empty string at once. Lua's own loop would copy nothing n times inside one C call, where
// the step budget cannot stop it: rep('', 1e18) would never end. The original is the upvalue.
int RepBounded(lua_State* L)
{
    size_t len = 0, sepLen = 0;
    luaL_checklstring(L, 1, &len);
    (void)luaL_checkinteger(L, 2);
    luaL_optlstring(L, 3, "", &sepLen);
    if (len == 0 && sepLen == 0) {
        lua_pushliteral(L, "");
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    return 1;
}

int PanicToStderr(lua_State* L)
{
    const char* msg = lua_tostring(L, -1);
    std::fprintf(stderr, "Lua panic: %s\n", msg ? msg : "(error object is not a string)");
    std::fflush(stderr);
    return 0;
}

bool IsWordChar(wxUniChar c)
{
    if (!c.IsAscii()) return false;
    char a = (char)c.GetValue();
    return (a >= 'A' && a <= 'Z') || (a >= 'a' && a <= 'z') || a == '_';
}

}  // namespace

LuaBase_cls::LuaBase_cls() {}

LuaBase_cls::LuaBase_cls(LibKind kind) : mnLibKind(kind) {}

LuaBase_cls::LuaBase_cls(LuaBase_cls const& other)
    : Parser_cls(other), mpLuaState(nullptr), mnLibKind(other.mnLibKind)
{
}

LuaBase_cls::~LuaBase_cls()
{
    CloseLuaBase();
}

lua_State* LuaBase_cls::NewState(LibKind kind)
{
    if (kind == LIBS_FULL) return luaL_newstate();
    MemoryCap* cap = new MemoryCap;
    lua_State* L = lua_newstate(CappedAlloc, cap);
    if (!L) {
        delete cap;
        return nullptr;
    }
    lua_atpanic(L, PanicToStderr);
    return L;
}

void LuaBase_cls::CloseState(lua_State* L)
{
    if (!L) return;
    void* ud = nullptr;
    lua_Alloc alloc = lua_getallocf(L, &ud);
    lua_close(L);
    if (alloc == CappedAlloc) delete static_cast<MemoryCap*>(ud);
}

void LuaBase_cls::OpenLibraries(lua_State* L, LibKind kind)
{
    if (kind == LIBS_FULL) {
        luaL_openlibs(L);
        return;
    }
    lua_pushboolean(L, 1);
    lua_setfield(L, LUA_REGISTRYINDEX, kRestrictedMark);
    luaL_requiref(L, "_G", luaopen_base, 1);
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_getglobal(L, "load");
    lua_pushcclosure(L, LoadTextOnly, 1);
    lua_setglobal(L, "load");

    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_UTF8LIBNAME, luaopen_utf8, 1);
    lua_pop(L, 4);
    lua_getglobal(L, LUA_STRLIBNAME);  // also the methods of every string value
    lua_getfield(L, -1, "rep");
    lua_pushcclosure(L, RepBounded, 1);
    lua_setfield(L, -2, "rep");
    lua_pop(L, 1);

    // os with the clock and calendar functions only.
    luaL_requiref(L, LUA_OSLIBNAME, luaopen_os, 0);
    lua_newtable(L);
    for (const char* keep : {"time", "clock", "date"}) {
        lua_getfield(L, -2, keep);
        lua_setfield(L, -2, keep);
    }
    lua_pushvalue(L, -1);
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_insert(L, -2);
    lua_setfield(L, -2, LUA_OSLIBNAME);  // the full table is no longer reachable
    lua_pop(L, 2);
}

bool LuaBase_cls::OpenLuaBase(wxString script, int n, wxArrayString names, luaL_Reg** tables)
{
    if (!mpLuaState) {
        mpLuaState = NewState(mnLibKind);
        if (!mpLuaState) {
            PostError("Lua state could not be created::LuaBase");
            return false;
        }
        lua_State* L = mpLuaState;
        OpenLibraries(L, mnLibKind);
        for (int i = 0; i < n; ++i) {
            if (i >= (int)names.GetCount() || !tables || !tables[i]) break;
            wxString rest = names[i];
            wxString first = PopStrItemFromStrLine(rest, ".");
            wxScopedCharBuffer firstName = first.utf8_str();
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
    const char* mode = mnLibKind == LIBS_FULL ? nullptr : "t";
    if (luaL_loadbufferx(L, text, std::strlen(text), text, mode) != LUA_OK) return false;
    return BudgetedPCall(L, 0, LUA_MULTRET) == LUA_OK;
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
    PostError(TopAsText(L) + "::" + tag);
}

int LuaBase_cls::CallNumberFunction(lua_State* L, const char* name, int nargs, const wxString& tag,
                                    double& result)
{
    result = 0;
    if (!L) return CALL_ERROR;
    if (nargs < 0) nargs = 0;
    int base = lua_gettop(L) - nargs;
    RawGetGlobal(L, name);
    lua_insert(L, base + 1);
    if (BudgetedPCall(L, nargs, 1) != LUA_OK) {
        CheckErrorMessage(L, tag);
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
    return BudgetedPCall(L, nargs, nresults);
}

bool LuaBase_cls::IsWordExist(wxString text, wxString word)
{
    if (word.empty()) return false;
    size_t len = word.length();
    size_t pos = text.find(word);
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
    int n = lua_gettop(L);
    for (int i = 1; i <= n; ++i) {
        size_t len = 0;
        const char* s = luaL_checklstring(L, i, &len);
        std::fwrite(s, 1, len, stdout);
        std::fputc(' ', stdout);
    }
    std::fputc('\n', stdout);
    std::fflush(stdout);
    lua_settop(L, 0);
    return 0;
}
