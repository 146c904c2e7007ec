#include "CORE/clsLuaStop.h"

#include <time.h>

const char* const LuaStop_cls::msStopMessage = "stopped";

namespace {

// The call that may be stopped now on this thread. Coroutines the script made keep the hook
// they were made with, also after the call: the hook then finds no call, or another one, and
// leaves them alone until a call of their own state runs.
struct StopRun {
    lua_State* main;
    const std::function<bool()>* askStop;
    long long nextAskNs;
    bool stopped;
};
thread_local StopRun* gspStopRun = nullptr;

const int kStopHookEvery = 1000;  // instructions between two looks at the clock

long long StopClockNs()
{
    // Read at every hook event: the coarse clock is a few nanoseconds and fine enough.
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

lua_State* MainThreadOf(lua_State* L)
{
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
    lua_State* main = lua_tothread(L, -1);
    lua_pop(L, 1);
    return main;
}

void StopHook(lua_State* L, lua_Debug* ar)
{
    (void)ar;
    StopRun* run = gspStopRun;
    if (!run || MainThreadOf(L) != run->main) return;
    if (!run->stopped) {
        if (StopClockNs() < run->nextAskNs) return;
        if (!(*run->askStop)()) {
            run->nextAskNs = StopClockNs() + (long long)LuaStop_cls::msPollMs * 1000000LL;
            return;
        }
        run->stopped = true;
    }
    // From now on every instruction and call of this thread raises the stop again.
    if (lua_gethookcount(L) != 1) lua_sethook(L, StopHook, LUA_MASKCOUNT | LUA_MASKCALL, 1);
    lua_pushstring(L, LuaStop_cls::msStopMessage);
    lua_error(L);
}

}  // namespace

int LuaStop_cls::ProtectedCall(lua_State* L, int nargs, int nresults, const std::function<bool()>& askStop,
                               bool& stopped)
{
    const int base = lua_gettop(L) - nargs - 1;
    StopRun run{MainThreadOf(L), &askStop, StopClockNs() + (long long)msPollMs * 1000000LL, false};
    StopRun* outer = gspStopRun;
    gspStopRun = &run;
    const lua_Hook oldHook = lua_gethook(L);
    const int oldMask = lua_gethookmask(L);
    const int oldCount = lua_gethookcount(L);
    lua_sethook(L, StopHook, LUA_MASKCOUNT, kStopHookEvery);
    int rc = lua_pcall(L, nargs, nresults, 0);
    lua_sethook(L, oldHook, oldMask, oldCount);
    gspStopRun = outer;
    stopped = run.stopped;
    if (stopped) {
        // Whatever the script made of the stop, the call ends with it.
        lua_settop(L, base);
        lua_pushstring(L, msStopMessage);
        rc = LUA_ERRRUN;
    }
    return rc;
}
