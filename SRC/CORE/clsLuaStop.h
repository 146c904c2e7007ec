// Calls into a Lua state of code the user runs by hand (the console's) that the user can stop
// while they run, as a terminal's interpreter is stopped from the keyboard. Such code has no
// budget: a loop that never ends is the user's to end. A count hook looks at the clock every
// so many instructions and, about every msPollMs of the call, asks the caller whether to stop;
// once the answer is yes the script is stopped at its next instruction, and again at every
// later instruction and call until the call has ended, so that a pcall or a coroutine in it
// that catches the stop gets no further. The hook runs between instructions of the script,
// never inside a host function it called: what a host function changes is changed whole.
// Work inside one C function (a program started with os.execute, a read from the terminal)
// is not cut short; the stop comes when it returns.
#pragma once
#include <lua.hpp>

#include <functional>

class LuaStop_cls {
public:
    static constexpr int msPollMs = 20;
    // The error a stopped call ends with (what a pcall in the script sees, if it looks).
    static const char* const msStopMessage;

    // lua_pcall without a message handler. `askStop` is called on this thread while the call
    // runs; `stopped` tells whether the call ended because it answered true, in which case the
    // error on the stack is msStopMessage. The state's own hook is put back afterwards.
    static int ProtectedCall(lua_State* L, int nargs, int nresults, const std::function<bool()>& askStop,
                             bool& stopped);
};
