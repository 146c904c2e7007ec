// The console's forms of the library functions that can run long inside one C call: they answer
// as Lua's own, and the stop reaches into them (a pattern that backtracks for ever, millions of
// items sorted or joined, gigabytes of repeats, a long chunk loaded from a string or a file);
// the memory of a large string made inside Lua's own calls is mapped in with answers between.
// os.execute leaves the program as system() does while its command runs: a Ctrl+C in the
// terminal ends the command, not the program.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iterator>
#include <memory>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "CORE/clsLuaReach.h"
#include "CORE/clsLuaStop.h"
#include "support/TestUtil.h"

namespace {

// Writes its arguments as text, their types too, so that two states can be compared.
const char* const kSerialize = R"(
    function ser(...)
        local t = {}
        for i = 1, select('#', ...) do
            local v = select(i, ...)
            if type(v) == 'table' then
                local items = {}
                for k = 1, #v do items[k] = math.type(v[k]) or type(v[k]) items[k] = items[k] .. ':' .. tostring(v[k]) end
                v = '{' .. table.concat(items, ' ') .. '}'
            end
            t[#t + 1] = (math.type(v) or type(v)) .. (type(v) == 'function' and '' or ':' .. tostring(v))
        end
        return table.concat(t, ',')
    end)";

// A state as the console opens it (the standard libraries, then the stoppable forms), or with
// Lua's own functions only.
struct ReachState {
    explicit ReachState(bool console = true)
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        if (console) LuaStop_cls::OpenStoppable(L);
        lua_register(L, "go", Go);
        EXPECT_EQ(luaL_dostring(L, kSerialize), LUA_OK);
    }
    ~ReachState() { lua_close(L); }
    ReachState(const ReachState&) = delete;
    ReachState& operator=(const ReachState&) = delete;
    // Runs the chunk under a watch; its results as text, or "error " and its message. With
    // `stopAfterGo` the allocator's answers tell the stop once go() has been called, as the
    // console's tell it once Escape has been pressed.
    std::string Run(const std::string& chunk, const std::function<bool()>& askStop = [] { return false; },
                    bool stopAfterGo = false)
    {
        lua_settop(L, 0);
        if (luaL_loadbuffer(L, chunk.data(), chunk.size(), "=line") != LUA_OK) return "load failed";
        gsGo = false;
        int rc = LUA_OK;
        {
            LuaStop_cls watch(L, askStop);
            LuaReach_cls::AnswerScope answering([this, stopAfterGo] {
                mnAnswers++;
                return stopAfterGo && gsGo;
            });
            rc = watch.Call(0, 1);
        }
        std::string out = rc == LUA_OK ? "" : "error ";
        out += luaL_tolstring(L, -1, nullptr);
        lua_settop(L, 0);
        return out;
    }
    static int Go(lua_State* L)
    {
        (void)L;
        gsGo = true;
        gsbPeakReset = hvtest::ResetPeakResident();
        gsnResidentAtGo = hvtest::PeakResidentBytes();
        return 0;
    }
    // Whether the state runs the long call that follows go(): a C function other than go (an
    // ask when go() has returned, or between two instructions, is not yet in it).
    bool InLongCall()
    {
        lua_Debug ar;
        if (!gsGo || !lua_getstack(L, 0, &ar) || !lua_getinfo(L, "Sf", &ar)) return false;
        const bool inside = std::strcmp(ar.what, "C") == 0 && lua_tocfunction(L, -1) != Go;
        lua_pop(L, 1);
        return inside;
    }
    // The memory resident at the most since go(), beyond what was resident then, in MB; -1
    // when it cannot be told.
    static long long GrowthSinceGoMB()
    {
        return gsbPeakReset ? (hvtest::PeakResidentBytes() - gsnResidentAtGo) >> 20 : -1;
    }
    lua_State* L;
    long long mnAnswers = 0;  // how often the allocator answered
    static std::atomic<bool> gsGo;  // the chunk has called go(): its long call comes next
    static bool gsbPeakReset;
    static long long gsnResidentAtGo;
};
std::atomic<bool> ReachState::gsGo{false};
bool ReachState::gsbPeakReset = false;
long long ReachState::gsnResidentAtGo = 0;

using hvtest::ChildProcess;

const std::string kStoppedLine = std::string("error ") + LuaStop_cls::msStopMessage;

