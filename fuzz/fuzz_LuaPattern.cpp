// The pattern functions of restricted Lua states against Lua's own, on an arbitrary subject
// and pattern (the input split at its first line feed): the same results and the same error
// messages, unless the restricted call ran out of its budget (where Lua's own would run on).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/support/LuaPatternProbe.h"
#include "CORE/clsLuaBase.h"
#include "FuzzSupport.h"

namespace {

// The probe's output; false when the call did not finish.
bool Probe(LuaBase_cls& lua, const std::string& s, const std::string& p, std::string& out)
{
    if (!lua.OpenLuaBase(hvtest::kLuaPatternProbe, 0, wxArrayString(), nullptr)) std::abort();
    lua_State* L = lua.mpLuaState;
    lua_settop(L, 0);
    lua_getglobal(L, "probe");
    lua_pushlstring(L, s.data(), s.size());
    lua_pushlstring(L, p.data(), p.size());
    lua_pushinteger(L, 2);
    lua_pushliteral(L, "<%0%1>");
    if (LuaBase_cls::ProtectedCall(L, 4, 1) != LUA_OK) return false;
    size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    out.assign(text, len);
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    std::string input((const char*)data, size);
    size_t cut = input.find('\n');
    if (cut == std::string::npos) return 0;
    std::string subject = input.substr(0, cut), pattern = input.substr(cut + 1);
    // Lua's own matcher has no budget: keep its inputs small enough to end soon.
    if (subject.size() > 64 || pattern.size() > 64) return 0;
    LuaBase_cls restricted;
    std::string ours;
    if (!Probe(restricted, subject, pattern, ours)) return 0;  // stopped: Lua's own would run on
    LuaBase_cls full(LuaBase_cls::LIBS_FULL);
    std::string theirs;
    if (!Probe(full, subject, pattern, theirs)) std::abort();
    if (ours != theirs) {
        std::fprintf(stderr, "restricted:\n%s\nLua:\n%s\n", ours.c_str(), theirs.c_str());
        std::abort();
    }
    return 0;
}
