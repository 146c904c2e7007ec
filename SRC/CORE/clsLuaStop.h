// Calls into a Lua state of code the user runs by hand (the console's) that the user can stop
// while they run, as a terminal's interpreter is stopped from the keyboard. Such code has no
// budget: a loop that never ends is the user's to end.
//
// While a watch lives, a timer signals its thread every msPollMs. The signal's handler sets a
// count hook on the Lua thread that runs (the watch's, or the coroutine or finalizer the
// stoppable forms below are running), which at the next instruction asks the caller whether to
// stop and takes itself away again: between two ticks the script runs without any hook. A C
// function that takes long (a program started with os.execute) is asked about as soon as it
// returns. Where no timer can be had (or under ThreadSanitizer, which holds signals back until
// the thread calls into the C library), a count hook looks at the clock every so many
// instructions and at every return instead. Once the caller says yes the script is stopped at
// its next instruction, and again at every later instruction, call and return of that thread
// until the watch ends, so that a pcall or a coroutine in it that catches the stop gets no
// further. The hook runs between instructions of the script and when a function has returned,
// never inside a host function: what a host function changes is changed whole.
//
// Lua runs two kinds of code with hooks off: a message handler called for an error that a hook
// raised, and a finalizer (__gc). OpenStoppable gives the state forms of xpcall, setmetatable,
// debug.setmetatable and the coroutine functions under which neither can escape the stop: once
// the stop is raised, the handler of every xpcall the thread runs in is replaced by one that
// returns the stop; a finalizer runs in a thread of its own, where hooks are on, and which the
// coroutine functions take for the thread the collector ran on (a yield there fails as Lua's
// does); one that falls due outside a watch, or after the stop, waits for a later collection. A
// hook of the script's own (debug.sethook) is left alone: while one is set on the thread that
// runs, the stop does not reach it, nor a function put into __gc after setmetatable. Its
// os.execute waits for the program while asking about the stop, so that the caller can keep
// its windows answering; the stop then comes when the program has ended.
#pragma once
#include <lua.hpp>

#include <time.h>

#include <functional>

class LuaStop_cls {
public:
    static constexpr int msPollMs = 20;
    // The error a stopped call ends with (what a pcall in the script sees, if it looks).
    static const char* const msStopMessage;
    // Tests set it: watches made meanwhile look at the clock from a count hook, as where no
    // timer can be had.
    static bool msbTimerOff;

    // Once, when the state's standard libraries are open and before any script runs in it.
    static void OpenStoppable(lua_State* L);

    // From now until the watch ends, code that runs in L on this thread can be stopped:
    // `askStop` is called on this thread while it runs (again while os.execute waits, also
    // after it said yes). The state's own hook is put back at the end. The state is closed
    // only through Close while a watch over it lives.
    LuaStop_cls(lua_State* L, std::function<bool()> askStop);
    ~LuaStop_cls();
    LuaStop_cls(const LuaStop_cls&) = delete;
    LuaStop_cls& operator=(const LuaStop_cls&) = delete;

    // lua_pcall without a message handler. A call that ended because of the stop has
    // msStopMessage as its error, whatever the script made of it.
    int Call(int nargs, int nresults);
    // Whether askStop has said yes.
    bool IsStopped() const { return mbStopped; }
    // Closes the state through `close`, its finalizers still watched; the watch then leaves it.
    void Close(const std::function<void()>& close);

    // For a host function that can run long on ordinary input (a pattern match, a load): true
    // once the stop has been asked of the watch over L, asking the caller when that is due and
    // cheap otherwise. Such a function calls it every few thousand steps and, once it is true,
    // lets go of what it holds and calls RaiseStop.
    static bool PollFromHost(lua_State* L);
    // Ends the running code of L with the stop.
    [[noreturn]] static void RaiseStop(lua_State* L);

private:
    friend struct LuaStopAccess;
    lua_State* mpL;
    lua_State* mpMain;
    std::function<bool()> mAskStop;
    long long mnNextAskNs;
    bool mbStopped = false;
    // Without ticks: the count hook looks at the clock.
    bool mbPolling = false;
    bool mbOwnTimer = false;
    timer_t mTimer{};
    LuaStop_cls* mpOuter;
    lua_State* mpRunningBefore;
    lua_Hook mOldHook;
    int mnOldMask;
    int mnOldCount;
};
