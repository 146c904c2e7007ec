#include "CORE/clsLuaStop.h"

#include <errno.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <utility>

#include "CORE/clsLuaReach.h"
#include "CORE/clsShellCommand.h"

extern char** environ;

const char* const LuaStop_cls::msStopMessage = "stopped";
bool LuaStop_cls::msbTimerOff = false;

// ThreadSanitizer delivers a signal only when the thread next calls into the C library, which a
// loop of the script may never do: there the watch polls.
#if defined(__SANITIZE_THREAD__)
#define HV_STOP_TICKS 0
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define HV_STOP_TICKS 0
#endif
#endif
#ifndef HV_STOP_TICKS
#define HV_STOP_TICKS 1
#endif

// Lua throws (and yields) with a longjmp that ThreadSanitizer does not follow (__longjmp_chk),
// so each instrumented frame a throw leaves stays on its shadow stack: the frame a yield leaves,
// once for every step of a generator, would fill it. That frame is left uninstrumented.
#if defined(__SANITIZE_THREAD__)
#define HV_LEFT_BY_LONGJMP __attribute__((no_sanitize_thread))
#else
#define HV_LEFT_BY_LONGJMP
#endif

namespace {

const int kStopHookEvery = 1000;  // without ticks: instructions between two looks at the clock
// Without ticks, returns too: a C function that took long is followed by a look at the clock.
const int kPollingMask = LUA_MASKCOUNT | LUA_MASKRET;
const int kStoppedMask = LUA_MASKCOUNT | LUA_MASKCALL | LUA_MASKRET;

// The watch of this thread, innermost first.
thread_local LuaStop_cls* gspWatch = nullptr;
// What the tick's handler reads and writes on this thread: the Lua thread that runs under the
// watch, and whether a tick came since the caller was last asked. In the thread's memory from
// its start (initial-exec), so that the handler reaches them without allocating.
static_assert(std::atomic<lua_State*>::is_always_lock_free, "the tick's handler reads it");
thread_local __attribute__((tls_model("initial-exec"))) std::atomic<lua_State*> gspStopRunning{nullptr};
thread_local __attribute__((tls_model("initial-exec"))) volatile sig_atomic_t gsnStopTick = 0;
// Whether a watch of this thread has the timer.
thread_local bool gsbStopTicking = false;

// A finalizer running in its thread, and the thread the collector ran on: innermost first, on
// the C stack of the call that runs it.
struct FinalizerRun {
    lua_State* mpThread;
    lua_State* mpCollector;
    FinalizerRun* mpOuter;
};
thread_local FinalizerRun* gspFinalizerRuns = nullptr;

long long StopClockNs()
{
    // The coarse clock is a few nanoseconds and fine enough.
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

// Each thread's innermost running xpcall, in the thread's extra space: the frame lua_getstack
// gave for it (which lua_setlocal reaches the frame's slots through), or null. Slot 3 of that
// frame holds the xpcall it runs in. Lua copies the main thread's extra space into every new
// thread: the forms that make threads clear it.
void*& XPCallHead(lua_State* L)
{
    return *static_cast<void**>(lua_getextraspace(L));
}

// The thread the collector ran on, when L is a finalizer's thread.
lua_State* CollectorOf(lua_State* L)
{
    for (FinalizerRun* run = gspFinalizerRuns; run; run = run->mpOuter)
        if (run->mpThread == L) return run->mpCollector;
    return nullptr;
}

// What Lua says of a yield where it runs finalizers, from the thread the collector ran on.
[[noreturn]] void RefuseYield(lua_State* L, lua_State* collector)
{
    // Lua's message names no place: the yield is a C function.
    lua_pushstring(L, collector == MainThreadOf(L) ? "attempt to yield from outside a coroutine"
                                                   : "attempt to yield across a C-call boundary");
    lua_error(L);
    std::abort();  // not reached: lua_error does not return
}

}  // namespace

// The parts of a watch that the hook, the tick and the library forms read.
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
    // Whether to ask the caller now: a tick came, or the time since the last answer is up.
    static bool IsDue(const LuaStop_cls* w) { return gsnStopTick || StopClockNs() >= w->mnNextAskNs; }
    // Asks the caller when it is time; true once the answer has been yes.
    static bool AskWhenDue(LuaStop_cls* w)
    {
        if (!IsDue(w)) return w->mbStopped;
        if (w->mAskStop()) w->mbStopped = true;
        // A tick that came while the caller answered is taken as answered.
        gsnStopTick = 0;
        w->mnNextAskNs = StopClockNs() + (long long)LuaStop_cls::msPollMs * 1000000LL;
        return w->mbStopped;
    }

