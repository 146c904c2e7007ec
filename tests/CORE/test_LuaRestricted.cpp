// Lua text from a project file runs in restricted states: whatever it does, each call ends in
// bounded time with the stop message, no finalizer can be installed, and the pattern functions
// that replace Lua's own give the same results and messages.
#include <gtest/gtest.h>

#include <string>

#include "CORE/clsLuaBase.h"
#include "CORE/clsLuaRestricted.h"
#include "support/LuaPatternProbe.h"
#include "support/TestUtil.h"

namespace {

// Runs a chunk; the returned string, or "ERR:" and the error text.
std::string RunChunk(LuaBase_cls& lua, const std::string& chunk)
{
    bool ok = lua.OpenLuaBase(wxString::FromUTF8(chunk.data(), chunk.size()), 0, wxArrayString(), nullptr);
    size_t len = 0;
    const char* s = lua_tolstring(lua.mpLuaState, -1, &len);
    std::string out = s ? std::string(s, len) : std::string("<") + luaL_typename(lua.mpLuaState, -1) + ">";
    lua.ClearLuaStack();
    return ok ? out : "ERR:" + out;
}

const std::string kStopped = std::string("ERR:") + LuaRestricted_cls::msStopMessage;

}  // namespace

// Scripts that ran for ever: errors caught in a loop, handlers, reader functions, long work in
// one C call (backtracking patterns, table loops), and single steps that take long. Each stops
// with the message, and the state serves the next call.
TEST(LuaRestricted, EveryHostileScriptStops)
{
    const char* scripts[] = {
        "while true do end",
        "while true do pcall(function() for j = 1, 1e7 do end end) end",
        "while true do pcall(pcall, pcall, error, 'x') end",
        "xpcall(function() while true do end end, function() while true do end end)",
        "while true do xpcall(error, function() while true do end end) end",
        "while true do load(function() while true do end end) end",
        "local function f() pcall(f) end while true do f() end",
        "string.find(string.rep('a', 100), ('.-'):rep(50) .. 'b')",
        "string.find(string.rep('a', 40), string.rep('a-', 20) .. 'b')",
        "string.match(string.rep('a', 40), string.rep('a*', 20) .. 'b')",
        "for _ in string.rep('a', 40):gmatch(string.rep('a?', 30) .. 'b') do end",
        "string.gsub(string.rep('a', 40), string.rep('a-', 20) .. 'b', '')",
        "local s = string.rep('x', 1 << 20) while true do s:find('y', 1, true) end",
        "table.move({}, 1, 2^53, 2, setmetatable({}, {__newindex = type}))",
        "table.move({}, 1, 2^53, 2)",
        "table.insert(setmetatable({}, {__len = function() return math.maxinteger - 1 end}), 1, 0)",
        "table.remove(setmetatable({}, {__len = function() return math.maxinteger - 1 end}), 1)",
        "local t = {} for i = 1, 1e6 do t[i] = -i end while true do table.sort(t) end",
    };
    // The test programs run without the wall-clock deadline: the step budget alone stops these.
    for (const char* script : scripts) {
        LuaBase_cls lua;
        EXPECT_EQ(RunChunk(lua, script), kStopped) << script;
        EXPECT_EQ(RunChunk(lua, "return tostring(1 + 1)"), "2") << script;
        EXPECT_EQ(lua_gettop(lua.mpLuaState), 0);
    }
    // One comparison of two long strings is a single instruction: only the clock stops this
    // loop, whichever deadline is set and however fast the machine.
    for (int ms : {LuaRestricted_cls::msTimeBudgetMs, 20}) {
        hvtest::ScopedLuaDeadline deadline(ms);
        LuaBase_cls lua;
        EXPECT_EQ(RunChunk(lua, "local s = string.rep('x', 1 << 20) local t = s:sub(2) .. 'x' "
                                "while true do local _ = s == t end"),
                  kStopped)
            << ms;
        EXPECT_EQ(RunChunk(lua, "return tostring(1 + 1)"), "2");
    }
}

// The step budget can be lowered for every call that starts later, and set back.
TEST(LuaRestricted, LoweredStepBudgetStopsEarlier)
{
    const std::string loop = "local n = 0 for i = 1, 100000 do n = n + 1 end return tostring(n)";
    LuaBase_cls lua;
    EXPECT_EQ(RunChunk(lua, loop), "100000");
    LuaRestricted_cls::SetStepBudget(10000);
    EXPECT_EQ(RunChunk(lua, loop), kStopped);
    LuaRestricted_cls::SetStepBudget(0);
    EXPECT_EQ(LuaRestricted_cls::GetStepBudget(), LuaRestricted_cls::msStepBudget);
    EXPECT_EQ(RunChunk(lua, loop), "100000");
}