// Every result and message of the forms is Lua's own: the same lines in the console's state and
// in a plain one (a pcall's results, written out).
TEST(LuaReach, TheFormsAnswerAsLuasOwn)
{
    const char* const lines[] = {
        // string.rep
        "string.rep('ab', 3, ',')", "string.rep('ab', 1, ',')", "string.rep('x', 0)", "string.rep('x', -5, 'y')",
        "string.rep('', 7)", "string.rep('', 3, '-')", "string.rep(12, 2)", "('xy'):rep(4)",
        "string.rep('x', 2^31)", "string.rep('x', 2^40, 'y')", "string.rep('x', math.maxinteger)",
        "string.rep('x')", "string.rep({}, 2)", "string.rep('x', 1.5)", "string.rep('x', 3, {})",
        "string.rep(('abc'):rep(1000), 300, '|'):sub(-10)", "#string.rep('ab', 100000, ',')",
        // table.concat
        "table.concat({1, 2, 'x', 3.5})", "table.concat({'a', 'b', 'c'}, ', ')", "table.concat({'a', 'b', 'c'}, '-', 2)",
        "table.concat({'a', 'b', 'c'}, '-', 2, 3)", "table.concat({'a', 'b', 'c'}, '-', 3, 2)",
        "table.concat({}, 'x')", "table.concat({'a', {}, 'c'})", "table.concat({'a', 'b'}, '', 1, 3)",
        "table.concat(5)", "table.concat({'a'}, {})", "table.concat({'a'}, '', 'x')",
        "table.concat(setmetatable({}, {__index = function(t, i) return 'p' .. i end, __len = function() return 3 end}), ':')",
        "table.concat(setmetatable({}, {__index = {}}))",
        "#table.concat((function() local t = {} for i = 1, 100000 do t[i] = i end return t end)(), ',')",
        // table.sort: numbers in the default order, mixed integers and floats, the rest through
        // Lua's own sort
        "(function() local t = {5, 3, 9, 1, 1, -2} table.sort(t) return t end)()",
        "(function() local t = {2.5, 1, 2, -0.5, 1e300, -1/0, 1/0, 3} table.sort(t) return t end)()",
        "(function() local t = {2^53 + 1, 2.0^53, 2^53 - 1, math.mininteger, -2.0^63, math.maxinteger, 2.0^63} "
        "table.sort(t) return t end)()",
        "(function() local t = {} for i = 1, 1000 do t[i] = (i * 7919) % 1009 end table.sort(t) return t[1], t[500], "
        "t[1000] end)()",
        "(function() local t = {'b', 'a', 'c', 'ab'} table.sort(t) return t end)()",
        "(function() local t = {3, 1, 2} table.sort(t, function(a, b) return a > b end) return t end)()",
        "(function() local t = {1, 'a'} table.sort(t) return t end)()",
        "(function() local t = {1, 2, nil, 4} t[4] = 4 table.sort(t) return t end)()",
        "(function() local t = {1, 2, 0/0, 4} table.sort(t) return #t end)()",
        "(function() local t = {{}, {}} table.sort(t) end)()",
        "(function() local t = {} for i = 1, 200 do t[i] = i % 7 end table.sort(t, function(a, b) return true end) end)()",
        "(function() local t = setmetatable({}, {__lt = function() return true end}) table.sort({t, t, t}) end)()",
        "table.sort({3, 2, 1}, 5)", "table.sort(nil)", "table.sort({})", "table.sort({1})",
        "(function() local p = setmetatable({}, {__index = {3, 1, 2}, __newindex = function() end, __len = function() "
        "return 3 end}) table.sort(p) end)()",
        "table.sort(setmetatable({}, {__index = {}}))",
        // load
        "load('return 1 + 1')()", "load('x =', 'name')", "load('x =')", "load(5)", "load('return ...', 'c', 't')(7, 8)",
        "load('return 1', nil, 'b')", "load(string.dump(function() return 3 end), 'd', 'b')()",
        "load(string.dump(function() return 3 end), 'd', 't')", "load('return x', 'e', 't', {x = 9})()",
        "load('return 2', 'e', 't', nil)()", "load({})", "load('return 1', 'n', 'q')",
        "(function() local parts = {'return ', '4', '', '2'} local i = 0 "
        "return load(function() i = i + 1 return parts[i] end)() end)()",
        "(function() local i = 0 return load(function() i = i + 1 if i == 1 then return 'return 7' end end)() end)()",
        "load(function() return {} end)", "load(function() error('in reader') end)",
        "load(function() return nil end, '=(mine)')",
        "(function() local s = 'return ' .. string.rep('1 + ', 100000) .. '1' return load(s)() end)()",
        "(function() local s = 'return \"' .. string.rep('x', 200000) .. '\"' return #load(s)() end)()",
        "(function() local s = 'local a = 1\\n' .. string.rep('a = a + 1\\n', 50000) .. 'return a + ' return load(s) end)()",
        // loadfile and dofile, on files the line writes: a first line of '#', byte-order marks,
        // binary chunks, long chunks, files that cannot be opened or read
        "(function() local n = 0 for _, text in ipairs({'#!/usr/bin/lua\\nreturn 1, debug.getinfo(1, \\'l\\').currentline', "
        "'\\239\\187\\191return 2', '\\239\\187\\191#c\\nreturn 3, debug.getinfo(1, \\'l\\').currentline', "
        "'\\239\\187return 4', string.dump(function() return 5 end), '#x\\n' .. string.dump(function() return 6 end), '', "
        "'#only', '#\\n\\239\\187\\191return 7', 'return ...', 'x = = 1', 'return ' .. string.rep('2 + ', 100000) .. '1', "
        "'return \\'' .. string.rep('y', 300000) .. '\\''}) do n = n + 1 local f = io.open(dir .. n, 'wb') f:write(text) f:close() end "
        "local r = {} for i = 1, n do local f, e = loadfile(dir .. i) r[#r + 1] = f and ser(pcall(f, 'a')) or e end "
        "return table.concat(r, ' | ') end)()",
        "(function() local f = io.open(dir .. 'b', 'wb') f:write(string.dump(function() return 5 end)) f:close() "
        "return loadfile(dir .. 'b', 't') end)()",
        "(function() local f = io.open(dir .. 't', 'w') f:write('return x') f:close() return loadfile(dir .. 't', 'b') end)()",
        "(function() local f = io.open(dir .. 'e', 'w') f:write('return x') f:close() return loadfile(dir .. 'e', 'bt', {x = 8})() end)()",
        "(function() local f = io.open(dir .. 'd', 'w') f:write('return 1, 2, ...') f:close() return dofile(dir .. 'd') end)()",
        "(function() local f = io.open(dir .. 'r', 'w') f:write('error(\\'own\\')') f:close() return dofile(dir .. 'r') end)()",
        "(function() local f = io.open(dir .. 's', 'w') f:write('x = = 1') f:close() return dofile(dir .. 's') end)()",
        "loadfile(dir .. 'none')", "dofile(dir .. 'none')", "loadfile(dir)", "dofile(dir)", "loadfile({})", "dofile({})",
        "loadfile(dir .. 'none', {})",
        // a large string made inside one of Lua's own calls: its memory mapped in by the allocator
        "(function() local s = ('xy'):rep(5e6) .. 'z' local u = s:upper() return #u, u:sub(-3), s:reverse():sub(1, 3) end)()",
        "(function() local t = {} for i = 1, 1e6 do t[i] = i end return #t, t[1e6], select('#', table.unpack(t, 1, 1e5)) end)()",
    };
    hvtest::TempDir dir;
    const std::string setDir = "dir = '" + dir.Path() + "/'";
    for (const char* line : lines) {
        ReachState console, plain(false);
        const std::string chunk = std::string("return ser(pcall(function() return ") + line + " end))";
        plain.Run(setDir);
        const std::string expected = plain.Run(chunk);
        console.Run(setDir);
        EXPECT_EQ(console.Run(chunk), expected) << line;
    }
    // Where Lua's own runs for ever: repeats of nothing.
    ChildProcess child([] { return ReachState().Run("return ser(string.rep('', 1e18), string.rep('', 2^62, ''))"); });
    EXPECT_EQ(child.Report(hvtest::kHangGuardMs), "string:,string:");
}

