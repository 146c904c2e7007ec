// What the console's stop costs Lua code while nothing is stopped: the same chunk in a state set
// up as the console's (the stoppable forms, a watch around the call) and in a plain state with
// no hook, in rounds taking turns. The goal for call-heavy code (fib(30)) is at most about 15 %
// over the plain state. The same again where no timer can be had and a count hook polls.
#include <benchmark/benchmark.h>

#include <lua.hpp>

#include <chrono>
#include <cstdio>
#include <string>

#include "BenchRatio.h"
#include "CORE/clsLuaStop.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Workload {
    const char* name;
    const char* chunk;  // returns a number, the same in both states
};

const Workload kWorkloads[] = {
    {"fib(30), calls", "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end "
                       "return fib(30)"},
    {"a loop of arithmetic", "local s = 0 for i = 1, 1e7 do s = s + i % 7 end return s"},
    {"a generator, 1,000,000 yields",
     "local n = 0 for v in coroutine.wrap(function() for i = 1, 1e6 do coroutine.yield(i) end end) do n = n + v end "
     "return n"},
    {"1,000,000 xpcalls", "local n = 0 local function f(i) return i end local function h(e) return e end "
                          "for i = 1, 1e6 do local ok, v = xpcall(f, h, i) n = n + v end return n"},
};

lua_State* NewState(bool console)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    if (console) LuaStop_cls::OpenStoppable(L);
    return L;
}

// Milliseconds of one run of the chunk, its result in `result`; -1 when it failed.
double RunOnce(lua_State* L, const char* chunk, bool watched, double& result)
{
    const auto t0 = Clock::now();
    if (luaL_loadstring(L, chunk) != LUA_OK) return -1.0;
    int rc = LUA_OK;
    if (watched) {
        LuaStop_cls watch(L, [] { return false; });
        rc = watch.Call(0, 1);
    } else {
        rc = lua_pcall(L, 0, 1, 0);
    }
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    result = rc == LUA_OK ? lua_tonumber(L, -1) : -1.0;
    lua_settop(L, 0);
    return rc == LUA_OK ? ms : -1.0;
}

void BM_Watch(benchmark::State& state, size_t which, bool ticks)
{
    const Workload& w = kWorkloads[which];
    LuaStop_cls::msbTimerOff = !ticks;
    lua_State* console = NewState(true);
    lua_State* plain = NewState(false);
    double ours = 0, peer = 0;
    auto oursSide = [&] { return RunOnce(console, w.chunk, true, ours); };
    auto peerSide = [&] { return RunOnce(plain, w.chunk, false, peer); };
    const double first = oursSide() + peerSide();
    if (first < 0 || ours != peer) {
        state.SkipWithError("the chunk failed, or the two states differ in its result");
    } else {
        const int rounds = hvbench::RoundsFor(first / 1000.0, 10.0, 11, 51);
        hvbench::PairedRounds pairs;
        for (auto _ : state)
            for (int r = 0; r < rounds; r++) pairs.Take(r, oursSide, peerSide);
        const std::string what = std::string(w.name) + (ticks ? ", console's state" : ", console's state without ticks");
        pairs.Print(what.c_str(), "plain state");
        state.counters["ours_over_plain"] = hvbench::PairedRounds::Median(pairs.ratio);
    }
    lua_close(console);
    lua_close(plain);
    LuaStop_cls::msbTimerOff = false;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const double load = hvbench::LoadAverage();
    for (const bool ticks : {true, false})
        for (size_t i = 0; i < sizeof kWorkloads / sizeof kWorkloads[0]; i++)
            benchmark::RegisterBenchmark((std::string(ticks ? "Watch/" : "WatchWithoutTicks/") + std::to_string(i)).c_str(),
                                         BM_Watch, i, ticks)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    std::printf("fair: the same chunk, loaded each round, in two states of the same Lua library on one thread; rounds "
                "take turns in one process; ours has the console's forms of xpcall and the coroutine functions and a "
                "watch around the call, the plain state Lua's own functions and no hook\n");
    hvbench::PrintLoad(load);
    benchmark::Shutdown();
    return 0;
}
