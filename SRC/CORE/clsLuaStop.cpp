#include "CORE/clsLuaStop.h"

#include <errno.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>

#include "CORE/clsLuaReach.h"
#include "CORE/clsShellCommand.h"

extern char** environ;

const char* const LuaStop_cls::msStopMessage = "stopped";

namespace {

const int kStopHookEvery = 1000;  // instructions between two looks at the clock
// Returns too: a C function that took long is followed by a look at the clock at once.
const int kWatchMask = LUA_MASKCOUNT | LUA_MASKRET;
const int kStoppedMask = LUA_MASKCOUNT | LUA_MASKCALL | LUA_MASKRET;

// The watch of this thread, innermost first. Coroutines the script made keep the hook they
// were made with, also after the watch: the hook then finds no watch, or another one, and
// leaves them alone until code of their own state runs under a watch again.
thread_local LuaStop_cls* gspWatch = nullptr;

// Registry key of the function that wraps a message handler.
char gsHandlerWrapKey;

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

}  // namespace

// The parts of a watch that the hook and the library forms read.
struct LuaStopAccess {
    // The watch over L's state on this thread, if any.
    static LuaStop_cls* WatchOf(lua_State* L)
    {
        LuaStop_cls* w = gspWatch;
        if (!w || !w->mpL) return nullptr;
        return L == w->mpMain || MainThreadOf(L) == w->mpMain ? w : nullptr;
    }
    static bool IsStopped(lua_State* L)
    {
        LuaStop_cls* w = gspWatch;
        if (!w || !w->mbStopped) return false;
        return WatchOf(L) != nullptr;
    }
    // Asks the caller when it is time; true once the answer has been yes.
    static bool AskWhenDue(LuaStop_cls* w)
    {
        if (StopClockNs() < w->mnNextAskNs) return w->mbStopped;
        if (w->mAskStop()) w->mbStopped = true;
        w->mnNextAskNs = StopClockNs() + (long long)LuaStop_cls::msPollMs * 1000000LL;
        return w->mbStopped;
    }
    [[noreturn]] static void RaiseStop(lua_State* L)
    {
        // From now on every instruction, call and return of this thread raises the stop again.
        if (lua_gethookmask(L) != kStoppedMask || lua_gethookcount(L) != 1) lua_sethook(L, Hook, kStoppedMask, 1);
        lua_pushstring(L, LuaStop_cls::msStopMessage);
        lua_error(L);
        std::abort();  // not reached: lua_error does not return
    }

    static void Hook(lua_State* L, lua_Debug* ar)
    {
        (void)ar;
        LuaStop_cls* w = gspWatch;
        if (!w || !w->mpL) return;
        if (!w->mbStopped && StopClockNs() < w->mnNextAskNs) return;
        if (L != w->mpMain && MainThreadOf(L) != w->mpMain) return;
        if (!w->mbStopped) {
            // A coroutine stopped under an earlier watch still looks at every instruction.
            if (lua_gethookcount(L) == 1) lua_sethook(L, Hook, kWatchMask, kStopHookEvery);
            if (!AskWhenDue(w)) return;
        }
        RaiseStop(L);
    }

    // --- xpcall: the handler is not run once the stop is raised (a hook raises it, and Lua
    // calls the handler from inside the hook, where hooks are off). The wrap is a Lua function
    // that tail-calls the handler, so that a traceback taken in it reads as without the wrap.
    static int StoppedNow(lua_State* L)
    {
        lua_pushboolean(L, IsStopped(L));
        return 1;
    }
    static int FinishXPCall(lua_State* L, int status, lua_KContext extra)
    {
        if (status != LUA_OK && status != LUA_YIELD) {
            lua_pushboolean(L, 0);
            lua_pushvalue(L, -2);
            return 2;
        }
        return lua_gettop(L) - (int)extra;
    }
    static int XPCall(lua_State* L)
    {
        const int n = lua_gettop(L);
        luaL_checktype(L, 2, LUA_TFUNCTION);
        if (!lua_iscfunction(L, 2)) {
            // A C handler (debug.traceback) runs no script; a Lua one gets the wrap.
            lua_rawgetp(L, LUA_REGISTRYINDEX, &gsHandlerWrapKey);
            lua_pushvalue(L, 2);
            lua_call(L, 1, 1);
            lua_replace(L, 2);
        }
        lua_pushboolean(L, 1);  // first result when the call succeeds
        lua_pushvalue(L, 1);
        lua_rotate(L, 3, 2);  // f, handler, true, f, arguments...
        const int status = lua_pcallk(L, n - 2, LUA_MULTRET, 2, 2, FinishXPCall);
        return FinishXPCall(L, status, 2);
    }