    // The handler that replaces a message handler once the stop is raised.
    static int StopHandler(lua_State* L)
    {
        lua_pushstring(L, LuaStop_cls::msStopMessage);
        return 1;
    }
    // Every xpcall L runs in gets StopHandler as its message handler: Lua calls the handler of an
    // error a hook raised from inside the hook, where nothing could stop it.
    static void SilenceHandlers(lua_State* L)
    {
        lua_Debug ar;
        for (void* frame = XPCallHead(L); frame;) {
            ar.i_ci = static_cast<decltype(ar.i_ci)>(frame);
            lua_pushcfunction(L, StopHandler);
            if (!lua_setlocal(L, &ar, 2)) lua_pop(L, 1);
            const char* outer = lua_getlocal(L, &ar, 3);
            frame = outer ? lua_touserdata(L, -1) : nullptr;
            if (outer) lua_pop(L, 1);
        }
    }
    // From now on every instruction, call and return of this thread raises the stop.
    static void HookStopped(lua_State* L)
    {
        if (lua_gethook(L) != Hook || lua_gethookmask(L) != kStoppedMask || lua_gethookcount(L) != 1)
            lua_sethook(L, Hook, kStoppedMask, 1);
    }
    [[noreturn]] static void RaiseStop(lua_State* L)
    {
        HookStopped(L);
        lua_checkstack(L, 2);  // Lua keeps a few slots beyond any frame's for an error
        SilenceHandlers(L);
        lua_pushstring(L, LuaStop_cls::msStopMessage);
        lua_error(L);
        std::abort();  // not reached: lua_error does not return
    }

    static void Hook(lua_State* L, lua_Debug* ar)
    {
        LuaStop_cls* w = WatchOf(L);
        if (!w) {
            // Set under an earlier watch, or for a state that is not the one watched now.
            lua_sethook(L, nullptr, 0, 0);
            return;
        }
        if (w->mbStopped) {
            // The handler that stands for the stop is called and returns.
            if (ar->event != LUA_HOOKCOUNT && lua_getinfo(L, "f", ar)) {
                const bool handler = lua_tocfunction(L, -1) == StopHandler;
                lua_pop(L, 1);
                if (handler) return;
            }
            RaiseStop(L);
        }
        if (!w->mbPolling)
            lua_sethook(L, nullptr, 0, 0);  // until the next tick
        else if (lua_gethookmask(L) != kPollingMask || lua_gethookcount(L) != kStopHookEvery)
            lua_sethook(L, Hook, kPollingMask, kStopHookEvery);  // a thread stopped under an earlier watch
        if (AskWhenDue(w)) RaiseStop(L);
    }

