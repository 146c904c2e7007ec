// Lua states for text that comes inside a project file (parameter expressions, index scripts,
// per-particle scripts, calculator text). Such text may come from anyone, so its state cannot
// start programs or touch files, cannot install finalizers, stays within a memory cap, and every
// call into it ends in bounded time with msStopMessage, whatever the script does: a step budget
// charged by a count and call hook and by the library functions that loop in C, a wall-clock
// deadline behind it, and a stop that no pcall, xpcall or load can catch.
#pragma once
#include <lua.hpp>

#include <cstddef>

class LuaRestricted_cls {
public:
    static constexpr size_t msMemoryCap = 256u << 20;
    // The longest string such a state makes. One comparison, concatenation or library call
    // runs through its strings in one step that no hook interrupts: their size bounds how far
    // a single step can run past the deadline.
    static constexpr size_t msStringCap = 1u << 20;
    // The longest format of string.pack, unpack and packsize, which loop over it in one call.
    static constexpr size_t msFormatCap = 4096;
    // Steps per call: Lua instructions, function calls and the work units of the library loops.
    static constexpr long long msStepBudget = 50000000;
    // Default wall-clock limit per call, for single steps that take long (huge string compares).
    static constexpr int msTimeBudgetMs = 1000;
    static const char* const msStopMessage;

    // A new state with the capped allocator and no libraries; null when it cannot be created.
    // With `arena` its objects lie in the parameter arena (clsParamArena.h), in huge pages beside
    // each other: for states whose functions a frame calls by the thousand.
    static lua_State* NewState(bool arena = false);
    static bool IsRestricted(lua_State* L);
    // While on, a state made with `arena` cuts its new objects but strings one after the other,
    // packed at Lua's alignment, from a run of the arena of about `bytes` (given back whole once
    // they are all freed); GetInOrderBlock then tells where the `index`th of the first eight lies
    // (null past them), the bytes Lua asked for and the type code it gave (0 for its arrays). For
    // objects that calls read together, so that they can be asked for ahead in a few lines.
    static void SetInOrder(lua_State* L, bool on, size_t bytes = 0);
    static const void* GetInOrderBlock(lua_State* L, int index, size_t& bytes, int& kind);
    // The restricted libraries: base without files, string, table, math, utf8, and os with the
    // clock and calendar functions only; the functions that could escape the limits replaced.
    static void OpenLibraries(lua_State* L);
    // lua_close with the memory cap in force; frees the cap's bookkeeping.
    static void CloseState(lua_State* L);
    // lua_pcall without a message handler, under the budget and the memory cap when the state
    // is restricted. A stopped call leaves msStopMessage as its error.
    static int ProtectedCall(lua_State* L, int nargs, int nresults);
    // Charges work done inside a C function of a restricted state to the running call's
    // budget; raises the stop error when the budget or the time is spent.
    static void Charge(lua_State* L, long long steps);
    // The wall-clock limit of the calls that start from now on, for every restricted state of
    // the process; 0 leaves the step budget alone in charge. Tests set it so that their verdict
    // never hangs on how fast the machine is.
    static void SetTimeBudgetMs(int ms);
    static int GetTimeBudgetMs();
    // The steps of the calls that start from now on (msStepBudget when not positive). The fuzz
    // programs lower it: a script that loops until stopped should not cost a tenth of a second.
    static void SetStepBudget(long long steps);
    static long long GetStepBudget();

    // Lua's test of a table argument, for the forms of the table functions here and in the
    // console: a table, or a value whose metatable has the fields the use asks for; the error
    // names the argument as Lua's does.
    enum { TABLE_READ = 1, TABLE_WRITE = 2, TABLE_LENGTH = 4 };
    static void CheckTableLike(lua_State* L, int arg, int what);
};