    // --- Finalizers: run in a thread of their own, whose hooks are on (and copied from the
    // thread the collector runs on). The thread is what the finalizer sees as running, where
    // Lua would show the thread the collector ran on.
    static int Finalize(lua_State* L)
    {
        if (!WatchOf(L) || IsStopped(L)) {
            // The collector ran outside any watch, where nothing could stop the finalizer, or
            // after the stop, when nothing of the script runs: the object is marked again and
            // finalized by a later collection (none at the close of a stopped state).
            if (lua_getmetatable(L, 1)) lua_setmetatable(L, 1);
            return 0;
        }
        lua_pushvalue(L, lua_upvalueindex(1));
        if (lua_type(L, -1) != LUA_TFUNCTION) return 0;  // as Lua calls only a function
        lua_State* co = lua_newthread(L);
        lua_insert(L, -2);
        lua_pushvalue(L, 1);
        lua_xmove(L, co, 2);
        const int status = lua_resume(co, L, 1);
        if (status == LUA_OK) return 0;
        // A stopped finalizer ends quietly: the stop is raised again where the script runs,
        // not at whatever allocation (maybe in a host function) ran the collector.
        if (IsStopped(L)) return 0;
        if (status == LUA_YIELD) {
            // What Lua says of a yield in a finalizer, which it runs where it cannot yield.
            const bool main = lua_pushthread(L) == 1;
            lua_pop(L, 1);
            return luaL_error(L, main ? "attempt to yield from outside a coroutine" : "attempt to yield across a C-call boundary");
        }
        lua_xmove(co, L, 1);
        return lua_error(L);
    }
    // A function in the metatable's __gc becomes its stoppable form, kept there for the
    // objects that share the metatable.
    static void WrapFinalizer(lua_State* L, int mt)
    {
        lua_pushliteral(L, "__gc");
        lua_rawget(L, mt);
        if (lua_type(L, -1) == LUA_TFUNCTION && lua_tocfunction(L, -1) != Finalize) {
            lua_pushcclosure(L, Finalize, 1);
            lua_pushliteral(L, "__gc");
            lua_insert(L, -2);
            lua_rawset(L, mt);
        } else {
            lua_pop(L, 1);
        }
    }
    // Sets argument 2 as argument 1's metatable, its finalizer made stoppable; returns argument 1.
    static int SetMetatableWrapped(lua_State* L, int t)
    {
        lua_settop(L, 2);
        lua_pushvalue(L, 2);
        lua_setmetatable(L, 1);
        if (t == LUA_TTABLE) WrapFinalizer(L, 2);
        lua_settop(L, 1);
        return 1;
    }
    static int SetMetatable(lua_State* L)
    {
        const int t = lua_type(L, 2);
        luaL_checktype(L, 1, LUA_TTABLE);
        luaL_argcheck(L, t == LUA_TNIL || t == LUA_TTABLE, 2, "nil or table expected");
        if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL) return luaL_error(L, "cannot change a protected metatable");
        return SetMetatableWrapped(L, t);
    }
    static int DebugSetMetatable(lua_State* L)
    {
        const int t = lua_type(L, 2);
        luaL_argcheck(L, t == LUA_TNIL || t == LUA_TTABLE, 2, "nil or table expected");
        return SetMetatableWrapped(L, t);
    }

    // --- os.execute: the shell runs while this thread waits, asking about the stop; a stop
    // asked for meanwhile comes when the program has ended. Meanwhile the program ignores
    // SIGINT and SIGQUIT, as system() does.
    static int Execute(lua_State* L)
    {
        const char* command = luaL_optstring(L, 1, nullptr);
        if (IsStopped(L)) RaiseStop(L);
        if (!command) {
            // Only asks whether there is a shell.
            lua_pushvalue(L, lua_upvalueindex(1));
            lua_call(L, 0, 1);
            return 1;
        }
        bool stopped = false;
        int status = 0;
        const int failed = ShellCommand_cls::Run(command, [&] { stopped = LuaStop_cls::PollFromHost(L); }, status);
        if (stopped) LuaStop_cls::RaiseStop(L);
        if (failed != 0) {
            errno = failed;
            return luaL_execresult(L, -1);
        }
        return luaL_execresult(L, status);
    }
};