    // --- The tick: a signal to the watch's thread, whose handler sets the hook on the Lua
    // thread that runs, unless it has a hook of the script's own or is stopped.
    static void OnTick(int)
    {
        const int savedErrno = errno;
        gsnStopTick = 1;
        if (lua_State* L = gspStopRunning.load()) {
            const lua_Hook hook = lua_gethook(L);
            if (!hook || (hook == Hook && !(lua_gethookmask(L) & LUA_MASKCALL))) lua_sethook(L, Hook, LUA_MASKCOUNT, 1);
        }
        errno = savedErrno;
    }
    // The signal of the ticks, its handler set once for the process; 0 when it cannot be had.
    static int TickSignal()
    {
        static const int signo = [] {
            const int s = SIGRTMIN + 5;
            struct sigaction old {};
            if (s > SIGRTMAX || sigaction(s, nullptr, &old) != 0) return 0;
            // A signal the program uses otherwise is left to it.
            if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) return 0;
            struct sigaction sa {};
            sa.sa_handler = OnTick;
            sigemptyset(&sa.sa_mask);
            sa.sa_flags = SA_RESTART;  // the thread's own waits go on through a tick
            return sigaction(s, &sa, nullptr) == 0 ? s : 0;
        }();
        return signo;
    }
    // A timer that ticks on this thread every msPollMs; false when none can be had.
    static bool StartTicks(timer_t* timer)
    {
        if (!HV_STOP_TICKS || LuaStop_cls::msbTimerOff) return false;
        const int signo = TickSignal();
        sigset_t blocked;
        if (!signo || pthread_sigmask(SIG_BLOCK, nullptr, &blocked) != 0 || sigismember(&blocked, signo)) return false;
        struct sigevent to {};
        to.sigev_notify = SIGEV_THREAD_ID;
        to.sigev_signo = signo;
        to._sigev_un._tid = gettid();
        if (timer_create(CLOCK_MONOTONIC, &to, timer) != 0) return false;
        struct itimerspec every {};
        every.it_interval.tv_nsec = (long)LuaStop_cls::msPollMs * 1000000L;
        every.it_value = every.it_interval;
        if (timer_settime(*timer, 0, &every, nullptr) == 0) return true;
        timer_delete(*timer);
        return false;
    }

    // --- Running another thread of the state: it becomes the thread the ticks set the hook
    // on (and, without ticks, gets the polling hook) while it runs. Nothing in between can
    // leave it set: lua_resume returns whatever the thread does.
    static int Resume(lua_State* L, lua_State* co, int nargs)
    {
        // (co is of L's state.)
        if (LuaStop_cls* w = gspWatch; w && w->mbPolling && !lua_gethook(co) && WatchOf(L))
            lua_sethook(co, Hook, kPollingMask, kStopHookEvery);
        lua_State* const before = gspStopRunning.load();
        gspStopRunning.store(co);
        const int status = lua_resume(co, L, nargs);
        gspStopRunning.store(before);
        return status;
    }

    // --- The coroutine functions, as Lua's own but for the two points above: a coroutine runs
    // under the watch (no resume after the stop), and a finalizer's thread answers as the
    // thread the collector ran on.
    static lua_State* NewThread(lua_State* L)
    {
        luaL_checktype(L, 1, LUA_TFUNCTION);
        lua_State* co = lua_newthread(L);
        XPCallHead(co) = nullptr;
        lua_pushvalue(L, 1);
        lua_xmove(L, co, 1);
        return co;
    }
    static int CoCreate(lua_State* L)
    {
        NewThread(L);
        return 1;
    }
    static int AuxResume(lua_State* L, lua_State* co, int nargs)
    {
        if (IsStopped(L)) RaiseStop(L);
        if (!lua_checkstack(co, nargs)) {
            lua_pushliteral(L, "too many arguments to resume");
            return -1;
        }
        if (lua_status(co) == LUA_OK && lua_gettop(co) == 0) {
            lua_pushliteral(L, "cannot resume dead coroutine");
            return -1;
        }
        lua_xmove(L, co, nargs);
        const int status = Resume(L, co, nargs);
        // A stop raised in the coroutine ends it: the stop goes on here.
        if (IsStopped(L)) RaiseStop(L);
        if (status == LUA_OK || status == LUA_YIELD) {
            const int nres = lua_gettop(co);
            if (!lua_checkstack(L, nres + 1)) {
                lua_pop(co, nres);
                lua_pushliteral(L, "too many results to resume");
                return -1;
            }
            lua_xmove(co, L, nres);
            return nres;
        }
        lua_xmove(co, L, 1);
        return -1;
    }
    static int CoResume(lua_State* L)
    {
        lua_State* co = lua_tothread(L, 1);
        luaL_argcheck(L, co, 1, "thread expected");
        const int r = AuxResume(L, co, lua_gettop(L) - 1);
        if (r < 0) {
            lua_pushboolean(L, 0);
            lua_insert(L, -2);
            return 2;
        }
        lua_pushboolean(L, 1);
        lua_insert(L, -(r + 1));
        return r + 1;
    }
    static int AuxWrap(lua_State* L)
    {
        lua_State* co = lua_tothread(L, lua_upvalueindex(1));
        const int r = AuxResume(L, co, lua_gettop(L));
        if (r < 0) {
            if (lua_type(L, -1) == LUA_TSTRING) {
                luaL_where(L, 1);
                lua_insert(L, -2);
                lua_concat(L, 2);
            }
            return lua_error(L);
        }
        return r;
    }
    static int CoWrap(lua_State* L)
    {
        NewThread(L);
        lua_pushcclosure(L, AuxWrap, 1);
        return 1;
    }
    HV_LEFT_BY_LONGJMP static int CoYield(lua_State* L)
    {
        if (gspFinalizerRuns)
            if (lua_State* collector = CollectorOf(L)) RefuseYield(L, collector);
        return lua_yield(L, lua_gettop(L));
    }
    static int CoIsYieldable(lua_State* L)
    {
        lua_pushboolean(L, lua_isyieldable(L) && !CollectorOf(L));
        return 1;
    }
    static int CoRunning(lua_State* L)
    {
        if (lua_State* collector = CollectorOf(L)) {
            // The collector's thread runs the C call that runs this one: it has room for one.
            lua_pushthread(collector);
            lua_xmove(collector, L, 1);
            lua_pushboolean(L, collector == MainThreadOf(L));
            return 2;
        }
        lua_pushboolean(L, lua_pushthread(L));
        return 2;
    }
    static int CoStatus(lua_State* L)
    {
        lua_State* co = lua_tothread(L, 1);
        luaL_argcheck(L, co, 1, "thread expected");
        if (L == co || co == CollectorOf(L)) {
            lua_pushliteral(L, "running");
            return 1;
        }
        switch (lua_status(co)) {
        case LUA_YIELD: lua_pushliteral(L, "suspended"); break;
        case LUA_OK: {
            lua_Debug ar;
            if (lua_getstack(co, 0, &ar) > 0)
                lua_pushliteral(L, "normal");  // it resumed the one that runs
            else if (lua_gettop(co) == 0)
                lua_pushliteral(L, "dead");
            else
                lua_pushliteral(L, "suspended");  // not started yet
            break;
        }
        default: lua_pushliteral(L, "dead"); break;
        }
        return 1;
    }

    // --- xpcall, as Lua's own, calling the script's handler itself; each call notes its frame
    // in the thread's chain, so that the stop can replace its handler.
    static int FinishXPCall(lua_State* L, int status, lua_KContext extra)
    {
        XPCallHead(L) = lua_touserdata(L, 3);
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
        lua_Debug ar;
        lua_getstack(L, 0, &ar);  // this call's frame
        lua_pushlightuserdata(L, XPCallHead(L));
        lua_pushboolean(L, 1);  // first result when the call succeeds
        lua_pushvalue(L, 1);
        lua_rotate(L, 3, 3);  // f, handler, outer xpcall, true, f, arguments...
        XPCallHead(L) = ar.i_ci;
        const int status = lua_pcallk(L, n - 2, LUA_MULTRET, 2, 3, FinishXPCall);
        return FinishXPCall(L, status, 3);
    }

    // --- Finalizers: run in a thread of their own, whose hooks are on (and copied from the
    // thread the collector runs on).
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
        XPCallHead(co) = nullptr;
        lua_insert(L, -2);
        lua_pushvalue(L, 1);
        lua_xmove(L, co, 2);
        FinalizerRun run{co, L, gspFinalizerRuns};
        gspFinalizerRuns = &run;
        const int status = Resume(L, co, 1);
        gspFinalizerRuns = run.mpOuter;
        if (status == LUA_OK) return 0;
        // A stopped finalizer ends quietly: the stop is raised again where the script runs,
        // not at whatever allocation (maybe in a host function) ran the collector.
        if (IsStopped(L)) {
            HookStopped(L);
            return 0;
        }
        if (status == LUA_YIELD) RefuseYield(L, L);  // a yield of a C function's own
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
    // The main thread runs in no xpcall; the threads made later copy its extra space.
    lua_State* main = MainThreadOf(L);
    XPCallHead(main) = nullptr;
    lua_pushcfunction(L, LuaStopAccess::XPCall);
    lua_setglobal(L, "xpcall");
    lua_pushcfunction(L, LuaStopAccess::SetMetatable);
    lua_setglobal(L, "setmetatable");
    if (lua_getglobal(L, "debug") == LUA_TTABLE) {
        lua_pushcfunction(L, LuaStopAccess::DebugSetMetatable);
        lua_setfield(L, -2, "setmetatable");
    }
    lua_settop(L, top);
    if (lua_getglobal(L, "coroutine") == LUA_TTABLE) {
        static const luaL_Reg kForms[] = {
            {"create", LuaStopAccess::CoCreate},       {"resume", LuaStopAccess::CoResume},
            {"wrap", LuaStopAccess::CoWrap},           {"yield", LuaStopAccess::CoYield},
            {"isyieldable", LuaStopAccess::CoIsYieldable}, {"running", LuaStopAccess::CoRunning},
            {"status", LuaStopAccess::CoStatus},       {nullptr, nullptr}};
        luaL_setfuncs(L, kForms, 0);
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
      mnNextAskNs(StopClockNs() + (long long)msPollMs * 1000000LL), mpOuter(gspWatch),
      mpRunningBefore(gspStopRunning.load()), mOldHook(lua_gethook(L)),
      mnOldMask(lua_gethookmask(L)), mnOldCount(lua_gethookcount(L))
{
    gspWatch = this;
    gspStopRunning.store(L);
    // Binds lua_sethook here, so that the tick's handler is not the one to look it up.
    if (!mOldHook) lua_sethook(L, nullptr, 0, 0);
    if (!gsbStopTicking) {
        mbOwnTimer = gsbStopTicking = LuaStopAccess::StartTicks(&mTimer);
        gsnStopTick = 0;
    }
    mbPolling = !gsbStopTicking;
    // Without ticks the hook looks at the clock all along; over a hook of the script's own, never.
    if (mbPolling && (!mOldHook || mOldHook == LuaStopAccess::Hook))
        lua_sethook(L, LuaStopAccess::Hook, kPollingMask, kStopHookEvery);
}

LuaStop_cls::~LuaStop_cls()
{
    // First no thread to set the hook on, then no ticks.
    gspStopRunning.store(mpRunningBefore);
    if (mbOwnTimer) {
        timer_delete(mTimer);
        gsbStopTicking = false;
    }
    if (mpL && lua_gethook(mpL) == LuaStopAccess::Hook) lua_sethook(mpL, mOldHook, mnOldMask, mnOldCount);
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
    // Two reads of this thread's memory and the coarse clock while nothing is due.
    LuaStop_cls* w = gspWatch;
    if (!w || (!w->mbStopped && !LuaStopAccess::IsDue(w))) return false;
    w = LuaStopAccess::WatchOf(L);
    return w && LuaStopAccess::AskWhenDue(w);
}

void LuaStop_cls::RaiseStop(lua_State* L)
{
    LuaStopAccess::RaiseStop(L);
}

void LuaStop_cls::Close(const std::function<void()>& close)
{
    // The state's threads go with it: meanwhile a tick sets the hook only on a finalizer's
    // thread while it runs.
    gspStopRunning.store(nullptr);
    close();
    mpL = nullptr;
}
