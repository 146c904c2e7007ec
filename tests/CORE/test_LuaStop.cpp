// Calls the user runs by hand, stopped from outside while they run: loops that never end end
// when the caller says so, whatever the script does to catch the stop, and calls that are not
// stopped (before and after one that was) run as usual.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <functional>
#include <string>

#include "CORE/clsLuaStop.h"

namespace {

struct StopState {
    StopState()
    {
        L = luaL_newstate();
        luaL_openlibs(L);
    }
    ~StopState() { lua_close(L); }
    // Runs the chunk; `stopNow` answers the caller's side. The error text, or "ok".
    std::string Run(const char* chunk, const std::function<bool()>& stopNow, bool& stopped)
    {
        if (luaL_loadstring(L, chunk) != LUA_OK) return "load failed";
        const int rc = LuaStop_cls::ProtectedCall(L, 0, 1, stopNow, stopped);
        std::string out = rc == LUA_OK ? "ok" : lua_tostring(L, -1);
        if (rc == LUA_OK && lua_isinteger(L, -1)) out += " " + std::to_string(lua_tointeger(L, -1));
        lua_settop(L, 0);
        return out;
    }
    lua_State* L;
};

TEST(LuaStop, ALoopThatNeverEndsEndsWhenAskedWhateverCatchesTheStop)
{
    const char* const loops[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "while true do xpcall(function() while true do end end, function(m) return m end) end",
        "local co = coroutine.create(function() while true do end end) while true do coroutine.resume(co) end",
        "local n = 0 while true do n = n + #tostring(n) end",
    };
    for (const char* loop : loops) {
        StopState s;
        int asked = 0;
        bool stopped = false;
        EXPECT_EQ(s.Run(loop, [&] { return ++asked >= 3; }, stopped), LuaStop_cls::msStopMessage) << loop;
        EXPECT_TRUE(stopped) << loop;
        EXPECT_EQ(asked, 3) << loop << ": asked again after the stop";
        // The state runs the next call as usual, and its own hook is back.
        EXPECT_EQ(s.Run("local t = {} for i = 1, 100000 do t[i] = i end return #t", [] { return false; }, stopped),
                  "ok 100000");
        EXPECT_FALSE(stopped);
        EXPECT_EQ(lua_gethook(s.L), nullptr);
    }
}

TEST(LuaStop, ErrorsAndResultsOfCallsNotStoppedAreTheScriptsOwn)
{
    StopState s;
    bool stopped = true;
    EXPECT_EQ(s.Run("return 6 * 7", [] { return true; }, stopped), "ok 42");
    EXPECT_FALSE(stopped) << "a call too short to be asked is not stopped";
    EXPECT_EQ(s.Run("error('own')", [] { return true; }, stopped), "[string \"error('own')\"]:1: own");
    EXPECT_FALSE(stopped);
}

}  // namespace
