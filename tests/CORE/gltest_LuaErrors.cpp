// Errors of Lua code reach the first main frame as posted event 6184; these tests need a frame.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/log.h>

#include <vector>

#include "CORE/clsLuaBase.h"
#include "CORE/clsLuaMiniCalc.h"
#include "support/FrameLogFixture.h"

// CheckErrorMessage posts the top value's text, then "::" and the tag. It leaves the stack
// unchanged and queues a CONSOLE refresh.
TEST_F(FrameLogFixture, CheckErrorMessagePostsTextAndTagLeavingStack)
{
    LuaBase_cls lua;
    lua.OpenLuaBase("", 0, wxArrayString(), nullptr);
    lua_State* L = lua.mpLuaState;
    lua_pushinteger(L, 7);
    lua_pushstring(L, "boom");
    // The stack holds 7 under "boom", and both must still be there afterwards.
    LuaBase_cls::CheckErrorMessage(L, "FileSequence");
    EXPECT_EQ(lua_gettop(L), 2);
    EXPECT_STREQ(lua_tostring(L, -1), "boom");
    lua_pop(L, 1);
    // The message reads "7::x", but the value on the stack must not be turned into a string.
    LuaBase_cls::CheckErrorMessage(L, "x");  // a number on top stays a number
    EXPECT_TRUE(lua_isinteger(L, -1));
    lua_pushboolean(L, 1);
    // A boolean has no text form here, so the message is only the tag.
    LuaBase_cls::CheckErrorMessage(L, "MiniCalc::");
    auto msgs = Drain();
    ASSERT_EQ(msgs.size(), 3u);
    EXPECT_EQ(msgs[0], "boom::FileSequence");
    EXPECT_EQ(msgs[1], "7::x");
    EXPECT_EQ(msgs[2], "::MiniCalc::");
    EXPECT_NE(mpMain->mastrPendingUpdate.Index("CONSOLE"), wxNOT_FOUND);
}

// Each bad expression gives 0 and one message. A compile error ends in ::MiniCalc::DoString::, and
// a failure while running ends in ::MiniCalc::.
TEST_F(FrameLogFixture, MiniCalcFailuresGiveZeroAndOneMessage)
{
    struct Case {
        const char* text;
        const char* tagEnd;
        const char* contains;
    };
    const Case cases[] = {
        {")", "::MiniCalc::DoString::", "unexpected symbol"},
        {"nosuch(1)+1", "::MiniCalc::", "attempt to call a nil value"},
        {"1//0", "::MiniCalc::", "attempt to divide by zero"},
        {"1-1 == 0", "::MiniCalc::", "boolean, not a number"},
        {"{1}", "::MiniCalc::", "table, not a number"},
        {"os.execute('true')", "::MiniCalc::", "attempt to call a nil value"},
        {"'caf\u00e9'+1", "::MiniCalc::", "attempt to perform arithmetic"},
    };
    LuaMiniCalc_cls calc;
    for (const Case& c : cases) {
        EXPECT_EQ(calc.GetValue(wxString::FromUTF8(c.text)), 0.0f) << c.text;
        auto msgs = Drain();
        ASSERT_EQ(msgs.size(), 1u) << c.text;
        EXPECT_TRUE(msgs[0].EndsWith(c.tagEnd)) << msgs[0];
        EXPECT_TRUE(msgs[0].Contains(c.contains)) << msgs[0];
        EXPECT_FALSE(msgs[0].EndsWith("::MiniCalc::DoString::") &&
                     wxString(c.tagEnd) == "::MiniCalc::")
            << msgs[0];
    }
}

