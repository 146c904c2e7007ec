#include "CORE/clsLuaRestricted.h"

#include <time.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <initializer_list>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "CORE/clsLuaPattern.h"
#include "CORE/clsParamArena.h"

const char* const LuaRestricted_cls::msStopMessage = "script stopped: it ran too long";

namespace {

const int kOrderKept = 8;  // blocks noted in a row while an arena state allocates in order

// Arena states: while inOrder, new blocks are cut one after the other from a run of the arena
// taken for them (as long as it lasts), and the first kOrderKept of them are noted. A run goes
// back to the arena as one block once all that was cut from it has been freed, so that a state
// that loads and frees functions again and again takes the same runs again. Kept apart from the
// sandbox, which every call reads beside the state's own first lines.
struct ArenaRuns {
    struct Run {
        char* base;
        size_t bytes;
        int live;  // blocks cut from it and not freed
    };
    std::vector<Run> runs;  // by base
    bool inOrder = false;
    char* runNext = nullptr;  // the run being cut while inOrder
    char* runEnd = nullptr;
    int orderBlocks = 0;  // blocks noted in a row
    char* orderFirst = nullptr;
    char* orderEnd[kOrderKept] = {};
    size_t orderBytes[kOrderKept] = {};  // as asked for
    int orderKind[kOrderKept] = {};      // the type code Lua gave with the request
};

// Everything a restricted state needs besides Lua's own data: the memory count for the cap and
// the budget of the call that runs. The allocator's user data; the state's extra space points
// at it too, for the hook.
struct Sandbox {
    size_t used = 0;
    bool enforce = false;  // the cap holds (during our calls and while the state closes)
    bool stopped = false;  // the budget ran out: nothing may run on until the outermost call ends
    int depth = 0;         // nesting of our protected calls
    long long steps = 0;
    long long deadlineNs = 0;
    size_t stringBlockMax = 0;  // a string's block with msStringCap bytes; 0 until measured
    bool measureString = false;  // the next new string tells the size of Lua's string header
    ArenaRuns* arena = nullptr;  // states whose objects lie in the parameter arena
};

const int kHookEvery = 250;  // instructions between two count-hook events
const int kStepsPerCall = 10;  // a call costs about as much as ten instructions
const int kStepsPerElement = 8;  // one element moved by a table function
const int kHookMask = LUA_MASKCOUNT | LUA_MASKCALL;
const size_t kLargeAllocation = 1u << 20;  // larger growth also looks at the clock
const char* const kStopKey = "HvStopMessage";  // registry: keeps the interned stop text alive
std::atomic<int> gsTimeBudgetMs{LuaRestricted_cls::msTimeBudgetMs};  // states run on worker threads too
std::atomic<long long> gsStepBudget{LuaRestricted_cls::msStepBudget};

long long NowNs()
{
    // The coarse clock is read in every hook event; a few milliseconds of resolution will do.
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

// The run a block was cut from, or null.
ArenaRuns::Run* RunOf(ArenaRuns* a, const void* p)
{
    const char* c = static_cast<const char*>(p);
    auto it = std::upper_bound(a->runs.begin(), a->runs.end(), c,
                               [](const char* at, const ArenaRuns::Run& r) { return at < r.base; });
    if (it == a->runs.begin()) return nullptr;
    --it;
    return c < it->base + it->bytes ? &*it : nullptr;
}

// Gives a block back: to its run, which goes back whole with its last block (unless it is still
// being cut), or to the arena.
void ReleaseBlock(ArenaRuns* a, void* p, size_t bytes)
{
    if (!p) return;
    if (ArenaRuns::Run* run = a->runs.empty() ? nullptr : RunOf(a, p)) {
        if (--run->live == 0 && !(a->runEnd && run->base + run->bytes == a->runEnd)) {
            ParamArena_cls::Release(run->base, run->bytes);
            a->runs.erase(a->runs.begin() + (run - a->runs.data()));
        }
        return;
    }
    ParamArena_cls::Release(p, bytes);
}

// Blocks cut in order are packed at Lua's alignment instead of whole lines: a function's closure,
// prototype, code and constants then take three lines instead of five.
constexpr size_t kRunGrain = 8;
static_assert(alignof(lua_Number) <= kRunGrain && alignof(void*) <= kRunGrain && alignof(lua_Integer) <= kRunGrain,
              "what Lua aligns its blocks for");

size_t GrainBytes(size_t bytes, size_t grain)
{
    return (bytes + grain - 1) / grain * grain;
}

// The next block cut from the run being cut (its first ones noted, with the type code `kind`);
// null when the run has no room left.
void* CutInOrder(ArenaRuns* a, size_t bytes, int kind)
{
    const size_t need = GrainBytes(bytes, kRunGrain);
    if (!a->runNext || (size_t)(a->runEnd - a->runNext) < need) return nullptr;
    char* p = a->runNext;
    a->runNext += need;
    RunOf(a, p)->live++;
    if (a->orderBlocks < kOrderKept) {
        if (a->orderBlocks == 0) a->orderFirst = p;
        a->orderEnd[a->orderBlocks] = p + need;
        a->orderBytes[a->orderBlocks] = bytes;
        a->orderKind[a->orderBlocks++] = kind;
    }
    return p;
}

// Moves a block of the arena to one of another size; the block stays where it is while its size
// keeps its number of lines (of grains, in a run). New objects other than strings are cut in
// order while that is on: a string may be one the state keeps longer than the function, and an
// existing block that grows (the stack, the string table) is none of the function's. `kind` is
// Lua's type code of a new object. Null when the arena has no memory.
void* ArenaRealloc(ArenaRuns* a, void* ptr, size_t old, size_t nsize, int kind)
{
    if (ptr) {
        const size_t grain = a->runs.empty() || !RunOf(a, ptr) ? ParamArena_cls::LineBytes : kRunGrain;
        if (GrainBytes(old, grain) == GrainBytes(nsize, grain)) return ptr;
    }
    void* p = a->inOrder && !ptr && kind != LUA_TSTRING ? CutInOrder(a, nsize, kind) : nullptr;
    if (!p) {
        try {
            p = ParamArena_cls::Allocate(nsize);
        } catch (...) {
            // A block that shrinks may stay as it is: it is larger than asked for, and given
            // back with the smaller size it only loses its tail.
            return ptr && nsize < old ? ptr : nullptr;
        }
    }
    if (ptr) {
        std::memcpy(p, ptr, old < nsize ? old : nsize);
        ReleaseBlock(a, ptr, old);
    }
    return p;
}

template <bool Arena>
void* CappedAlloc(void* ud, void* ptr, size_t osize, size_t nsize)
{
    Sandbox* sb = static_cast<Sandbox*>(ud);
    const size_t old = ptr ? osize : 0;  // without a block, osize is a type code
    if (nsize == 0) {
        if (Arena)
            ReleaseBlock(sb->arena, ptr, old);
        else
            std::free(ptr);
        sb->used -= old;
        return nullptr;
    }
    // Outside our calls nothing is refused: the host's own pushes must never meet a memory
    // error without a protected call around them.
    if (sb->enforce && nsize > old) {
        const size_t cap = LuaRestricted_cls::msMemoryCap;
        if (sb->stopped || sb->used > cap || nsize - old > cap - sb->used) return nullptr;
        // A new object of the string type: its header and bytes come in one block.
        if (!ptr && osize == LUA_TSTRING && sb->stringBlockMax && nsize > sb->stringBlockMax) return nullptr;
        if (nsize - old >= kLargeAllocation && NowNs() >= sb->deadlineNs) {
            sb->stopped = true;
            return nullptr;
        }
    }
    if (sb->measureString && !ptr && osize == LUA_TSTRING) {
        sb->measureString = false;
        sb->stringBlockMax = nsize - std::strlen(LuaRestricted_cls::msStopMessage) + LuaRestricted_cls::msStringCap;
    }
    void* p = Arena ? ArenaRealloc(sb->arena, ptr, old, nsize, ptr ? -1 : (int)osize) : std::realloc(ptr, nsize);
    if (p) sb->used = sb->used - old + nsize;
    return p;
}

Sandbox* SandboxOf(lua_State* L)
{
    void* ud = nullptr;
    if (!L) return nullptr;
    const lua_Alloc f = lua_getallocf(L, &ud);
    if (f != CappedAlloc<false> && f != CappedAlloc<true>) return nullptr;
    return static_cast<Sandbox*>(ud);
}

Sandbox* Self(lua_State* L)
{
    return *static_cast<Sandbox**>(lua_getextraspace(L));
}

[[noreturn]] void RaiseStop(lua_State* L)
{
    // The text is interned and kept alive in the registry: pushing it allocates nothing.
    lua_pushstring(L, LuaRestricted_cls::msStopMessage);
    lua_error(L);
    std::abort();  // not reached: lua_error does not return
}

void BudgetHook(lua_State* L, lua_Debug* ar);

// From now on every instruction and every call raises the stop again, so that nothing the
// script does after catching it gets anywhere.
[[noreturn]] void Stop(lua_State* L, Sandbox* sb)
{
    sb->stopped = true;
    lua_sethook(L, BudgetHook, kHookMask, 1);
    RaiseStop(L);
}

void Spend(lua_State* L, Sandbox* sb, long long steps)
{
    sb->steps -= steps;
    if (sb->steps < 0 || NowNs() >= sb->deadlineNs) Stop(L, sb);
}

void BudgetHook(lua_State* L, lua_Debug* ar)
{
    Sandbox* sb = Self(L);
    if (sb->stopped) RaiseStop(L);
    Spend(L, sb, ar->event == LUA_HOOKCOUNT ? kHookEvery : kStepsPerCall);
}

// Raises the stop when it happened inside a call that a library function protected.
void RaiseIfStopped(lua_State* L)
{
    if (Self(L)->stopped) RaiseStop(L);
}

int PanicToStderr(lua_State* L)
{
    const char* msg = lua_tostring(L, -1);
    std::fprintf(stderr, "Lua panic: %s\n", msg ? msg : "(error object is not a string)");
    std::fflush(stderr);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Base library replacements

// pcall and xpcall catch errors but never the stop. Without a message handler in Lua's own
// slot: a handler runs there with hooks off, out of reach of the budget.
int SafePCall(lua_State* L)
{
    luaL_checkany(L, 1);
    RaiseIfStopped(L);
    lua_pushboolean(L, 1);  // first result when the call succeeds
    lua_insert(L, 1);
    int status = lua_pcall(L, lua_gettop(L) - 2, LUA_MULTRET, 0);
    RaiseIfStopped(L);
    if (status != LUA_OK) {
        lua_pushboolean(L, 0);
        lua_pushvalue(L, -2);
        return 2;
    }
    return lua_gettop(L);
}

// The handler runs after the failed call, as an ordinary call under the budget; what it
// returns (or the error it raises) is the second result.
int SafeXPCall(lua_State* L)
{
    int n = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    RaiseIfStopped(L);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);  // f, handler, true, f, arguments...
    int status = lua_pcall(L, n - 2, LUA_MULTRET, 0);
    RaiseIfStopped(L);
    if (status == LUA_OK) return lua_gettop(L) - 2;
    lua_pushvalue(L, 2);
    lua_insert(L, -2);  // handler, error
    lua_pcall(L, 1, 1, 0);
    RaiseIfStopped(L);
    lua_pushboolean(L, 0);
    lua_insert(L, -2);
    return 2;
}

// load with the mode always "t" (Lua does not verify binary chunks). Its parser is protected:
// a reader function stopped inside it must not be taken for an ordinary failure.
int SafeLoad(lua_State* L)
{
    int n = lua_gettop(L);
    if (n >= 3) {
        lua_pushliteral(L, "t");
        lua_replace(L, 3);
    } else {
        lua_settop(L, 2);
        lua_pushliteral(L, "t");
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    RaiseIfStopped(L);
    return lua_gettop(L);
}

// setmetatable without finalizers: a __gc runs at some later allocation, outside any
// protected call and outside the budget. Lua marks an object for finalization only when its
// metatable has __gc at this moment, so a field added later arms nothing.
int SafeSetMetatable(lua_State* L)
{
    int t = lua_type(L, 2);
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_argcheck(L, t == LUA_TNIL || t == LUA_TTABLE, 2, "nil or table expected");
    if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL)
        return luaL_error(L, "cannot change a protected metatable");
    if (t == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");
        if (lua_rawget(L, 2) != LUA_TNIL) return luaL_error(L, "finalizers (__gc) are not available here");
        lua_pop(L, 1);
    }
    lua_settop(L, 2);
    lua_setmetatable(L, 1);
    return 1;
}

// collectgarbage answers questions only; nothing changes the collector or makes it run.
int SafeCollectGarbage(lua_State* L)
{
    static const char* const options[] = {"stop", "restart", "collect", "count", "step",
                                          "setpause", "setstepmul", "isrunning", nullptr};
    int o = luaL_checkoption(L, 1, "collect", options);
    switch (o) {
    case 2:  // collect: the collector keeps its own pace
        lua_pushinteger(L, 0);
        return 1;
    case 3:
        lua_pushnumber(L, (lua_Number)lua_gc(L, LUA_GCCOUNT, 0) + (lua_Number)lua_gc(L, LUA_GCCOUNTB, 0) / 1024);
        return 1;
    case 4:
        lua_pushboolean(L, 0);
        return 1;
    case 7:
        lua_pushboolean(L, lua_gc(L, LUA_GCISRUNNING, 0));
        return 1;
    default:
        return luaL_error(L, "collectgarbage('%s') is not available here", options[o]);
    }
}

// string.rep that fills its result by doubling what it has written: Lua's own copies the
// string once per repeat, which for one character and a count of 1e8 is 1e8 copies, and for
// an empty string copies nothing for ever. The result is allocated first, within the string cap.
int SafeRep(lua_State* L)
{
    size_t l = 0, lsep = 0;
    const char* s = luaL_checklstring(L, 1, &l);
    lua_Integer n = luaL_checkinteger(L, 2);
    const char* sep = luaL_optlstring(L, 3, "", &lsep);
    if (n <= 0 || (l == 0 && lsep == 0)) {
        lua_pushliteral(L, "");
        return 1;
    }
    const size_t maxSize = LuaRestricted_cls::msStringCap;
    if (l + lsep < l || l + lsep > maxSize / (size_t)n) return luaL_error(L, "resulting string too large");
    const size_t total = (size_t)n * l + (size_t)(n - 1) * lsep;
    LuaRestricted_cls::Charge(L, (long long)(total / 64));
    luaL_Buffer b;
    char* p = luaL_buffinitsize(L, &b, total);
    std::memcpy(p, s, l);
    size_t done = l;
    if (n > 1) {  // then (sep, s) n - 1 times, doubling the repeats written so far
        const size_t unit = lsep + l;
        std::memcpy(p + done, sep, lsep);
        std::memcpy(p + done + lsep, s, l);
        done += unit;
        while (done < total) {
            size_t copy = done - l;  // whole units after the first s
            if (copy > total - done) copy = total - done;
            std::memcpy(p + done, p + l, copy);
            done += copy;
        }
    }
    luaL_pushresultsize(&b, total);
    return 1;
}

// string.pack, unpack and packsize with their format's length bounded: each loops over the
// format inside one call, out of the hook's reach. The original is the upvalue; the format is
// the first argument of all three.
int BoundedFormat(lua_State* L)
{
    size_t len = 0;
    luaL_checklstring(L, 1, &len);
    if (len > LuaRestricted_cls::msFormatCap) return luaL_argerror(L, 1, "format too long");
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// ---------------------------------------------------------------------------------------------
// Table library replacements: their loops run inside one C call and are charged per element.

enum { TAB_R = LuaRestricted_cls::TABLE_READ, TAB_W = LuaRestricted_cls::TABLE_WRITE, TAB_L = LuaRestricted_cls::TABLE_LENGTH };

void CheckTable(lua_State* L, int arg, int what)
{
    LuaRestricted_cls::CheckTableLike(L, arg, what);
}

lua_Integer LengthOf(lua_State* L, int arg, int what)
{
    CheckTable(L, arg, what | TAB_L);
    return luaL_len(L, arg);
}

struct Meter {
    lua_State* L;
    int count = 0;
    void Tick()
    {
        if (++count == 1024) {
            LuaRestricted_cls::Charge(L, (long long)count * kStepsPerElement);
            count = 0;
        }
    }
};

int SafeInsert(lua_State* L)
{
    lua_Integer len = LengthOf(L, 1, TAB_R | TAB_W);
    lua_Integer e = (lua_Integer)((lua_Unsigned)len + 1u);  // first empty element
    lua_Integer pos;
    switch (lua_gettop(L)) {
    case 2:
        pos = e;
        break;
    case 3: {
        pos = luaL_checkinteger(L, 2);
        luaL_argcheck(L, 1 <= pos && pos <= e, 2, "position out of bounds");
        Meter meter{L};
        for (lua_Integer i = e; i > pos; i--) {
            meter.Tick();
            lua_geti(L, 1, i - 1);
            lua_seti(L, 1, i);
        }
        break;
    }
    default:
        return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    lua_seti(L, 1, pos);
    return 0;
}

int SafeRemove(lua_State* L)
{
    lua_Integer size = LengthOf(L, 1, TAB_R | TAB_W);
    lua_Integer pos = luaL_optinteger(L, 2, size);
    if (pos != size)
        luaL_argcheck(L, 1 <= pos && (lua_Unsigned)pos <= (lua_Unsigned)size + 1u, 1, "position out of bounds");
    lua_geti(L, 1, pos);
    Meter meter{L};
    for (; pos < size; pos++) {
        meter.Tick();
        lua_geti(L, 1, pos + 1);
        lua_seti(L, 1, pos);
    }
    lua_pushnil(L);
    lua_seti(L, 1, pos);
    return 1;
}

int SafeMove(lua_State* L)
{
    lua_Integer f = luaL_checkinteger(L, 2);
    lua_Integer e = luaL_checkinteger(L, 3);
    lua_Integer t = luaL_checkinteger(L, 4);
    int tt = !lua_isnoneornil(L, 5) ? 5 : 1;
    CheckTable(L, 1, TAB_R);
    CheckTable(L, tt, TAB_W);
    if (e >= f) {
        luaL_argcheck(L, f > 0 || e < LUA_MAXINTEGER + f, 3, "too many elements to move");
        lua_Integer n = e - f + 1;
        luaL_argcheck(L, t <= LUA_MAXINTEGER - n + 1, 4, "destination wrap around");
        Meter meter{L};
        if (t > e || t <= f || (tt != 1 && !lua_compare(L, 1, tt, LUA_OPEQ))) {
            for (lua_Integer i = 0; i < n; i++) {
                meter.Tick();
                lua_geti(L, 1, f + i);
                lua_seti(L, tt, t + i);
            }
        } else {
            for (lua_Integer i = n - 1; i >= 0; i--) {
                meter.Tick();
                lua_geti(L, 1, f + i);
                lua_seti(L, tt, t + i);
            }
        }
    }
    lua_pushvalue(L, tt);
    return 1;
}

// The default order of table.sort as a function, so that every comparison is a call the hook
// charges.
int LessThan(lua_State* L)
{
    lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPLT));
    return 1;
}

int SafeSort(lua_State* L)
{
    CheckTable(L, 1, TAB_R | TAB_W | TAB_L);
    if (lua_isnoneornil(L, 2)) {
        lua_settop(L, 1);
        lua_pushcfunction(L, LessThan);
    } else {
        luaL_checktype(L, 2, LUA_TFUNCTION);
        lua_settop(L, 2);
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, 2, 0);
    return 0;
}

void SetField(lua_State* L, int table, const char* name, lua_CFunction f, bool keepOriginal)
{
    table = lua_absindex(L, table);
    if (keepOriginal) {
        lua_getfield(L, table, name);
        lua_pushcclosure(L, f, 1);
    } else {
        lua_pushcfunction(L, f);
    }
    lua_setfield(L, table, name);
}

}  // namespace

lua_State* LuaRestricted_cls::NewState(bool arena)
{
    Sandbox* sb = new (std::nothrow) Sandbox;
    if (!sb) return nullptr;
    if (arena && !(sb->arena = new (std::nothrow) ArenaRuns)) {
        delete sb;
        return nullptr;
    }
    lua_State* L = lua_newstate(arena ? CappedAlloc<true> : CappedAlloc<false>, sb);
    if (!L) {
        delete sb->arena;
        delete sb;
        return nullptr;
    }
    *static_cast<Sandbox**>(lua_getextraspace(L)) = sb;
    lua_atpanic(L, PanicToStderr);
    sb->measureString = true;  // the stop text is the state's first string of its length
    lua_pushstring(L, msStopMessage);
    lua_setfield(L, LUA_REGISTRYINDEX, kStopKey);
    return L;
}

bool LuaRestricted_cls::IsRestricted(lua_State* L)
{
    return SandboxOf(L) != nullptr;
}

void LuaRestricted_cls::OpenLibraries(lua_State* L)
{
    luaL_requiref(L, "_G", luaopen_base, 1);
    lua_pop(L, 1);
    lua_pushnil(L);
    lua_setglobal(L, "dofile");
    lua_pushnil(L);
    lua_setglobal(L, "loadfile");
    lua_pushglobaltable(L);
    SetField(L, -1, "load", SafeLoad, true);
    SetField(L, -1, "pcall", SafePCall, false);
    SetField(L, -1, "xpcall", SafeXPCall, false);
    SetField(L, -1, "setmetatable", SafeSetMetatable, false);
    SetField(L, -1, "collectgarbage", SafeCollectGarbage, false);
    lua_pop(L, 1);

    luaL_requiref(L, LUA_STRLIBNAME, luaopen_string, 1);  // also the methods of every string
    SetField(L, -1, "rep", SafeRep, false);
    SetField(L, -1, "find", LuaPattern_cls::Find, false);
    SetField(L, -1, "match", LuaPattern_cls::Match, false);
    SetField(L, -1, "gmatch", LuaPattern_cls::GMatch, false);
    SetField(L, -1, "gsub", LuaPattern_cls::GSub, false);
    for (const char* name : {"pack", "unpack", "packsize"}) SetField(L, -1, name, BoundedFormat, true);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    SetField(L, -1, "insert", SafeInsert, false);
    SetField(L, -1, "remove", SafeRemove, false);
    SetField(L, -1, "move", SafeMove, false);
    SetField(L, -1, "sort", SafeSort, true);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_UTF8LIBNAME, luaopen_utf8, 1);
    lua_pop(L, 4);