void LuaStop_cls::OpenStoppable(lua_State* L)
{
    const int top = lua_gettop(L);
    // The handler's wrap: made once by a chunk of our own.
    static const char kWrap[] =
        "local stopped, stop = ...\n"
        "return function(handler)\n"
        "  return function(e) if stopped() then return stop end return handler(e) end\n"
        "end\n";
    if (luaL_loadbuffer(L, kWrap, sizeof kWrap - 1, "=stop") == LUA_OK) {
        lua_pushcfunction(L, LuaStopAccess::StoppedNow);
        lua_pushstring(L, msStopMessage);
        if (lua_pcall(L, 2, 1, 0) == LUA_OK) {
            lua_rawsetp(L, LUA_REGISTRYINDEX, &gsHandlerWrapKey);
            lua_pushcfunction(L, LuaStopAccess::XPCall);
            lua_setglobal(L, "xpcall");
        }
    }
    lua_settop(L, top);
    lua_pushcfunction(L, LuaStopAccess::SetMetatable);
    lua_setglobal(L, "setmetatable");
    if (lua_getglobal(L, "debug") == LUA_TTABLE) {
        lua_pushcfunction(L, LuaStopAccess::DebugSetMetatable);
        lua_setfield(L, -2, "setmetatable");
    }
    lua_settop(L, top);
    if (lua_getglobal(L, "os") == LUA_TTABLE) {
        lua_getfield(L, -1, "execute");
        lua_pushcclosure(L, LuaStopAccess::Execute, 1);
        lua_setfield(L, -2, "execute");
    }
    lua_settop(L, top);
    LuaReach_cls::Open(L);
}

LuaStop_cls::LuaStop_cls(lua_State* L, std::function<bool()> askStop)
    : mpL(L), mpMain(MainThreadOf(L)), mAskStop(std::move(askStop)),
      mnNextAskNs(StopClockNs() + (long long)msPollMs * 1000000LL), mpOuter(gspWatch), mOldHook(lua_gethook(L)),
      mnOldMask(lua_gethookmask(L)), mnOldCount(lua_gethookcount(L))
{
    gspWatch = this;
    lua_sethook(L, LuaStopAccess::Hook, kWatchMask, kStopHookEvery);
}

LuaStop_cls::~LuaStop_cls()
{
    if (mpL) lua_sethook(mpL, mOldHook, mnOldMask, mnOldCount);
    gspWatch = mpOuter;
}

int LuaStop_cls::Call(int nargs, int nresults)
{
    const int base = lua_gettop(mpL) - nargs - 1;
    int rc = lua_pcall(mpL, nargs, nresults, 0);
    if (mbStopped) {
        // Whatever the script made of the stop, the call ends with it.
        lua_settop(mpL, base);
        lua_pushstring(mpL, msStopMessage);
        rc = LUA_ERRRUN;
    }
    return rc;
}

bool LuaStop_cls::PollFromHost(lua_State* L)
{
    LuaStop_cls* w = LuaStopAccess::WatchOf(L);
    return w && LuaStopAccess::AskWhenDue(w);
}

void LuaStop_cls::RaiseStop(lua_State* L)
{
    LuaStopAccess::RaiseStop(L);
}

void LuaStop_cls::Close(const std::function<void()>& close)
{
    close();
    mpL = nullptr;
}
