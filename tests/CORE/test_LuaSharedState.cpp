// Which expression bodies may share a Lua state, and the shared states with their functions.
#include <gtest/gtest.h>

#include "CORE/clsLuaSharedState.h"

#include <cmath>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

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

// Calls a shared function with one argument as its owners do; NaN when the call fails.
double Call(const LuaSharedFunction_cls& f, double x)
{
    std::lock_guard<std::mutex> lock(f.GetMutex());
    lua_State* L = f.GetPCState();
    const int top = lua_gettop(L);
    f.Push();
    lua_pushnumber(L, 0.0);
    lua_pushnumber(L, x);
    double result = std::nan("");
    if (LuaBase_cls::ProtectedCall(L, 2, 1) == LUA_OK) result = lua_tonumber(L, -1);
    lua_settop(L, top);
    return result;
}

wxString Chunk(const wxString& body)
{
    return "function script(nt, x)\n" + body + "\nend\n";
}

size_t CollectedBytes(const LuaSharedFunction_cls& f)
{
    std::lock_guard<std::mutex> lock(f.GetMutex());
    lua_State* L = f.GetPCState();
    lua_gc(L, LUA_GCCOLLECT, 0);
    return (size_t)lua_gc(L, LUA_GCCOUNT, 0) * 1024 + (size_t)lua_gc(L, LUA_GCCOUNTB, 0);
}

TEST(LuaSharedState, ChunksShareStatesAsFunctionsOfTheirOwn)
{
    auto a = LuaSharedState_cls::Acquire(Chunk("return x * 2"), "return x * 2");
    auto b = LuaSharedState_cls::Acquire(Chunk("return x * 2"), "return x * 2");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a, b);  // one function per chunk
    ASSERT_NE(a->GetPCState(), nullptr);
    EXPECT_EQ(lua_gettop(a->GetPCState()), 0);
    EXPECT_TRUE(a->IsBody("return x * 2"));
    // Where calls read the function (its closure) is known.
    EXPECT_NE(a->GetPClosure(), nullptr);

    // Another chunk: a function of its own in the same state, and no global left behind.
    auto other = LuaSharedState_cls::Acquire(Chunk("return x * 3"), "return x * 3");
    ASSERT_TRUE(other);
    EXPECT_NE(other, a);
    EXPECT_EQ(other->GetPCState(), a->GetPCState());
    EXPECT_EQ(Call(*a, 5), 10);
    EXPECT_EQ(Call(*other, 5), 15);
    EXPECT_EQ(lua_getglobal(a->GetPCState(), "script"), LUA_TNIL);
    lua_settop(a->GetPCState(), 0);

    // A failing call leaves the state serving the others.
    auto failing = LuaSharedState_cls::Acquire(Chunk("return math.tointeger(x) // 0"), "return math.tointeger(x) // 0");
    ASSERT_TRUE(failing);
    EXPECT_TRUE(std::isnan(Call(*failing, 1)));
    EXPECT_EQ(Call(*a, 1), 2);

    // A chunk that does not compile gets no shared function: its owner reports it through its own state.
    EXPECT_FALSE(LuaSharedState_cls::Acquire(Chunk("return x +"), "return x +"));

    // Let go of by every owner, the function is gone, and with the last function the state.
    std::weak_ptr<LuaSharedFunction_cls> gone = a;
    {
        LuaSharedState_cls* s = a->GetPCSharedState();
        EXPECT_EQ(s->GetFunctionCount(), 3);
        a.reset();
        b.reset();
        EXPECT_TRUE(gone.expired());
        EXPECT_EQ(s->GetFunctionCount(), 2);
    }
    auto again = LuaSharedState_cls::Acquire(Chunk("return x * 2"), "return x * 2");
    ASSERT_TRUE(again);
    EXPECT_EQ(Call(*again, 4), 8);
}

