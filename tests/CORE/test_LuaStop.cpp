// Calls the user runs by hand, stopped from outside while they run: loops that never end end
// when the caller says so, wherever they run (a message handler, a finalizer) and whatever the
// script does to catch the stop; a long C function is followed by the stop at once; calls that
// are not stopped (before and after one that was) run as usual, and the library functions made
// stoppable answer as Lua's own.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

#include "CORE/clsLuaStop.h"
#include "support/TestUtil.h"

namespace {

// Sleeps the milliseconds given: a C function that takes long.
int LuaSleepMs(lua_State* L)
{
    const long ms = (long)luaL_checkinteger(L, 1);
    struct timespec ts = {ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
    return 0;
}

struct StopLuaState {
    explicit StopLuaState(bool stoppable = true)
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        if (stoppable) LuaStop_cls::OpenStoppable(L);
        lua_register(L, "sleep_ms", LuaSleepMs);
    }
    ~StopLuaState() { lua_close(L); }
    // Runs the chunk; `stopNow` answers the caller's side. The error text, or "ok" and the
    // results as text.
    std::string Run(const char* chunk, const std::function<bool()>& stopNow, bool& stopped)
    {
        if (luaL_loadstring(L, chunk) != LUA_OK) return "load failed";
        int rc = LUA_OK;
        {
            // The watch ends with the call, before the results are read.
            LuaStop_cls watch(L, stopNow);
            rc = watch.Call(0, LUA_MULTRET);
            stopped = watch.IsStopped();
        }
        std::string out = rc == LUA_OK ? "ok" : "error";
        for (int i = 1; i <= lua_gettop(L); i++) {
            const char* s = luaL_tolstring(L, i, nullptr);
            out += std::string(" ") + s;
            lua_pop(L, 1);
        }
        lua_settop(L, 0);
        return out;
    }
    std::string Global(const char* name)
    {
        lua_getglobal(L, name);
        std::string out = luaL_tolstring(L, -1, nullptr);
        lua_settop(L, 0);
        return out;
    }
    lua_State* L;
};

const std::string kStopError = std::string("error ") + LuaStop_cls::msStopMessage;

TEST(LuaStop, ALoopThatNeverEndsEndsWhenAskedWhereverItRunsAndWhateverCatchesTheStop)
{
    const char* const loops[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "while true do xpcall(function() while true do end end, function(m) return m end) end",
        "local co = coroutine.create(function() while true do end end) while true do coroutine.resume(co) end",
        "local n = 0 while true do n = n + #tostring(n) end",
        // A message handler that never ends, for the stop and for an error of the script's own.
        "xpcall(function() while true do end end, function(e) while true do end end) after = 1",
        "while true do xpcall(error, function(e) while true do end end) end",
        // A finalizer that never ends, run by a full collection and by the collector's steps.
        "setmetatable({}, {__gc = function() while true do end end}) collectgarbage() after = 1",
        "local mt = {__gc = function() while true do end end} "
        "for i = 1, 1e9 do setmetatable({}, mt) local s = {i, i} end after = 1",
        "debug.setmetatable(setmetatable({}, {}), {__gc = function() while true do end end}) collectgarbage() after = 1",
    };
    for (const char* loop : loops) {
        StopLuaState s;
        int asked = 0;
        bool stopped = false;
        EXPECT_EQ(s.Run(loop, [&] { return ++asked >= 3; }, stopped), kStopError) << loop;
        EXPECT_TRUE(stopped) << loop;
        EXPECT_EQ(asked, 3) << loop << ": asked again after the stop";
        EXPECT_EQ(s.Global("after"), "nil") << loop << ": the line went on after the stop";
        // The state runs the next call as usual, and its own hook is back.
        EXPECT_EQ(s.Run("local t = {} for i = 1, 100000 do t[i] = i end return #t", [] { return false; }, stopped),
                  "ok 100000");
        EXPECT_FALSE(stopped);
        EXPECT_EQ(lua_gethook(s.L), nullptr);
    }
}

// The stop comes as soon as a C function that took long returns: the rest of the line does not
// run. os.execute asks about the stop while the program runs (here the program ends only once it
// has been asked), and the stop then comes when it has ended.
TEST(LuaStop, ALongCFunctionIsFollowedByTheStopAtOnce)
{
    hvtest::TempDir dir;
    const std::string asked = dir.File("asked");
    const std::string lines[] = {
        "sleep_ms(" + std::to_string(4 * LuaStop_cls::msPollMs) + ") after = 1",
        "os.execute('while [ ! -e " + asked + " ]; do sleep 0.01; done') after = 1",
        "pcall(os.execute, 'while [ ! -e " + asked + " ]; do sleep 0.01; done') after = 1",
    };
    for (const std::string& line : lines) {
        std::remove(asked.c_str());
        StopLuaState s;
        bool stopped = false;
        EXPECT_EQ(s.Run(line.c_str(),
                        [&] {
                            std::fclose(std::fopen(asked.c_str(), "w"));
                            return true;
                        },
                        stopped),
                  kStopError)
            << line;
        EXPECT_TRUE(stopped) << line;
        EXPECT_EQ(s.Global("after"), "nil") << line;
    }
}

// What the stoppable forms answer, not stopped, is what Lua's own answer: the same chunk in a
// state with Lua's functions and in one with the stoppable forms.
TEST(LuaStop, TheStoppableFormsAnswerAsLuasOwn)
{
    const char* const chunks[] = {
        "return xpcall(error, function(e) return 'h:' .. e end, 'x')",
        "return xpcall(function(a, b) return a + b, 'r' end, print, 2, 3)",
        "return xpcall(function() error({}) end, function(e) return type(e) end)",
        "return pcall(xpcall, print)",
        "return xpcall(function() error('boom') end, function(e) return debug.traceback(e, 2) end)",
        "return xpcall(function() local x = nil; return x.y end, debug.traceback)",
        // A handler that fails itself, and a yield through xpcall inside a coroutine.
        "return xpcall(error, function(e) error('again') end, 'x')",
        "local co = coroutine.wrap(function() return xpcall(function() return coroutine.yield(1) + 1 end, print) end) "
        "return co(), co(41)",
        // setmetatable and debug.setmetatable, their errors and their finalizers.
        "local t = setmetatable({}, {__metatable = 'no'}) return pcall(setmetatable, t, {})",
        "return pcall(setmetatable, {}, 5)",
        "return pcall(setmetatable, 5, {})",
        "local t = {} return setmetatable(t, nil) == t, debug.setmetatable(t, {}) == t, debug.setmetatable(5, nil)",
        "local n = 0 local mt = {__gc = function(o) n = n + o[1] end} "
        "setmetatable({1}, mt) setmetatable({2}, mt) collectgarbage() return n",
        "local ok, e = pcall(function() setmetatable({}, {__gc = function() error('in gc') end}) collectgarbage() end) "
        "return ok, e",
        "local ok, e = pcall(function() setmetatable({}, {__gc = function() coroutine.yield() end}) collectgarbage() end) "
        "return ok, e",
        "return pcall(coroutine.wrap(function() "
        "setmetatable({}, {__gc = function() coroutine.yield() end}) collectgarbage() end))",
        "local seen = {} setmetatable({}, {__gc = true}) collectgarbage() return #seen",
        // os.execute's results.
        "return os.execute()",
        "return os.execute('true')",
        "return os.execute('exit 3')",
        "return os.execute('kill -9 $$')",
        "return pcall(os.execute, {})",
    };
    for (const char* chunk : chunks) {
        StopLuaState own(false), stoppable;
        bool stopped = false;
        const std::string expected = own.Run(chunk, [] { return false; }, stopped);
        EXPECT_EQ(stoppable.Run(chunk, [] { return false; }, stopped), expected) << chunk;
        EXPECT_FALSE(stopped);
    }
}

TEST(LuaStop, ErrorsAndResultsOfCallsNotStoppedAreTheScriptsOwn)
{
    StopLuaState s;
    bool stopped = true;
    EXPECT_EQ(s.Run("return 6 * 7", [] { return true; }, stopped), "ok 42");
    EXPECT_FALSE(stopped) << "a call too short to be asked is not stopped";
    EXPECT_EQ(s.Run("error('own')", [] { return true; }, stopped), "error [string \"error('own')\"]:1: own");
    EXPECT_FALSE(stopped);
}

// Finalizers that fall due outside a line, or after the stop, wait for a later collection under
// a watch, and those left when the state is closed run under the watch of the close: one that never ends is stopped
// there too.
TEST(LuaStop, FinalizersOutsideALineAreStoppedToo)
{
    StopLuaState s;
    bool stopped = false;
    ASSERT_EQ(s.Run("setmetatable({}, {__gc = function() ran = (ran or 0) + 1 end}) "
                    "setmetatable({}, {__gc = function() while true do end end})",
                    [] { return false; }, stopped),
              "ok");
    lua_gc(s.L, LUA_GCCOLLECT, 0);  // no watch: nothing of the script runs
    EXPECT_EQ(s.Global("ran"), "nil");
    int asked = 0;
    EXPECT_EQ(s.Run("collectgarbage() after = 1", [&] { return ++asked >= 2; }, stopped), kStopError);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(s.Global("after"), "nil");
    // A finalizer that fell due after the stop runs at a later collection, once.
    EXPECT_EQ(s.Run("collectgarbage() collectgarbage() return ran", [] { return false; }, stopped), "ok 1");

    ASSERT_EQ(s.Run("keep = setmetatable({}, {__gc = function() while true do end end})", [] { return false; }, stopped),
              "ok");
    asked = 0;
    {
        LuaStop_cls watch(s.L, [&] { return ++asked >= 2; });
        watch.Close([&] { lua_close(s.L); });
    }
    EXPECT_EQ(asked, 2);
    s.L = luaL_newstate();
}

}  // namespace