    // os with the clock and calendar functions only.
    luaL_requiref(L, LUA_OSLIBNAME, luaopen_os, 0);
    lua_newtable(L);
    for (const char* keep : {"time", "clock", "date"}) {
        lua_getfield(L, -2, keep);
        lua_setfield(L, -2, keep);
    }
    lua_pushvalue(L, -1);
    lua_setglobal(L, LUA_OSLIBNAME);
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_insert(L, -2);
    lua_setfield(L, -2, LUA_OSLIBNAME);  // the full table is no longer reachable
    lua_pop(L, 2);
}

void LuaRestricted_cls::CloseState(lua_State* L)
{
    if (!L) return;
    Sandbox* sb = SandboxOf(L);
    if (sb) {
        sb->enforce = true;
        sb->stopped = false;
        sb->deadlineNs = LLONG_MAX;
    }
    lua_close(L);
    if (sb && sb->arena) {
        for (const ArenaRuns::Run& run : sb->arena->runs) ParamArena_cls::Release(run.base, run.bytes);  // none is left after a close
        delete sb->arena;
    }
    delete sb;
}

void LuaRestricted_cls::SetInOrder(lua_State* L, bool on, size_t bytes)
{
    Sandbox* sb = SandboxOf(L);
    ArenaRuns* a = sb ? sb->arena : nullptr;
    if (!a) return;
    if (on == a->inOrder) return;
    a->inOrder = on;
    if (on) {
        a->orderBlocks = 0;
        a->runNext = a->runEnd = nullptr;
        // Runs of a few sizes only, so that one given back serves a later one.
        size_t run = 8 * ParamArena_cls::LineBytes;
        while (run < bytes && run < ParamArena_cls::MostBytes) run *= 2;
        char* base = nullptr;
        try {
            base = static_cast<char*>(ParamArena_cls::Allocate(run));
            const ArenaRuns::Run r = {base, run, 0};
            a->runs.insert(std::upper_bound(a->runs.begin(), a->runs.end(), r,
                                             [](const ArenaRuns::Run& x, const ArenaRuns::Run& y) { return x.base < y.base; }),
                            r);
        } catch (...) {
            if (base) ParamArena_cls::Release(base, run);
            return;  // blocks come from the arena as at other times
        }
        a->runNext = base;
        a->runEnd = base + run;
        return;
    }
    if (a->runEnd) {
        ArenaRuns::Run* run = RunOf(a, a->runEnd - 1);
        a->runNext = a->runEnd = nullptr;
        if (run && run->live == 0) {
            ParamArena_cls::Release(run->base, run->bytes);
            a->runs.erase(a->runs.begin() + (run - a->runs.data()));
        }
    }
}