// A function is loaded again from its own dump so that what a call reads lies in one row of the
// arena: it still reaches the globals (its upvalue) and fails with the message a state of its
// own gives for the same chunk (the name shown, the line).
TEST(LuaSharedState, FunctionsLieInTheArenaAndAnswerAsInAStateOfTheirOwn)
{
    const wxString body = "local a = math.floor(x)\nreturn 7 % math.tointeger(a)";
    auto f = LuaSharedState_cls::Acquire(Chunk(body), body);
    ASSERT_TRUE(f);
    EXPECT_EQ(Call(*f, 5.5), 2);
    EXPECT_TRUE(f->IsBody(body));
    EXPECT_FALSE(f->IsBody(body + " "));

    std::string shared;
    {
        std::lock_guard<std::mutex> lock(f->GetMutex());
        lua_State* L = f->GetPCState();
        const int top = lua_gettop(L);
        f->Push();
        lua_pushnumber(L, 0.0);
        lua_pushnumber(L, 0.0);
        ASSERT_NE(LuaBase_cls::ProtectedCall(L, 2, 1), LUA_OK);
        shared = lua_tostring(L, -1);
        lua_settop(L, top);
    }
    LuaBase_cls own(LuaBase_cls::LIBS_RESTRICTED);
    ASSERT_TRUE(own.OpenLuaBase(Chunk(body), 0, wxArrayString(), nullptr));
    lua_State* L = own.mpLuaState;
    lua_getglobal(L, "script");
    lua_pushnumber(L, 0.0);
    lua_pushnumber(L, 0.0);
    ASSERT_NE(LuaBase_cls::ProtectedCall(L, 2, 1), LUA_OK);
    EXPECT_EQ(shared, lua_tostring(L, -1));
    EXPECT_NE(shared.find(":3: attempt to perform 'n%0'"), std::string::npos) << shared;

    // The body lies behind the object, a byte a character; a body that is not Ascii is not taken.
    EXPECT_EQ(f->GetPBody(), reinterpret_cast<const char*>(f.get() + 1));
    EXPECT_EQ(std::string(f->GetPBody(), f->GetBodyLength()), std::string(body.ToAscii().data()));
    EXPECT_FALSE(f->IsBody(wxString::FromUTF8("local a = math.floor(x)\nreturn 7 % math.tointeger(\xc3\xa9)")));
    const wxString accented = wxString::FromUTF8("return x -- \xc3\xa9");
    EXPECT_FALSE(LuaSharedState_cls::Acquire(Chunk(accented), accented));

#ifndef HV_PARAM_ARENA_OFF
    EXPECT_TRUE(ParamArena_cls::IsInArena(f.get()));
    EXPECT_TRUE(ParamArena_cls::IsInArena(f->GetPClosure()));
    // What a call reads (closure, prototype, code, constants, the globals' upvalue) lies in a few
    // lines from the closure's, the first ones in a row.
    const unsigned lines = f->GetHotLines();
    EXPECT_EQ(lines & 7u, 7u) << lines;
    EXPECT_LE(__builtin_popcount(lines), 6) << lines;
    // Without globals: the closure, prototype, code and constants in three lines.
    const wxString plain = "return x * 2 + nt";
    auto g = LuaSharedState_cls::Acquire(Chunk(plain), plain);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->GetHotLines(), 7u);
    EXPECT_EQ(Call(*g, 3), 6);
#endif
}

// A state takes so many functions, then the next one opens; functions let go of make room and
// leave no growth behind, however often chunks come and go.
TEST(LuaSharedState, StatesFillUpAndReleasedFunctionsAreFreed)
{
    const int per = LuaSharedState_cls::msFunctionsPerState;
    std::vector<std::shared_ptr<LuaSharedFunction_cls>> held;
    for (int i = 0; i <= per; i++) {
        const wxString body = wxString::Format("return x + %d", i);
        held.push_back(LuaSharedState_cls::Acquire(Chunk(body), body));
        ASSERT_TRUE(held.back());
    }
    EXPECT_EQ(held[0]->GetPCState(), held[(size_t)per - 1]->GetPCState());
    EXPECT_NE(held[0]->GetPCState(), held[(size_t)per]->GetPCState());
    for (int i = 0; i <= per; i += per / 4) EXPECT_EQ(Call(*held[(size_t)i], 1), 1 + i) << i;

    // Room made in the first state is taken again.
    lua_State* first = held[0]->GetPCState();
    held[1].reset();
    auto next = LuaSharedState_cls::Acquire(Chunk("return x - 1"), "return x - 1");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->GetPCState(), first);
    held.resize(1);  // the second state goes

    // Thousands of texts replaced one after another in a state that stays: the state's memory
    // and the arena's (where each function is loaded in a run of its own) stay as they were.
    const size_t before = CollectedBytes(*held[0]);
    const size_t mapped = ParamArena_cls::GetMappedBytes();
    for (int i = 0; i < 5000; i++) {
        const wxString body = wxString::Format("local a = x * %d\nreturn a + math.sin(nt)", i);
        next = LuaSharedState_cls::Acquire(Chunk(body), body);
        ASSERT_TRUE(next);
        ASSERT_EQ(next->GetPCState(), first);
        EXPECT_EQ(held[0]->GetPCSharedState()->GetFunctionCount(), 2);
    }
    EXPECT_EQ(Call(*next, 2), 2 * 4999);
    next.reset();
    EXPECT_LT(CollectedBytes(*held[0]), before + 1024);
    EXPECT_LE(ParamArena_cls::GetMappedBytes(), mapped + ParamArena_cls::RegionBytes);
}

// Threads that take, call and let go of functions at once, some chunks in common, each get their
// own chunk's results.
TEST(LuaSharedState, ThreadsTakeCallAndReleaseFunctionsAtOnce)
{
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 300; i++) {
                const int k = (i % 2 == 0) ? i % 7 : 1000 * t + i;  // even rounds: chunks in common
                const wxString body = wxString::Format("return x + %d", k);
                auto f = LuaSharedState_cls::Acquire(Chunk(body), body);
                if (!f || Call(*f, 0.5) != 0.5 + k) wrong++;
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
