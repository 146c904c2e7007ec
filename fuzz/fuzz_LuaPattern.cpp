// The pattern functions of restricted Lua states against Lua's own, on an arbitrary subject
// and pattern (the input split at its first line feed): the same results and the same error
// messages, unless the restricted call ran out of its budget (where Lua's own would run on).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CORE/clsLuaBase.h"
#include "FuzzSupport.h"

namespace {

const char* const kHarness = R"(
    local function ser(...)
        local t = {}
        for i = 1, select('#', ...) do
            local v = select(i, ...)
            t[#t + 1] = type(v) .. ':' .. tostring(v)
        end
        return table.concat(t, ',')
    end
    function probe(s, p)
        local out = {}
        out[#out + 1] = ser(pcall(string.find, s, p))
        out[#out + 1] = ser(pcall(string.find, s, p, 2))
        out[#out + 1] = ser(pcall(string.match, s, p, -3))
        out[#out + 1] = ser(pcall(function()
            local r, n = {}, 0
            for a, b in string.gmatch(s, p) do
                r[#r + 1] = ser(a, b)
                n = n + 1
                if n > 100 then break end
            end
            return table.concat(r, ';')
        end))
        out[#out + 1] = ser(pcall(string.gsub, s, p, '<%0%1>'))
        out[#out + 1] = ser(pcall(string.gsub, s, p, {a = 1, b = false}))
        out[#out + 1] = ser(pcall(string.gsub, s, p, function(...) return ser(...) end, 3))
        return table.concat(out, '\n')
    end)";

// The probe's output, or null when the call did not finish.
bool Probe(LuaBase_cls& lua, const std::string& s, const std::string& p, std::string& out)
{
    if (!lua.OpenLuaBase(kHarness, 0, wxArrayString(), nullptr)) std::abort();
    lua_State* L = lua.mpLuaState;
    lua_settop(L, 0);
    lua_getglobal(L, "probe");
    lua_pushlstring(L, s.data(), s.size());
    lua_pushlstring(L, p.data(), p.size());
    if (LuaBase_cls::ProtectedCall(L, 2, 1) != LUA_OK) return false;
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