const void* LuaRestricted_cls::GetInOrderBlock(lua_State* L, int index, size_t& bytes, int& kind)
{
    bytes = 0;
    kind = -1;
    Sandbox* sb = SandboxOf(L);
    const ArenaRuns* a = sb ? sb->arena : nullptr;
    if (!a || index < 0 || index >= a->orderBlocks || a->orderBlocks > kOrderKept) return nullptr;
    bytes = a->orderBytes[index];
    kind = a->orderKind[index];
    return index == 0 ? a->orderFirst : a->orderEnd[index - 1];
}

int LuaRestricted_cls::ProtectedCall(lua_State* L, int nargs, int nresults)
{
    Sandbox* sb = SandboxOf(L);
    if (!sb) return lua_pcall(L, nargs, nresults, 0);
    const int base = lua_gettop(L) - nargs - 1;
    const bool outer = sb->depth == 0;
    if (outer) {
        // Garbage left by a call that failed near the cap is collected first: buffers the
        // libraries grow bypass the collector's accounting and would be refused otherwise.
        if (sb->used > msMemoryCap / 2) {
            sb->enforce = false;
            lua_gc(L, LUA_GCCOLLECT, 0);
        }
        sb->steps = gsStepBudget.load(std::memory_order_relaxed);
        const int budgetMs = gsTimeBudgetMs.load(std::memory_order_relaxed);
        sb->deadlineNs = budgetMs > 0 ? NowNs() + (long long)budgetMs * 1000000LL : LLONG_MAX;
        sb->stopped = false;
        sb->enforce = true;
        lua_sethook(L, BudgetHook, kHookMask, kHookEvery);
    }
    int rc = LUA_ERRRUN;
    if (!sb->stopped) {
        sb->depth++;
        rc = lua_pcall(L, nargs, nresults, 0);
        sb->depth--;
    }
    if (sb->stopped) {
        lua_settop(L, base);
        lua_pushstring(L, msStopMessage);
        rc = LUA_ERRRUN;
    }
    if (outer) {
        lua_sethook(L, nullptr, 0, 0);
        sb->enforce = false;
        sb->stopped = false;
    }
    return rc;
}

