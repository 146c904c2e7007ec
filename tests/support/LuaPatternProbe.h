// A Lua chunk defining probe(s, p, init, repl): every pattern function of the string library
// on one subject and pattern, as functions and as string methods, each result (or error
// message) written out as text, so that states can be compared line by line; and the probe
// run in the three kinds of state that have pattern functions: a restricted one (its
// budgeted forms), the console's (its stoppable forms, under a watch) and one with Lua's own.
#pragma once
#include <string>

#include "CORE/clsLuaBase.h"
#include "CORE/clsLuaStop.h"

namespace hvtest {

inline const char* const kLuaPatternProbe = R"(
    local function ser(...)
        local t = {}
        for i = 1, select('#', ...) do
            local v = select(i, ...)
            t[#t + 1] = type(v) .. ':' .. tostring(v)
        end
        return table.concat(t, ',')
    end
    local function all(iter)
        local r = {}
        for a, b in iter do
            r[#r + 1] = ser(a, b)
            if #r > 100 then break end
        end
        return table.concat(r, ';')
    end
    function probe(s, p, init, repl)
        local out = {}
        out[#out + 1] = ser(pcall(string.find, s, p, init))
        out[#out + 1] = ser(pcall(string.find, s, p, init, true))
        out[#out + 1] = ser(pcall(string.match, s, p, init))
        out[#out + 1] = ser(pcall(function() return all(string.gmatch(s, p)) end))
        out[#out + 1] = ser(pcall(string.gsub, s, p, repl))
        out[#out + 1] = ser(pcall(string.gsub, s, p, repl, 1))
        out[#out + 1] = ser(pcall(string.gsub, s, p, {a = 'A', ab = false, [''] = 'E'}))
        out[#out + 1] = ser(pcall(string.gsub, s, p, function(...) return ser(...) end))
        out[#out + 1] = ser(pcall(s.find, s, p))
        out[#out + 1] = ser(pcall(function() return s:match(p) end))
        out[#out + 1] = ser(pcall(function() return all(s:gmatch(p)) end))
        out[#out + 1] = ser(pcall(function() return s:gsub(p, repl, 2) end))
        return table.concat(out, '\n')
    end)";

enum class PatternState { RESTRICTED, CONSOLE, LUA };

// The probe's output for one subject, pattern, start and replacement in a new state of the kind
// given; false when the call did not finish (a restricted call out of its budget).
inline bool RunPatternProbe(PatternState kind, const std::string& s, const std::string& p, long long init,
                            const std::string& repl, std::string& out)
{
    LuaBase_cls lua(kind == PatternState::RESTRICTED ? LuaBase_cls::LIBS_RESTRICTED : LuaBase_cls::LIBS_FULL);
    if (!lua.OpenLuaBase("", 0, wxArrayString(), nullptr)) return false;
    lua_State* L = lua.mpLuaState;
    if (kind == PatternState::CONSOLE) LuaStop_cls::OpenStoppable(L);
    if (!lua.OpenLuaBase(kLuaPatternProbe, 0, wxArrayString(), nullptr)) return false;
    lua_settop(L, 0);
    lua_getglobal(L, "probe");
    lua_pushlstring(L, s.data(), s.size());
    lua_pushlstring(L, p.data(), p.size());
    lua_pushinteger(L, (lua_Integer)init);
    lua_pushlstring(L, repl.data(), repl.size());
    int rc = LUA_OK;
    if (kind == PatternState::CONSOLE) {
        LuaStop_cls watch(L, [] { return false; });
        rc = watch.Call(4, 1);
    } else {
        rc = LuaBase_cls::ProtectedCall(L, 4, 1);
    }
    if (rc != LUA_OK) return false;
    size_t len = 0;
    const char* text = lua_tolstring(L, -1, &len);
    out.assign(text, len);
    return true;
}

}  // namespace hvtest
