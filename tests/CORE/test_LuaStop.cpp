// Calls the user runs by hand, stopped from outside while they run: loops that never end end
// when the caller says so, wherever they run (a message handler, a finalizer, a coroutine) and
// whatever the script does to catch the stop, from the timer's ticks and from the count hook
// that stands in where no timer can be had; a long C function is followed by the stop at once;
// calls that are not stopped (before and after one that was) run as usual, and the library
// functions made stoppable answer as Lua's own. Every case that waits for a stop runs in a child
// process within a hang's time, so that a stop that never comes fails the case.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <time.h>
#include <unistd.h>

#include <chrono>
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
    // Runs the chunk, under a watch when the state is stoppable; `stopNow` answers the caller's
    // side. The error text, or "ok" and the results as text.
    std::string Run(const char* chunk, const std::function<bool()>& stopNow, bool& stopped, bool watched = true)
    {
        if (luaL_loadstring(L, chunk) != LUA_OK) return "load failed";
        int rc = LUA_OK;
        stopped = false;
        if (watched) {
            // The watch ends with the call, before the results are read.
            LuaStop_cls watch(L, stopNow);
            rc = watch.Call(0, LUA_MULTRET);
            stopped = watch.IsStopped();
        } else {
            rc = lua_pcall(L, 0, LUA_MULTRET, 0);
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

// Runs checks in child processes, one after the other, all within one hang's time: a child
// whose stop never comes is killed and its report says so, and the checks after it do not run.
class HangGuard {
public:
    std::string Run(const std::function<std::string()>& checks)
    {
        const long long left =
            std::chrono::duration_cast<std::chrono::milliseconds>(mUntil - std::chrono::steady_clock::now()).count();
        if (left <= 0) return "[not run: an earlier case used up the hang's time]";
        return hvtest::ChildReport(checks, (int)left);
    }

private:
    const std::chrono::steady_clock::time_point mUntil =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(hvtest::kHangGuardMs);
};

TEST(LuaStop, ALoopThatNeverEndsEndsWhenAskedWhereverItRunsAndWhateverCatchesTheStop)
{
    const char* const loops[] = {
        "while true do end",
        "while true do pcall(function() while true do end end) end",
        "while true do xpcall(function() while true do end end, function(m) return m end) end",
        "local co = coroutine.create(function() while true do end end) while true do coroutine.resume(co) end",
        "local n = 0 while true do n = n + #tostring(n) end",
        // Lua code that C calls: a comparator, a metamethod, a coroutine in a generator.
        "local t = {} for i = 1, 100 do t[i] = i end table.sort(t, function(a, b) while true do end end)",
        "local t = setmetatable({}, {__index = function() while true do end end}) return t.x",
        "tostring(setmetatable({}, {__tostring = function() while true do end end}))",
        "for x in coroutine.wrap(function() while true do coroutine.yield(1) end end) do end",
        // A message handler that never ends, for the stop and for an error of the script's own;
        // under a deep recursion, in a coroutine, and after a yield in its xpcall.
        "xpcall(function() while true do end end, function(e) while true do end end) after = 1",
        "while true do xpcall(error, function(e) while true do end end) end",
        "xpcall(function() local function f(n) if n == 0 then while true do end end return f(n - 1) + 1 end "
        "return f(100000) end, function(e) while true do end end) after = 1",
        "local co = coroutine.wrap(function() xpcall(function() coroutine.yield() while true do end end, "
        "function(e) while true do end end) end) co() co() after = 1",
        "local co = coroutine.wrap(function() xpcall(function() coroutine.yield() error('own') end, "
        "function(e) while true do end end) end) co() co() after = 1",
        // A finalizer that never ends, run by a full collection and by the collector's steps, and
        // one that gets a yield wrong first.
        "setmetatable({}, {__gc = function() while true do end end}) collectgarbage() after = 1",
        "local mt = {__gc = function() while true do end end} "
        "for i = 1, 1e9 do setmetatable({}, mt) local s = {i, i} end after = 1",
        "debug.setmetatable(setmetatable({}, {}), {__gc = function() while true do end end}) collectgarbage() after = 1",
        "setmetatable({}, {__gc = function() pcall(coroutine.yield) while true do end end}) collectgarbage() after = 1",
    };
    HangGuard guard;
    for (const bool ticks : {true, false}) {
        for (const char* loop : loops) {
            const std::string report = guard.Run([&]() -> std::string {
                LuaStop_cls::msbTimerOff = !ticks;
                StopLuaState s;
                int asked = 0;
                bool stopped = false;
                std::string out = s.Run(loop, [&] { return ++asked >= 3; }, stopped);
                out += stopped ? ", stopped" : ", not stopped";
                // Asked again after the stop?
                out += ", asked " + std::to_string(asked);
                // The line went on after the stop?
                out += ", after = " + s.Global("after");
                // The state runs the next call as usual, and its own hook is back.
                out += ", then " +
                       s.Run("local t = {} for i = 1, 100000 do t[i] = i end return #t", [] { return false; }, stopped);
                out += stopped ? " stopped" : "";
                out += lua_gethook(s.L) ? ", a hook left" : "";
                return out;
            });
            EXPECT_EQ(report, kStopError + ", stopped, asked 3, after = nil, then ok 100000")
                << loop << (ticks ? "" : " (without ticks)");
        }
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
    HangGuard guard;
    for (const bool ticks : {true, false}) {
        for (const std::string& line : lines) {
            std::remove(asked.c_str());
            const std::string report = guard.Run([&]() -> std::string {
                LuaStop_cls::msbTimerOff = !ticks;
                StopLuaState s;
                bool stopped = false;
                std::string out = s.Run(line.c_str(),
                                        [&] {
                                            std::fclose(std::fopen(asked.c_str(), "w"));
                                            return true;
                                        },
                                        stopped);
                return out + (stopped ? ", stopped" : ", not stopped") + ", after = " + s.Global("after");
            });
            EXPECT_EQ(report, kStopError + ", stopped, after = nil") << line << (ticks ? "" : " (without ticks)");
        }
    }
}

// What the stoppable forms answer, not stopped, is what Lua's own answer: the same chunk in a
// plain state and in one with the stoppable forms under a watch. A finalizer sees the thread the
// collector ran on (where a yield fails and goes on), and a message handler is no tail call.
TEST(LuaStop, TheStoppableFormsAnswerAsLuasOwn)
{
    const char* const chunks[] = {
        "return xpcall(error, function(e) return 'h:' .. e end, 'x')",
        "return xpcall(function(a, b) return a + b, 'r' end, print, 2, 3)",
        "return xpcall(function() error({}) end, function(e) return type(e) end)",
        "return pcall(xpcall, print)",
        "return pcall(xpcall)",
        "return xpcall(function() error('boom') end, function(e) return debug.traceback(e, 2) end)",
        "return xpcall(function() local x = nil; return x.y end, debug.traceback)",
        // The handler's own frame and the traceback taken in it.
        "return xpcall(error, function(e) local i = debug.getinfo(1, 'tSl') return i.istailcall, i.currentline end)",
        "return xpcall(function() error('boom') end, function(e) return debug.traceback(e) end)",
        "return xpcall(function() error('boom') end, function(e) return debug.traceback(e, 1) end)",
        // A handler that fails itself, and a yield through xpcall inside a coroutine.
        "return xpcall(error, function(e) error('again') end, 'x')",
        "local co = coroutine.wrap(function() return xpcall(function() return coroutine.yield(1) + 1 end, print) end) "
        "return co(), co(41)",
        "local co = coroutine.wrap(function() return xpcall(function() coroutine.yield(1) error('late') end, "
        "function(e) return 'h:' .. e end) end) return co(), co()",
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
        // A finalizer runs in the thread the collector ran on: a yield fails and the finalizer
        // goes on; it cannot yield, and the running thread is the collector's.
        "local r = {} setmetatable({}, {__gc = function() r = table.pack(pcall(coroutine.yield)) r.after = true end}) "
        "collectgarbage() return r[1], r[2], r.after",
        "local main = coroutine.running() local r = {} setmetatable({}, {__gc = function() "
        "local co, ismain = coroutine.running() r = {co == main, ismain, coroutine.isyieldable(), coroutine.status(main)} "
        "end}) collectgarbage() return table.unpack(r)",
        "return coroutine.wrap(function() local me = coroutine.running() local r = {} "
        "setmetatable({}, {__gc = function() local co, ismain = coroutine.running() "
        "r = {co == me, ismain, coroutine.isyieldable(), coroutine.status(me), pcall(coroutine.yield, 1)} end}) "
        "collectgarbage() return table.unpack(r) end)()",
        "local r setmetatable({}, {__gc = function() r = coroutine.wrap(function() "
        "return coroutine.isyieldable(), coroutine.yield(2) end)() end}) collectgarbage() return r",
        "local r = {} setmetatable({}, {__gc = function() r = {pcall(table.sort, {1, 2, 3}, function() "
        "coroutine.yield() end)} end}) collectgarbage() return table.unpack(r)",
        // The coroutine functions, their answers and their errors.
        "local co, ismain = coroutine.running() return type(co), ismain, coroutine.isyieldable(), coroutine.status(co)",
        "return coroutine.resume(coroutine.create(function(...) return select('#', ...), coroutine.isyieldable() end), "
        "1, nil, 3)",
        "local co = coroutine.create(function(a) local b = coroutine.yield(a + 1) return b * 2 end) "
        "return coroutine.status(co), coroutine.resume(co, 1), coroutine.status(co), coroutine.resume(co, 5), "
        "coroutine.status(co), coroutine.resume(co)",
        "local outer = coroutine.running() local co co = coroutine.create(function() "
        "return coroutine.status(co), coroutine.status(outer), select(2, coroutine.running()) end) "
        "return coroutine.resume(co)",
        "local co = coroutine.create(function() error('in co') end) return coroutine.resume(co), coroutine.status(co)",
        "local co = coroutine.create(function() error({}) end) local ok, e = coroutine.resume(co) return ok, type(e)",
        "return pcall(coroutine.wrap(function() error('in wrap') end))",
        "local ok, e = pcall(coroutine.wrap(function() error({}) end)) return ok, type(e)",
        "local f = coroutine.wrap(function() end) f() return pcall(f)",
        "return coroutine.resume(coroutine.running())",
        "return pcall(coroutine.resume, 5)",
        "return pcall(function() coroutine.resume({}) end)",
        "return pcall(coroutine.wrap, 5)",
        "return pcall(coroutine.create)",
        "return pcall(coroutine.status, 'x')",
        "return pcall(coroutine.yield, 1)",
        "local co = coroutine.create(function() coroutine.yield(pcall(coroutine.yield, 'in pcall')) end) "
        "return coroutine.resume(co), coroutine.resume(co, 'back'), coroutine.resume(co)",
        "local co = coroutine.create(function() local x = nil; return x.y end) coroutine.resume(co) "
        "return debug.traceback(co)",
        "return select(2, pcall(coroutine.wrap(function() error(debug.traceback('tb')) end)))",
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
        const std::string expected = own.Run(chunk, [] { return false; }, stopped, false);
        EXPECT_EQ(stoppable.Run(chunk, [] { return false; }, stopped), expected) << chunk;
        EXPECT_FALSE(stopped);
    }
}

// While nothing is due, watched code runs with no hook at all (any hook costs every
// instruction): the script sees one at most once for each time the caller was asked. Where no
// timer can be had, the count hook is there all along.
TEST(LuaStop, WhileNothingIsDueTheScriptRunsWithoutAHook)
{
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "ThreadSanitizer holds the timer's signal back: there the watch polls";
#endif
    const char* const chunk = "local n = 0 for i = 1, 100000 do if debug.gethook() then n = n + 1 end end return n";
    for (const bool ticks : {true, false}) {
        LuaStop_cls::msbTimerOff = !ticks;
        StopLuaState s;
        int asked = 0;
        bool stopped = false;
        const std::string out = s.Run(chunk, [&] { return ++asked < 0; }, stopped);
        LuaStop_cls::msbTimerOff = false;
        ASSERT_EQ(out.rfind("ok ", 0), 0u) << out;
        const long seen = std::stol(out.substr(3));
        if (ticks)
            EXPECT_LE(seen, asked);
        else
            EXPECT_EQ(seen, 100000);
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

// A generator that yields hundreds of thousands of times through the console's forms leaves
// nothing behind at each step (under ThreadSanitizer, a frame of its shadow stack).
TEST(LuaStop, ALongGeneratorRunsToItsEnd)
{
    StopLuaState s;
    bool stopped = true;
    EXPECT_EQ(s.Run("local n = 0 for x in coroutine.wrap(function() for i = 1, 300000 do coroutine.yield(1) end end) do "
                    "n = n + x end return n",
                    [] { return false; }, stopped),
              "ok 300000");
    EXPECT_FALSE(stopped);
}

// Finalizers that fall due outside a line, or after the stop, wait for a later collection under
// a watch, and those left when the state is closed run under the watch of the close: one that
// never ends is stopped there too.
TEST(LuaStop, FinalizersOutsideALineAreStoppedToo)
{
    HangGuard guard;
    const std::string report = guard.Run([]() -> std::string {
        StopLuaState s;
        bool stopped = false;
        std::string out = s.Run("setmetatable({}, {__gc = function() ran = (ran or 0) + 1 end}) "
                                "setmetatable({}, {__gc = function() while true do end end})",
                                [] { return false; }, stopped);
        lua_gc(s.L, LUA_GCCOLLECT, 0);  // no watch: nothing of the script runs
        out += ", outside: ran = " + s.Global("ran");
        int asked = 0;
        out += ", " + s.Run("collectgarbage() after = 1", [&] { return ++asked >= 2; }, stopped);
        out += ", asked " + std::to_string(asked) + ", after = " + s.Global("after");
        // A finalizer that fell due after the stop runs at a later collection, once.
        out += ", later: " + s.Run("collectgarbage() collectgarbage() return ran", [] { return false; }, stopped);
        out += ", " + s.Run("keep = setmetatable({}, {__gc = function() while true do end end})", [] { return false; },
                            stopped);
        asked = 0;
        {
            LuaStop_cls watch(s.L, [&] { return ++asked >= 2; });
            watch.Close([&] { lua_close(s.L); });
        }
        s.L = luaL_newstate();
        return out + ", at the close: asked " + std::to_string(asked);
    });
    EXPECT_EQ(report, "ok, outside: ran = nil, " + kStopError +
                          ", asked 2, after = nil, later: ok 1, ok, at the close: asked 2");
}

}  // namespace