void LuaRestricted_cls::Charge(lua_State* L, long long steps)
{
    Sandbox* sb = SandboxOf(L);
    if (!sb || sb->depth == 0) return;
    if (sb->stopped) RaiseStop(L);
    Spend(L, sb, steps);
}

void LuaRestricted_cls::SetTimeBudgetMs(int ms)
{
    gsTimeBudgetMs.store(ms > 0 ? ms : 0, std::memory_order_relaxed);
}

void LuaRestricted_cls::SetStepBudget(long long steps)
{
    gsStepBudget.store(steps > 0 ? steps : msStepBudget, std::memory_order_relaxed);
}

long long LuaRestricted_cls::GetStepBudget()
{
    return gsStepBudget.load(std::memory_order_relaxed);
}

int LuaRestricted_cls::GetTimeBudgetMs()
{
    return gsTimeBudgetMs.load(std::memory_order_relaxed);
}

void LuaRestricted_cls::CheckTableLike(lua_State* L, int arg, int what)
{
    if (lua_type(L, arg) == LUA_TTABLE) return;
    int pushed = 1;
    const auto hasField = [&](const char* name) {
        lua_pushstring(L, name);
        return lua_rawget(L, -++pushed) != LUA_TNIL;
    };
    if (lua_getmetatable(L, arg) && (!(what & TABLE_READ) || hasField("__index")) &&
        (!(what & TABLE_WRITE) || hasField("__newindex")) && (!(what & TABLE_LENGTH) || hasField("__len"))) {
        lua_pop(L, pushed);
        return;
    }
    luaL_checktype(L, arg, LUA_TTABLE);  // raises the usual error
}