// A long call in the library is stopped from inside: asked about the stop as it goes, it ends
// with the stop, and the state serves the next line. Each line's work is made first; go() then
// says that the long call comes, and the stop is answered from then on. The patterns backtrack
// for ever; the other calls take seconds and would make hundreds of megabytes without the stop:
// stopped from inside, they make only a little of it (a stop after the call would come too late
// to save the memory).
// ThreadSanitizer maps shadow memory beside every page the program touches, so that what is
// resident there tells nothing of what a call made.
#if defined(__SANITIZE_THREAD__)
constexpr bool kResidentTells = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kResidentTells = false;
#else
constexpr bool kResidentTells = true;
#endif
#else
constexpr bool kResidentTells = true;
#endif

TEST(LuaReach, ALongCallInTheLibraryIsStoppedFromInside)
{
    const struct {
        const char* line;
        long long mostMB;  // the memory it may make before the stop (0: not looked at)
    } lines[] = {
        {"local s = string.rep('a', 1500) go() r = s:find('.-.-.-b')", 0},
        {"local s = string.rep('a', 1500) go() r = string.match(s, '.-.-.-b', 2)", 0},
        {"local s = string.rep('a', 1500) go() for m in s:gmatch('.-.-.-b') do r = m end", 0},
        {"local s = string.rep('a', 1500) go() r = s:gsub('.-.-.-b', 'x')", 0},
        {"local s = string.rep('a', 1500) go() r = s:gsub('(.-)(.-)(.-)b', function() end)", 0},
        {"local s = string.rep('(', 1e6) go() r = s:find('%b()')", 0},
        // 2 GB of repeats, 400 MB joined, an 80 MB chunk (320 MB of code)
        {"go() r = string.rep('ab', 2^30 - 1)", 500},
        {"local t, x = {}, string.rep('x', 98) for i = 1, 4e6 do t[i] = x end go() r = table.concat(t, ', ')", 100},
        {"local s = 'return {' .. string.rep('1,', 4e7) .. '}' go() r = load(s)", 100},
        {"local f = io.open(file, 'w') f:write('return {', string.rep('1,', 4e7), '}') f:close() go() r = loadfile(file)", 100},
        {"local f = io.open(file, 'w') f:write('return {', string.rep('1,', 4e7), '}') f:close() go() r = dofile(file)", 100},
    };
    // Each in a process of its own, all at once: one that is not stopped is ended after a hang's
    // time.
    hvtest::TempDir dir;
    std::vector<std::unique_ptr<ChildProcess>> children;
    for (const auto& c : lines) {
        const std::string file = dir.File(std::to_string(children.size()));
        children.push_back(std::make_unique<ChildProcess>([&c, file] {
            ReachState s;
            s.Run("file = '" + file + "'");
            int asked = 0;
            std::string report = s.Run(c.line, [&] { return s.InLongCall() && ++asked >= 1; }, true);
            const long long grew = ReachState::GrowthSinceGoMB();
            report += ", asked " + std::to_string(asked) + ", r " + s.Run("return r");
            if (c.mostMB > 0 && kResidentTells) report += grew >= 0 && grew < c.mostMB ? ", little made" : ", made " + std::to_string(grew) + " MB";
            return report + ", then " + s.Run("return ('a'):rep(3):find('a+')");
        }));
    }
    children.push_back(std::make_unique<ChildProcess>([] {
        // A sort stopped part way leaves the table as it was.
        ReachState s;
        std::string report = s.Run("t = {} for i = 1, 4e6 do t[i] = 4e6 - i end go() table.sort(t)",
                                   [&] { return s.InLongCall(); }, true);
        return report + ", " + s.Run("for i = 1, #t do if t[i] ~= 4e6 - i then return i end end return #t");
    }));
    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < children.size(); i++) {
        const int spentMs =
            (int)std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        const std::string report = children[i]->Report(std::max(hvtest::kHangGuardMs - spentMs, 0));
        if (i < std::size(lines))
            EXPECT_EQ(report, kStoppedLine + ", asked 1, r nil" + (lines[i].mostMB > 0 && kResidentTells ? ", little made" : "") + ", then 1")
                << lines[i].line;
        else
            EXPECT_EQ(report, kStoppedLine + ", 4000000");
    }
}

