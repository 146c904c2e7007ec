// Calls into a Lua state of code the user runs by hand (the console's) that the user can stop
// while they run, as a terminal's interpreter is stopped from the keyboard. Such code has no
// budget: a loop that never ends is the user's to end.
//
// While a watch lives, a hook looks at the clock every so many instructions and at every
// function return, and about every msPollMs asks the caller whether to stop; once the answer is
// yes the script is stopped at its next instruction, and again at every later instruction, call
// and return until the watch ends, so that a pcall or a coroutine in it that catches the stop
// gets no further. The hook runs between instructions of the script and when a function has
// returned, never inside a host function: what a host function changes is changed whole, and a
// C function that takes long (a program started with os.execute) is stopped as soon as it
// returns.
//
// Lua runs two kinds of code with hooks off: a message handler called for an error that a hook
// raised, and a finalizer (__gc). OpenStoppable gives the state forms of xpcall, setmetatable
// and debug.setmetatable under which neither can escape the stop: a handler is not run once the
// stop is raised, and a finalizer runs in a thread of its own, where hooks are on; one that
// falls due outside a watch, or after the stop, waits for a later collection. (A function put
// into __gc after setmetatable, or a hook of the script's own from debug.sethook, is beyond
// reach.) Its os.execute waits for the program while asking about the stop, so that the caller
// can keep its windows answering; the stop then comes when the program has ended.
#pragma once
#include <lua.hpp>

#include <functional>

class LuaStop_cls {
public:
    static constexpr int msPollMs = 20;
    // The error a stopped call ends with (what a pcall in the script sees, if it looks).
    static const char* const msStopMessage;

    // Once, when the state's standard libraries are open and before any script runs in it.
    static void OpenStoppable(lua_State* L);

    // From now until the watch ends, code that runs in L on this thread can be stopped:
    // `askStop` is called on this thread while it runs (again while os.execute waits, also
    // after it said yes). The state's own hook is put back at the end.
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
    LuaStop_cls* mpOuter;
    lua_Hook mOldHook;
    int mnOldMask;
    int mnOldCount;
};
