#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CORE/clsLuaBase.h"
#include "CORE/clsLuaMiniCalc.h"

namespace {

// Runs a chunk and returns the string it leaves on top (or the error text).
std::string RunForString(LuaBase_cls& lua, const char* chunk)
{
    lua.OpenLuaBase(chunk, 0, wxArrayString(), nullptr);
    size_t len = 0;
    const char* s = lua_tolstring(lua.mpLuaState, -1, &len);
    std::string out = s ? std::string(s, len) : std::string("<none>");
    lua.ClearLuaStack();
    return out;
}

int HostAnswer(lua_State* L)
{
    lua_pushinteger(L, 42);
    return 1;
}
int HostTwice(lua_State* L)
{
    lua_pushnumber(L, 2 * luaL_checknumber(L, 1));
    return 1;
}
luaL_Reg gAnswerTable[] = {{"Answer", HostAnswer}, {nullptr, nullptr}};
luaL_Reg gTwiceTable[] = {{"Twice", HostTwice}, {nullptr, nullptr}};

}  // namespace

// Strings and numbers, each followed by a blank; nil, booleans, tables and functions are bad
// arguments, in restricted and full states alike.
TEST(LuaBase, PrintWritesEachArgumentFollowedByABlankAndRejectsOtherValues)
{
    struct Case {
        const char* chunk;
        const char* out;
        const char* error;  // nullptr: the chunk runs
    };
    const Case cases[] = {
        {"print('a', 1)", "a 1 \n", nullptr},
        {"print()", "\n", nullptr},
        {"print(2.5, 2^53, -0.0, 'x y')", "2.5 9.007199254741e+15 -0.0 x y \n", nullptr},
        {"print(nil)", "", "bad argument #1 to 'print' (string expected, got nil)"},
        {"print('a', true)", "a ", "bad argument #2 to 'print' (string expected, got boolean)"},
        {"print({})", "", "bad argument #1 to 'print' (string expected, got table)"},
        {"print(print)", "", "bad argument #1 to 'print' (string expected, got function)"},
    };
    for (LuaBase_cls::LibKind kind : {LuaBase_cls::LIBS_RESTRICTED, LuaBase_cls::LIBS_FULL}) {
        for (const Case& c : cases) {
            LuaBase_cls lua(kind);
            testing::internal::CaptureStdout();
            const bool ran = lua.OpenLuaBase(c.chunk, 0, wxArrayString(), nullptr);
            EXPECT_EQ(testing::internal::GetCapturedStdout(), c.out) << c.chunk;
            EXPECT_EQ(ran, c.error == nullptr) << c.chunk;
            if (c.error) {
                const char* message = lua_tostring(lua.mpLuaState, -1);
                EXPECT_NE(std::string(message ? message : "").find(c.error), std::string::npos) << message;
            }
            lua.ClearLuaStack();
        }
    }
}

TEST(LuaBase, COutErrorMessageWritesTopAndEmptiesStack)
{
    LuaBase_cls lua(LuaBase_cls::LIBS_FULL);
    EXPECT_FALSE(lua.OpenLuaBase("error('oops', 0)", 0, wxArrayString(), nullptr));
    testing::internal::CaptureStdout();
    lua.COutErrorMessage();
    lua_pushnil(lua.mpLuaState);
    lua.COutErrorMessage();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "oops\n(error object is a nil value)\n");
    EXPECT_EQ(lua_gettop(lua.mpLuaState), 0);
}

TEST(LuaBase, TablesAreRegisteredOnceAndGlobalsSurviveLaterChunks)
{
    LuaBase_cls lua;
    wxArrayString names;
    names.Add("Ops");
    names.Add("Ops.Math");
    names.Add("Nope.Sub");  // no parent table: skipped, not a crash
    luaL_Reg* tables[] = {gAnswerTable, gTwiceTable, gTwiceTable};
    EXPECT_TRUE(lua.OpenLuaBase("x = Ops.Answer() + Ops.Math.Twice(4)", 3, names, tables));
    EXPECT_EQ(RunForString(lua, "return tostring(x) .. ' ' .. type(Nope)"), "50.0 nil");

    // A second chunk on the open state keeps the first one's globals and the tables.
    EXPECT_TRUE(lua.OpenLuaBase("y = x + 1", 0, wxArrayString(), nullptr));
    EXPECT_EQ(RunForString(lua, "return tostring(y) .. ' ' .. type(Ops.Math.Twice)"),
              "51.0 function");

    LuaBase_cls bare;
    EXPECT_EQ(RunForString(bare, "return type(Ops) .. ' ' .. type(math.sin)"), "nil function");
}