// Lua's own C calls that make a large string (upper of 32 MB, and its concatenation) map its
// memory in through the console's allocator, which answers as it goes; what they make is whole.
TEST(LuaReach, ALargeStringIsMappedInWithAnswersBetween)
{
    ReachState s;
    EXPECT_EQ(s.Run("local x = ('x'):rep(2^25) local u = x:upper() .. 'y' return u == ('X'):rep(2^25) .. 'y'"), "true");
    EXPECT_GT(s.mnAnswers, 100);
}

// How the program takes SIGINT and SIGQUIT now.
std::string SignalActions()
{
    std::string out;
    for (int sig : {SIGINT, SIGQUIT}) {
        struct sigaction now = {};
        sigaction(sig, nullptr, &now);
        out += now.sa_handler == SIG_IGN ? "ignored " : now.sa_handler == SIG_DFL ? "default " : "handled ";
    }
    return out;
}

bool Exists(const std::string& path)
{
    return ::access(path.c_str(), F_OK) == 0;
}

void Touch(const std::string& path)
{
    std::fclose(std::fopen(path.c_str(), "w"));
}

// Ctrl+C (SIGINT to the group) while os.execute runs: the command ends with the signal, and
// os.execute answers as Lua's does ("nil signal 2"); the program keeps running, the two signals
// ignored while it waits and as before once it has. Also while a second command runs from the
// first one's wait (nested) and from another thread (overlapping): the program's actions come
// back only when the last has ended, and SIGQUIT is taken as SIGINT is.
TEST(LuaReach, CtrlCInTheTerminalDuringOsExecuteEndsTheCommandNotTheProgram)
{
    hvtest::TempDir dir;
    const std::string running = dir.File("running"), nested = dir.File("nested"), second = dir.File("second"),
                      overlapped = dir.File("overlapped");
    ChildProcess child([&] {
        std::string out = "before: " + SignalActions() + "\n";
        ReachState first, inner;
        // Nested: from the first command's wait, another runs and ends; the signals stay ignored.
        bool innerRan = false;
        const std::string line = "return ser(os.execute('touch " + running + "; sleep 60'))";
        out += "nested: " + first.Run(line, [&] {
            if (!innerRan && Exists(running)) {
                innerRan = true;
                out += "inner: " + inner.Run("return ser(os.execute('exit 3'))") + " then " + SignalActions() + "\n";
                Touch(nested);
            }
            return false;
        }) + "\n";
        out += "after: " + SignalActions() + "\n";
        // Overlapping: a command on another thread ends while this one still runs.
        std::string other;
        std::thread thread([&] {
            ReachState state;
            while (!Exists(second)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            other = state.Run("return ser(os.execute('exit 4'))") + " then " + SignalActions();
            Touch(overlapped);
        });
        out += "overlapped: " + first.Run("return ser(os.execute('touch " + second + "; sleep 60'))") + "\n";
        thread.join();
        out += "other: " + other + "\n";
        out += "after: " + SignalActions() + "\n";
        return out;
    });
    ASSERT_TRUE(child.IsRunning());
    // Each wait ends too when the child has.
    hvtest::WaitUntil([&] { return Exists(nested) || child.HasEnded(); });
    child.Signal(SIGINT);
    hvtest::WaitUntil([&] { return Exists(overlapped) || child.HasEnded(); });
    child.Signal(SIGQUIT);
    EXPECT_EQ(child.Report(hvtest::kHangGuardMs),
              "before: default default \n"
              "inner: nil:nil,string:exit,integer:3 then ignored ignored \n"
              "nested: nil:nil,string:signal,integer:2\n"
              "after: default default \n"
              "overlapped: nil:nil,string:signal,integer:3\n"
              "other: nil:nil,string:exit,integer:4 then ignored ignored \n"
              "after: default default \n");
}

// A program started with SIGINT ignored passes that on to its commands, as system() does.
TEST(LuaReach, ACommandKeepsASignalTheProgramWasStartedWithIgnored)
{
    hvtest::TempDir dir;
    const std::string running = dir.File("running"), go = dir.File("go");
    ChildProcess child([&] {
        signal(SIGINT, SIG_IGN);
        ReachState state;
        std::string out = state.Run("return ser(os.execute('touch " + running + "; while [ ! -e " + go +
                                    " ]; do sleep 0.01; done; exit 5'))");
        return out + " " + SignalActions();
    });
    ASSERT_TRUE(child.IsRunning());
    hvtest::WaitUntil([&] { return Exists(running) || child.HasEnded(); });
    child.Signal(SIGINT);
    Touch(go);
    EXPECT_EQ(child.Report(hvtest::kHangGuardMs), "nil:nil,string:exit,integer:5 ignored default ");
}

}  // namespace