// Work that one instruction or one library call does in a single step grows with its strings
// or its format: both have a bound, so that no step runs far past the deadline. Strings up to
// the bound are made as before, and a string past the memory cap is refused.
TEST(LuaRestricted, StringsAndFormatsAreBounded)
{
    const std::string cap = std::to_string(LuaRestricted_cls::msStringCap);
    struct Case {
        std::string chunk;
        std::string result;  // in the returned text
    };
    const Case cases[] = {
        {"return #string.rep('x', " + cap + "):upper()", cap},
        {"return #(string.rep('x', " + cap + " - 1) .. 'y')", cap},
        {"return select(2, pcall(string.rep, 'x', " + cap + " + 1))", "resulting string too large"},
        {"return select(2, pcall(string.rep, 'ab', " + cap + " // 2 + 1))", "resulting string too large"},
        {"return select(2, pcall(function() return string.rep('x', " + cap + ") .. 'y' end))", "not enough memory"},
        {"return select(2, pcall(table.concat, {string.rep('x', " + cap + "), 'y'}))", "not enough memory"},
        {"return select(2, pcall(string.unpack, string.rep('<', 200000), ''))", "format too long"},
        {"return select(2, pcall(string.pack, string.rep('x', 5000)))", "format too long"},
        {"return select(2, pcall(string.packsize, string.rep('i', 5000)))", "format too long"},
        {"return string.unpack('<i4', string.pack('<i4', 77)) .. string.packsize('i4')", "774"},
    };
    // States whose objects lie in the parameter arena keep the same bounds.
    for (bool arena : {false, true}) {
        for (const Case& c : cases) {
            LuaBase_cls lua(LuaBase_cls::LIBS_RESTRICTED, arena);
            const std::string out = RunChunk(lua, c.chunk);
            EXPECT_NE(out.find(c.result), std::string::npos) << c.chunk << " gave " << out.substr(0, 200) << arena;
            EXPECT_EQ(out.rfind("ERR:", 0), std::string::npos) << c.chunk << arena;
        }
    }
}

// The stop also reaches through host functions that call back into the state, and the calls
// of CallNumberFunction report it like any other error.
TEST(LuaRestricted, StopIsReportedThroughNumberCalls)
{
    LuaBase_cls lua;
    ASSERT_TRUE(lua.OpenLuaBase("function script(i) while true do pcall(error) end end", 0, wxArrayString(), nullptr));
    lua_State* L = lua.mpLuaState;
    lua_settop(L, 0);
    double r = -1;
    lua_pushnumber(L, 1);
    testing::internal::CaptureStderr();  // no main frame: the report goes to stderr
    EXPECT_EQ(LuaBase_cls::CallNumberFunction(L, "script", 1, "T", r), LuaBase_cls::CALL_ERROR);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("script stopped: it ran too long::T"), std::string::npos);
    EXPECT_EQ(lua_gettop(L), 0);
}