TEST(LuaBase, SetVariableGivesFloats)
{
    LuaBase_cls lua;
    lua.OpenLuaBase("", 0, wxArrayString(), nullptr);
    lua.SetVariable(2, "frame");
    lua.SetVariable(0.5, "nt");
    EXPECT_EQ(RunForString(lua, "return math.type(frame) .. ' ' .. tostring(frame) .. ' ' .. nt"),
              "float 2.0 0.5");
}

// Lua text from a project must not reach programs or files; the console's state keeps them.
TEST(LuaBase, RestrictedAndFullLibraries)
{
    struct Case {
        const char* expr;
        const char* restricted;
        const char* full;
    };
    const Case cases[] = {
        {"type(os.execute)", "nil", "function"},
        {"type(os.remove)", "nil", "function"},
        {"type(os.getenv)", "nil", "function"},
        {"type(io)", "nil", "table"},
        {"type(require)", "nil", "function"},
        {"type(package)", "nil", "table"},
        {"type(debug)", "nil", "table"},
        {"type(dofile)", "nil", "function"},
        {"type(loadfile)", "nil", "function"},
        {"type(os.time) .. type(os.clock) .. type(os.date)", "functionfunctionfunction",
         "functionfunctionfunction"},
        {"string.rep('a', 2) .. table.concat({1, 2}) .. math.floor(2.5) .. utf8.char(65)",
         "aa122A", "aa122A"},
        {"load('return 1 + 1')()", "2", "2"},
        {"select(2, load(string.dump(function() return 1 end))) or 'loaded'",
         "attempt to load a binary chunk (mode is 't')", "loaded"},
    };
    for (const Case& c : cases) {
        LuaBase_cls restricted;
        LuaBase_cls full(LuaBase_cls::LIBS_FULL);
        std::string chunk = std::string("return tostring(") + c.expr + ")";
        EXPECT_EQ(RunForString(restricted, chunk.c_str()), c.restricted) << c.expr;
        EXPECT_EQ(RunForString(full, chunk.c_str()), c.full) << c.expr;
    }

    // Calling the missing functions fails inside the protected call.
    LuaBase_cls restricted;
    for (const char* call : {"os.execute('true')", "io.open('/etc/passwd')", "require('os')"}) {
        EXPECT_FALSE(restricted.OpenLuaBase(call, 0, wxArrayString(), nullptr)) << call;
        restricted.ClearLuaStack();
    }
    // A binary chunk handed to the state itself is refused too.
    LuaBase_cls full(LuaBase_cls::LIBS_FULL);
    std::string bin = RunForString(full, "return string.dump(function() return 1 end)");
    EXPECT_FALSE(restricted.OpenLuaBase(wxString::From8BitData(bin.data(), bin.size()), 0,
                                        wxArrayString(), nullptr));
}

TEST(LuaBase, CopyStartsWithoutState)
{
    LuaBase_cls a;
    a.OpenLuaBase("v = 1", 0, wxArrayString(), nullptr);
    {
        LuaBase_cls b(a);
        EXPECT_EQ(b.mpLuaState, nullptr);
        b.OpenLuaBase("", 0, wxArrayString(), nullptr);
        EXPECT_NE(b.mpLuaState, a.mpLuaState);
    }
    EXPECT_EQ(RunForString(a, "return tostring(v)"), "1");
    LuaBase_cls full(LuaBase_cls::LIBS_FULL);
    EXPECT_EQ(LuaBase_cls(full).GetLibKind(), LuaBase_cls::LIBS_FULL);
}

