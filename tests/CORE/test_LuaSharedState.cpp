// Which expression bodies may share a Lua state, and the pool of shared states.
#include <gtest/gtest.h>

#include "CORE/clsLuaSharedState.h"

namespace {

wxArrayString Params()
{
    wxArrayString names;
    for (const char* n : {"nt", "seq", "sub", "frame", "x", "y", "z"}) names.Add(n);
    return names;
}

TEST(LuaSharedState, OnlyTextThatLeavesNothingBehindIsShareable)
{
    struct Case {
        const char* body;
        bool shareable;
    };
    const Case cases[] = {
        {"return x,y,z", true},
        {"return x * 2, y + nt, z - frame", true},
        {"-- a comment\nreturn math.sin(nt) * x, math.max(y, 0.5e-3), 0x1p4", true},
        {"local s = 0\nfor i = 1, 3 do s = s + i end\nreturn s, y, z", true},
        {"local t = {x, y}\nt[3] = #t\nx = t[1] .. ''", false},  // a string literal
        {"local t = {x, y}\nt[3] = #t\nreturn t[1], t[2], t[3]", true},
        {"if x > 1 then local a = 2 return a, y, z elseif y > 1 then return y, y, y else return z end", true},
        {"local f = math.floor\nreturn f(x), y, z", true},
        {"x = x + 1 return x, y, z", true},  // a parameter is a local
        // Globals written, read or reachable.
        {"n = (n or 0) + 1 return n, y, z", false},
        {"if x then local a = 1 else a = 2 end return a", false},    // the branch's local ended
        {"do local a = 1 end a = 5 return a", false},
        {"for i = 1, 2 do end i = 3 return i", false},
        {"repeat local a = 1 until a > 0 return x", false},          // until sees no block local
        {"local pcall = pcall return pcall(x)", false},
        {"local _ENV = {} return x", false},
        {"math.pi = 3 return x", false},
        {"return math.pi, x", false},                                 // could be a place list
        {"local m = math return m.pi", false},
        {"return math.random(), y, z", false},
        {"return math['pi']", false},
        {"return This.GetValueAt(0)", false},
        {"return Data.GetName('4')", false},
        {"return print(x)", false},
        {"return string.len('abc')", false},
        {"return ('a'):rep(3)", false},
        {"local function f() return 1 end return f()", false},
        {"return (function() return x end)()", false},
        {"for k in x do end return x", false},
        {"goto done ::done:: return x", false},
        {"return ...", false},
        {"return x, y, z end\nsetmetatable(_G, {})\nfunction dummy()", false},  // closes the function
        {"return x --[[ long ]]", false},
        {"return [[text]]", false},
        {"return x -- \xc3\xa9", false},
        {"while true do end", true},  // runs out of budget in any state alike
    };
    for (const Case& c : cases)
        EXPECT_EQ(LuaSharedState_cls::IsShareable(wxString::FromUTF8(c.body), Params()), c.shareable) << c.body;
}

TEST(LuaSharedState, OneStatePerChunkWhileHeld)
{
    const wxString chunk = "function script(nt, x)\nreturn x * 2\nend\n";
    auto a = LuaSharedState_cls::Acquire(chunk, "return x * 2");
    auto b = LuaSharedState_cls::Acquire(chunk, "return x * 2");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a, b);
    ASSERT_NE(a->GetPCState(), nullptr);
    EXPECT_EQ(lua_gettop(a->GetPCState()), 0);
    EXPECT_EQ(a->mstrBody, "return x * 2");

    auto other = LuaSharedState_cls::Acquire("function script(nt, x)\nreturn x * 3\nend\n", "return x * 3");
    ASSERT_TRUE(other);
    EXPECT_NE(other->GetPCState(), a->GetPCState());

    // A chunk that does not compile gets no shared state: its owner reports it through its own.
    EXPECT_FALSE(LuaSharedState_cls::Acquire("function script(nt, x)\nreturn x +\nend\n", "return x +"));

    // Let go of by every owner, the state is gone; the next owner gets a new one.
    std::weak_ptr<LuaSharedState_cls> gone = a;
    a.reset();
    b.reset();
    EXPECT_TRUE(gone.expired());
    auto again = LuaSharedState_cls::Acquire(chunk, "return x * 2");
    ASSERT_TRUE(again);
    EXPECT_NE(again->GetPCState(), nullptr);
}

}  // namespace