// A finalizer would run at some later allocation outside any protected call, where its error
// aborts the program, or inside lua_close without a budget or a cap. None can be installed.
TEST(LuaRestricted, NoFinalizersAndNoCollectorControl)
{
    LuaBase_cls lua;
    EXPECT_NE(RunChunk(lua, "setmetatable({}, {__gc = function() while true do end end}) collectgarbage()")
                  .find("finalizers (__gc) are not available"),
              std::string::npos);
    // A field added after setmetatable arms nothing (Lua looks for __gc only at that moment).
    EXPECT_EQ(RunChunk(lua, "local mt = {} keep = setmetatable({}, mt) mt.__gc = function() ran = true end "
                       "rawset(mt, '__gc', mt.__gc) keep = nil for i = 1, 3e5 do local _ = {} end "
                       "return tostring(ran)"),
              "nil");
    EXPECT_EQ(RunChunk(lua, "return tostring(setmetatable({}, {__index = {a = 1}}).a)"), "1");

    struct Case {
        const char* call;
        const char* result;
    };
    const Case cases[] = {
        {"type(collectgarbage('count'))", "number"},
        {"collectgarbage('isrunning')", "true"},
        {"collectgarbage()", "0"},
        {"collectgarbage('step', 100)", "false"},
        {"select(2, pcall(collectgarbage, 'stop'))", "collectgarbage('stop') is not available here"},
        {"select(2, pcall(collectgarbage, 'setpause', 1))", "collectgarbage('setpause') is not available here"},
        {"select(2, pcall(collectgarbage, 'setstepmul', 1))", "collectgarbage('setstepmul') is not available here"},
        {"select(2, pcall(collectgarbage, 'restart'))", "collectgarbage('restart') is not available here"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunChunk(lua, std::string("return tostring(") + c.call + ")"), c.result) << c.call;

    // The expression that aborted the program when evaluated twice: refused each time. The
    // table only has to be large enough that its growth runs the collector.
    LuaBase_cls group;
    ASSERT_TRUE(group.OpenLuaBase(
        "function script(nt) armed=false local mt={__gc=function() if armed then error('x') end end} "
        "local t={} for i=1,2^16 do t[i]=true end for i=1,100000 do setmetatable({},mt) end "
        "armed=true t[2^16+1]=true return x,y,z end",
        0, wxArrayString(), nullptr));
    lua_State* L = group.mpLuaState;
    for (int i = 0; i < 2; i++) {
        lua_settop(L, 0);
        lua_getglobal(L, "script");
        lua_pushnumber(L, 0.5);
        ASSERT_NE(LuaBase_cls::ProtectedCall(L, 1, 3), LUA_OK);
        const std::string message = lua_tostring(L, -1);
        EXPECT_NE(message.find("finalizers"), std::string::npos) << message;
        for (int k = 0; k < 10000; k++) {  // host pushes run collection steps
            lua_pushstring(L, std::string(1000, 'h').c_str());
            lua_pop(L, 1);
        }
    }
}

// pcall and xpcall keep their results and messages for ordinary errors.
TEST(LuaRestricted, ProtectedCallsStillCatchOrdinaryErrors)
{
    struct Case {
        const char* chunk;
        const char* result;
    };
    const Case cases[] = {
        {"return table.concat({tostring(pcall(error, 'e', 0))}, ' ')", "false"},
        {"return select(2, pcall(error, 'e', 0))", "e"},
        {"return select('#', pcall(function() return 1, 2, 3 end))", "4"},
        {"return select(2, pcall(function(a, b) return a + b end, 2, 3))", "5"},
        {"return select(2, pcall(pcall))", "bad argument #1 to 'pcall' (value expected)"},
        {"return select(2, pcall(nil))", "attempt to call a nil value"},
        {"return select(2, xpcall(error, function(m) return 'handled ' .. m end, 'boom', 0))", "handled boom"},
        {"return select(2, xpcall(function(a) return a * 2 end, print, 21))", "42"},
        {"return select(2, xpcall(error, function() error('again', 0) end, 'x'))", "again"},
        {"return select(2, pcall(xpcall, error))", "bad argument #2 to 'xpcall' (function expected, got no value)"},
        {"return select(2, load('return 1 +'))", "[string \"return 1 +\"]:1: unexpected symbol near <eof>"},
        {"local parts = {'return ', '7', nil} local i = 0 "
         "return load(function() i = i + 1 return parts[i] end)()", "7"},
        {"return select(2, pcall(setmetatable, 1))", "bad argument #1 to 'setmetatable' (table expected, got number)"},
        {"local t = setmetatable({}, {__metatable = 'locked'}) "
         "return select(2, pcall(setmetatable, t, {}))", "cannot change a protected metatable"},
    };
    for (const Case& c : cases) {
        LuaBase_cls lua;
        EXPECT_EQ(RunChunk(lua, c.chunk), c.result) << c.chunk;
    }
}

// The table functions and string.rep that replace Lua's own: same results and messages.
TEST(LuaRestricted, ReplacedLibraryFunctionsMatchLua)
{
    const char* chunks[] = {
        "return string.rep('ab', 5, ',') .. string.rep('abc', 7) .. string.rep('', 3, 'xy')",
        "return string.rep('a', 0) .. string.rep('a', -1, 'x') .. string.rep('x', 1, 'y') .. ('q'):rep(2)",
        "local s = string.rep('xyz', 1000, '--') return #s .. s:sub(1, 8) .. s:sub(-8)",
        "local s = string.rep('ab', 12345, '') return #s .. s:sub(-3)",
        "return select(2, pcall(string.rep, 'x', math.maxinteger))",
        "return select(2, pcall(string.rep, 'x', 'many'))",
        "local t = {1, 2, 3} table.insert(t, 4) table.insert(t, 1, 0) return table.concat(t, ',')",
        "local t = {1, 2, 3} local r = table.remove(t, 1) return r .. ':' .. table.concat(t, ',')",
        "local t = {1, 2, 3} return tostring(table.remove(t)) .. tostring(table.remove({})) .. #t",
        "return table.concat(table.move({1, 2, 3, 4}, 2, 4, 1), ',')",
        "return table.concat(table.move({1, 2, 3, 4}, 1, 3, 2), ',')",
        "return table.concat(table.move({1, 2}, 1, 2, 3, {9}), ',')",
        "local t = {5, 2, 8, 1} table.sort(t) return table.concat(t, ',')",
        "local t = {5, 2, 8, 1} table.sort(t, function(a, b) return a > b end) return table.concat(t, ',')",
        "return select(2, pcall(table.insert, {1}, 5, 2))",
        "return select(2, pcall(table.insert, {1}, 1, 2, 3))",
        "return select(2, pcall(table.remove, {1, 2}, 7))",
        "return select(2, pcall(table.move, {}, -1, math.maxinteger, 1))",
        "return select(2, pcall(table.move, {}, 1, 2, math.maxinteger))",
        "return select(2, pcall(table.insert, 1, 2))",
        "return select(2, pcall(table.sort, {3, 'a', 1}))",
        "return select(2, pcall(table.sort, {3, 2, 1}, 5))",
        "local log = {} local p = setmetatable({}, {__index = function(_, k) return k * 10 end, "
        "__newindex = function(_, k, v) log[#log + 1] = k .. '=' .. v end}) "
        "table.move(p, 1, 3, 5, p) return table.concat(log, ' ')",
    };
    for (const char* chunk : chunks) {
        LuaBase_cls restricted;
        LuaBase_cls full(LuaBase_cls::LIBS_FULL);
        EXPECT_EQ(RunChunk(restricted, chunk), RunChunk(full, chunk)) << chunk;
    }
}

// The matcher of restricted states and of the console against Lua's own on find, match, gmatch
// and gsub, with every kind of pattern item and the malformed patterns.
TEST(LuaRestricted, PatternFunctionsMatchLua)
{
    struct Case {
        std::string s;
        std::string p;
        int init;
        const char* repl;
    };
    using namespace std::string_literals;
    const Case cases[] = {
        {"hello world", "o", 1, "0"},
        {"hello world", "l+", 1, "<%0>"},
        {"hello world", "%w+", 1, "%0%0"},
        {"hello world", "%w*", 1, "x"},
        {"hello world", "", 1, "-"},
        {"hello world", "^h", 1, "H"},
        {"hello world", "^o", 5, "O"},
        {"a^b", "^b", 1, "x"},
        {"hello world", "d$", 1, "D"},
        {"hello world", "o$w", 1, "x"},
        {"hello", "(h)(e)(l+)", 1, "%3%2%1"},
        {"hello", "()ll()", 1, "%1-%2"},
        {"key = value", "(%w+)%s*=%s*(%w+)", 1, "%2=%1"},
        {"f(a(b)c)d", "%b()", 1, "[]"},
        {"THE (quick) fox", "%f[%a]%a+", 1, "W"},
        {"THE (quick) fox", "%f[%A]", 1, "|"},
        {"aaa", "a-b", 1, "x"},
        {"aaab", "a-b", 1, "x"},
        {"aaab", "a*?", 1, "x"},
        {"x=1, y=22", "(%a)=(%d+)", -6, "%1"},
        {"abcabc", "(abc)%1", 1, "!"},
        {"[x]", "[]x[]+", 1, "#"},
        {"a-b-c", "[a-c-]+", 1, "#"},
        {"a-b-c", "[^%-]", 1, "#"},
        {"0x1F zz", "%x+", 1, "#"},
        {"tab\there", "%s", 1, "_"},
        {"A1b2", "[%u%d]", 1, "_"},
        {"a.b", ".", 1, "%%"},
        {"a.b", "%.", 1, "%%"},
        {"one\0two"s, "%z", 1, "Z"},
        {"one\0two"s, "o\0t"s, 1, "|"},
        {"one\0two"s, "[\0]"s, 1, "|"},
        {"abc", "abc", 10, "x"},
        {"abc", "b", -1, "x"},
        {"abc", "b", -10, "x"},
        // malformed patterns and replacements
        {"abc", "%", 1, "x"},
        {"abc", "[a", 1, "x"},
        {"abc", "[a%", 1, "x"},
        {"abc", "(a", 1, "x"},
        {"abc", "a)", 1, "x"},
        {"abc", "%1", 1, "x"},
        {"abc", "(a)%2", 1, "x"},
        {"abc", "%b", 1, "x"},
        {"abc", "%fa", 1, "x"},
        {"abc", "((((((((((((((((((((((((((((((((((a))))))))))))))))))))))))))))))))))", 1, "x"},
        {"abc", "(b)", 1, "%2"},
        {"abc", "b", 1, "%"},
        {"abc", "b", 1, "%x"},
        {"abc", "()", 1, "%1"},
    };
    for (const Case& c : cases) {
        std::string outputs[3];
        const hvtest::PatternState kinds[3] = {hvtest::PatternState::LUA, hvtest::PatternState::RESTRICTED,
                                               hvtest::PatternState::CONSOLE};
        for (int k = 0; k < 3; k++) ASSERT_TRUE(hvtest::RunPatternProbe(kinds[k], c.s, c.p, c.init, c.repl, outputs[k]));
        EXPECT_EQ(outputs[1], outputs[0]) << "restricted: " << c.s << " / " << c.p;
        EXPECT_EQ(outputs[2], outputs[0]) << "console: " << c.s << " / " << c.p;
        EXPECT_NE(outputs[0].find("boolean:true"), std::string::npos) << outputs[0];
    }
}