TEST(LuaBase, IsWordExist)
{
    struct Case {
        const char* text;
        const char* word;
        bool found;
    };
    const Case cases[] = {
        {"nt*2", "nt", true},       {"print(x)", "nt", false}, {"abc_nt", "nt", false},
        {"Zt+t", "t", true},        {"nt1", "nt", true},       {"", "nt", false},
        {"x", "", false},           {"nt", "nt", true},        {"\u00e9nt\u00e9", "nt", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LuaBase_cls::IsWordExist(wxString::FromUTF8(c.text), c.word), c.found)
            << c.text << " / " << c.word;
}

TEST(LuaMiniCalc, ExpressionsAndValues)
{
    LuaMiniCalc_cls calc;
    struct Case {
        const char* text;
        bool expression;
        float value;
    };
    const Case cases[] = {
        {"2*3+1", true, 7.0f},      {"12", false, 12.0f},        {"1e-3", true, 0.001f},
        {"2^10", false, 1024.0f},   {"1*2^10", true, 1024.0f},   {"-2.5", true, -2.5f},
        {"math.sqrt(16)/2", true, 2.0f}, {"'3'+1", true, 4.0f},
    };
    for (const Case& c : cases) {
        wxString text = c.text;
        EXPECT_EQ(calc.IsStringExpression(text), c.expression) << c.text;
        EXPECT_FLOAT_EQ(calc.GetValue(text), c.value) << c.text;
    }
    float inf = calc.GetValue("1/0");
    EXPECT_TRUE(std::isinf(inf) && inf > 0);
    EXPECT_TRUE(std::isinf(calc.GetValue("1e300*1e10")));
    EXPECT_TRUE(std::isinf(calc.GetValue("1e300")));  // beyond float range, no UB
    // Fresh state per call: nothing leaks from one expression to the next.
    EXPECT_FLOAT_EQ(calc.GetValue("(function() leaked = 5 return 1 end)()"), 1.0f);
}

// Found by fuzzing the calculator: an expression that closes the function ran its own code
// while the chunk loaded, outside the step budget, and could hang the program.
TEST(LuaMiniCalc, ExpressionEscapingTheFunctionIsStoppedByTheBudget)
{
    LuaMiniCalc_cls calc;
    EXPECT_FLOAT_EQ(calc.GetValue("1 end while true do end function other() return 1"), 0.0f);
}

// Restricted states refuse to grow past their cap inside a script (a memory error the script
// reports), while the console's full state and the host's own pushes are unaffected.
TEST(LuaBase, RestrictedStateMemoryIsCapped)
{
    LuaBase_cls lua;
    // Strings of a megabyte each, the longest a restricted state makes.
    std::string err = RunForString(lua, "local t = {} for i = 1, 300 do t[i] = string.rep('x', 1 << 20) end return #t");
    EXPECT_NE(err.find("not enough memory"), std::string::npos) << err;
    EXPECT_EQ(RunForString(lua, "big = {} for i = 1, 100 do big[i] = string.rep('x', 1 << 20) end return 'kept'"),
              "kept");
    // Near the cap, further growth fails inside the script, and the host can still push.
    err = RunForString(lua, "local t = {} for i = 1, 200 do t[i] = string.rep('y', 1 << 20) end return #t");
    EXPECT_NE(err.find("not enough memory"), std::string::npos) << err;
    lua_pushstring(lua.mpLuaState, std::string(1 << 20, 'z').c_str());
    lua.ClearLuaStack();
    EXPECT_EQ(RunForString(lua, "big = nil collectgarbage() return 'freed'"), "freed");
    LuaMiniCalc_cls calc;
    EXPECT_FLOAT_EQ(calc.GetValue("#string.rep('x', 1e9)"), 0.0f);
}

// Found by fuzzing the calculator: repeating an empty string copied nothing n times inside one
// C call, out of reach of the step budget, so a huge count never ended.
TEST(LuaBase, RestrictedRepOfEmptyStringEndsAtOnce)
{
    LuaBase_cls lua;
    EXPECT_EQ(RunForString(lua, "return '<' .. string.rep('', math.maxinteger) .. ('').rep('', 1e18, '') .. '>'"), "<>");
    EXPECT_EQ(RunForString(lua, "return string.rep('ab', 3, ',')"), "ab,ab,ab");
    EXPECT_EQ(RunForString(lua, "return ('x'):rep(0) .. string.rep('', 2, '-')"), "-");
    EXPECT_NE(RunForString(lua, "return string.rep('', 'many')").find("bad argument #2"), std::string::npos);
    LuaMiniCalc_cls calc;
    EXPECT_FLOAT_EQ(calc.GetValue("#string.rep('', 1e9)"), 0.0f);
}