// A thousand failing calls of each kind on one state leave the stack as it was.
TEST_F(FrameLogFixture, FailingCallsKeepTheStackBalanced)
{
    LuaBase_cls lua;
    lua.OpenLuaBase("function bad(i) error('bad ' .. i) end\n"
                    "function text(i) return 'x' end\n"
                    "function good(i) return i * 2 end",
                    0, wxArrayString(), nullptr);
    lua_State* L = lua.mpLuaState;
    // A value pushed before the calls stands for the caller's stack. Every call, failing or not,
    // must leave this height unchanged.
    lua_pushstring(L, "caller's own value");
    const int top = lua_gettop(L);
    const char* funcs[] = {"bad", "text", "missing"};
    // text returns a string, which gives CALL_NOT_NUMBER. missing is not defined, so calling it
    // gives CALL_ERROR.
    const int expect[] = {LuaBase_cls::CALL_ERROR, LuaBase_cls::CALL_NOT_NUMBER,
                          LuaBase_cls::CALL_ERROR};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 1000; ++i) {
            lua_pushnumber(L, i);
            double r = -1;
            ASSERT_EQ(LuaBase_cls::CallNumberFunction(L, funcs[k], 1, "T", r), expect[k]);
            // r starts at -1, so this shows that each failure writes 0.
            ASSERT_EQ(r, 0.0);
            ASSERT_EQ(lua_gettop(L), top);
        }
    }
    lua_pushnumber(L, 21);
    double r = 0;
    EXPECT_EQ(LuaBase_cls::CallNumberFunction(L, "good", 1, "T", r), LuaBase_cls::CALL_OK);
    EXPECT_EQ(r, 42.0);
    EXPECT_EQ(lua_gettop(L), top);

    auto msgs = Drain();
    // Each failing call posts one message, in call order: 3 × 1000 = 3000. Index 1000 is the first
    // text call and 2000 the first missing call.
    ASSERT_EQ(msgs.size(), 3000u);
    EXPECT_TRUE(msgs[0].Contains("bad 0") && msgs[0].EndsWith("::T")) << msgs[0];
    EXPECT_TRUE(msgs[1000].Contains("string, not a number")) << msgs[1000];
    EXPECT_TRUE(msgs[2000].Contains("attempt to call a nil value")) << msgs[2000];
}

// An endless loop in project Lua is stopped with a message; the state stays usable.
TEST_F(FrameLogFixture, EndlessProjectScriptIsStopped)
{
    LuaBase_cls lua;
    // Top-level code that runs too long makes OpenLuaBase return false and leaves the error text
    // on top of the stack.
    EXPECT_FALSE(lua.OpenLuaBase("while true do end", 0, wxArrayString(), nullptr));
    EXPECT_NE(wxString(lua_tostring(lua.mpLuaState, -1)).Find("ran too long"), wxNOT_FOUND);
    lua.ClearLuaStack();
    lua.OpenLuaBase("function spin(i) while true do end end\nfunction ok(i) return i end", 0,
                    wxArrayString(), nullptr);
    lua_State* L = lua.mpLuaState;
    // Emptying the stack makes the final height check compare against 0.
    lua_settop(L, 0);
    double r = -1;
    lua_pushnumber(L, 1);
    // spin is stopped and reported as an error, and ok still runs on the same state afterwards.
    EXPECT_EQ(LuaBase_cls::CallNumberFunction(L, "spin", 1, "T", r), LuaBase_cls::CALL_ERROR);
    lua_pushnumber(L, 5);
    EXPECT_EQ(LuaBase_cls::CallNumberFunction(L, "ok", 1, "T", r), LuaBase_cls::CALL_OK);
    EXPECT_EQ(r, 5.0);
    EXPECT_EQ(lua_gettop(L), 0);
    auto msgs = Drain();
    // Only the stopped spin call posts here. The failed open above left its text on the stack
    // instead.
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_TRUE(msgs[0].Contains("ran too long") && msgs[0].EndsWith("::T")) << msgs[0];

    LuaMiniCalc_cls calc;
    // MiniCalc stops an endless loop the same way: the result is 0 and one message is posted.
    EXPECT_EQ(calc.GetValue("(function() while true do end end)()"), 0.0f);
    EXPECT_EQ(Drain().size(), 1u);
}
