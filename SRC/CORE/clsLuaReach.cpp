#include "CORE/clsLuaReach.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>

#include "CORE/clsLuaPattern.h"
#include "CORE/clsLuaStop.h"

// Everything here may be left by a Lua error (a longjmp): no object with a destructor lives
// across a call that can raise, and all memory comes from Lua (its buffers and userdata).

namespace {

const size_t kLoadPiece = 64 * 1024;           // of a chunk handed to the parser at a time
const size_t kRepPiece = 8 * 1024 * 1024;      // bytes of repeats copied between two questions
const lua_Integer kConcatPollEvery = 4096;     // items
const unsigned kComparePollEvery = 1024;       // comparisons of a sort
const lua_Integer kSortReadPollEvery = 65536;  // numbers read for a sort
const size_t kRepMax = INT_MAX;                // Lua's own bound of string.rep's result

void PollOrStop(lua_State* L)
{
    if (LuaStop_cls::PollFromHost(L)) LuaStop_cls::RaiseStop(L);
}

// --- string.rep

int Rep(lua_State* L)
{
    size_t l = 0, lsep = 0;
    const char* s = luaL_checklstring(L, 1, &l);
    const lua_Integer n = luaL_checkinteger(L, 2);
    const char* sep = luaL_optlstring(L, 3, "", &lsep);
    if (n <= 0 || l + lsep == 0) {
        // Lua's own copies nothing n - 1 times for an empty string: as long as n says.
        lua_pushliteral(L, "");
        return 1;
    }
    if (l + lsep < l || l + lsep > kRepMax / (size_t)n) return luaL_error(L, "resulting string too large");
    const size_t total = (size_t)n * l + (size_t)(n - 1) * lsep;
    luaL_Buffer b;
    char* p = luaL_buffinitsize(L, &b, total);
    // s, then (sep, s) n - 1 times: the whole units written so far are copied again, in pieces
    // of whole units between which the stop is asked about.
    std::memcpy(p, s, l);
    size_t done = l;
    if (n > 1) {
        const size_t unit = lsep + l;
        const size_t piece = std::max(unit, kRepPiece / unit * unit);
        std::memcpy(p + done, sep, lsep);
        std::memcpy(p + done + lsep, s, l);
        done += unit;
        while (done < total) {
            PollOrStop(L);
            const size_t copy = std::min({done - l, total - done, piece});
            std::memcpy(p + done, p + l, copy);
            done += copy;
        }
    }
    luaL_pushresultsize(&b, total);
    return 1;
}

// --- table.concat and table.sort

enum { TABLE_READ = 1, TABLE_WRITE = 2, TABLE_LENGTH = 4 };

// Lua's test of a table argument: a table, or a value whose metatable has the fields that the
// use asks for; the error names the argument as Lua's does.
void CheckTableLike(lua_State* L, int arg, int what)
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
    luaL_checktype(L, arg, LUA_TTABLE);
}

void AddField(lua_State* L, luaL_Buffer* b, lua_Integer i)
{
    lua_geti(L, 1, i);
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid value (%s) at index %I in table for 'concat'", luaL_typename(L, -1), (LUAI_UACINT)i);
    luaL_addvalue(b);
}

int Concat(lua_State* L)
{
    CheckTableLike(L, 1, TABLE_READ | TABLE_LENGTH);
    lua_Integer last = luaL_len(L, 1);
    size_t lsep = 0;
    const char* sep = luaL_optlstring(L, 2, "", &lsep);
    lua_Integer i = luaL_optinteger(L, 3, 1);
    last = luaL_optinteger(L, 4, last);
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    for (; i < last; i++) {
        AddField(L, &b, i);
        luaL_addlstring(&b, sep, lsep);
        if (i % kConcatPollEvery == 0) PollOrStop(L);
    }
    if (i == last) AddField(L, &b, i);
    luaL_pushresult(&b);
    return 1;
}

// Lua's default order as a function, asking about the stop every so many comparisons.
int PolledLess(lua_State* L)
{
    static thread_local unsigned compared = 0;
    if (++compared % kComparePollEvery == 0) PollOrStop(L);
    lua_pushboolean(L, lua_compare(L, 1, 2, LUA_OPLT));
    return 1;
}

// A number of the table being sorted.
struct SortNumber {
    union {
        lua_Integer i;
        lua_Number f;
    };
    bool isInteger;
};

// Lua's order of an integer and a float (not NaN): exact, as its comparison is.
bool IntegerLess(lua_Integer i, lua_Number f)
{
    const lua_Number kTwo63 = 9223372036854775808.0;
    if (f >= kTwo63) return true;
    if (f <= -kTwo63) return false;
    return i < (lua_Integer)std::ceil(f);  // i < f exactly when i < ceil(f)
}

bool FloatLess(lua_Number f, lua_Integer i)
{
    const lua_Number kTwo63 = 9223372036854775808.0;
    if (f >= kTwo63) return false;
    if (f < -kTwo63) return true;
    return (lua_Integer)std::floor(f) < i;  // f < i exactly when floor(f) < i
}

bool NumberLess(const SortNumber& a, const SortNumber& b)
{
    if (a.isInteger && b.isInteger) return a.i < b.i;
    if (!a.isInteger && !b.isInteger) return a.f < b.f;
    return a.isInteger ? IntegerLess(a.i, b.f) : FloatLess(a.f, b.i);
}

int NewSortNumbers(lua_State* L)
{
    lua_newuserdata(L, (size_t)lua_tointeger(L, 1) * sizeof(SortNumber));
    return 1;
}

// The default order of a plain table (no metatable) whose n items are all numbers, none NaN:
// they are sorted beside it, as the stop allows, and written back whole. False, with nothing
// changed, for any other table or when there is no memory for the copy.
bool SortNumbers(lua_State* L, lua_Integer n)
{
    if (lua_type(L, 1) != LUA_TTABLE) return false;
    if (lua_getmetatable(L, 1)) {
        lua_pop(L, 1);
        return false;
    }
    if ((size_t)n > SIZE_MAX / sizeof(SortNumber)) return false;
    lua_pushcfunction(L, NewSortNumbers);
    lua_pushinteger(L, n);
    if (lua_pcall(L, 1, 1, 0) != LUA_OK) {
        lua_pop(L, 1);
        return false;
    }
    SortNumber* numbers = static_cast<SortNumber*>(lua_touserdata(L, -1));
    for (lua_Integer i = 1; i <= n; i++) {
        if (i % kSortReadPollEvery == 0) PollOrStop(L);
        SortNumber& x = numbers[i - 1];
        if (lua_rawgeti(L, 1, i) != LUA_TNUMBER) {
            lua_pop(L, 2);
            return false;
        }
        x.isInteger = lua_isinteger(L, -1);
        if (x.isInteger) {
            x.i = lua_tointeger(L, -1);
        } else {
            x.f = lua_tonumber(L, -1);
            if (std::isnan(x.f)) {
                lua_pop(L, 2);
                return false;
            }
        }
        lua_pop(L, 1);
    }
    // A stop raised from inside the sort leaves only plain numbers behind on the way out.
    unsigned compared = 0;
    std::sort(numbers, numbers + n, [&](const SortNumber& a, const SortNumber& b) {
        if (++compared % kComparePollEvery == 0) PollOrStop(L);
        return NumberLess(a, b);
    });
    PollOrStop(L);
    for (lua_Integer i = 1; i <= n; i++) {
        const SortNumber& x = numbers[i - 1];
        if (x.isInteger)
            lua_pushinteger(L, x.i);
        else
            lua_pushnumber(L, x.f);
        lua_rawseti(L, 1, i);
    }
    lua_pop(L, 1);
    return true;
}

int Sort(lua_State* L)
{
    CheckTableLike(L, 1, TABLE_READ | TABLE_WRITE | TABLE_LENGTH);
    const lua_Integer n = luaL_len(L, 1);
    if (n <= 1) return 0;
    luaL_argcheck(L, n < INT_MAX, 1, "array too big");
    if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_settop(L, 2);
    if (lua_isnil(L, 2)) {
        if (SortNumbers(L, n)) return 0;
        lua_pushcfunction(L, PolledLess);
        lua_replace(L, 2);
    }
    // Lua's own sort with that order: an order of the script's runs as Lua, within the stop's
    // reach. Its complaint about an order that contradicts itself comes from here, so that it
    // names the line that sorted as Lua's does.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    if (lua_pcall(L, 2, 0, 0) != LUA_OK) {
        static const char kInvalidOrder[] = "invalid order function for sorting";
        size_t len = 0;
        const char* message = lua_type(L, -1) == LUA_TSTRING ? lua_tolstring(L, -1, &len) : nullptr;
        if (message && len == sizeof kInvalidOrder - 1 && std::memcmp(message, kInvalidOrder, len) == 0)
            return luaL_error(L, "%s", kInvalidOrder);
        return lua_error(L);
    }
    return 0;
}

// --- load

const int kReaderSlot = 5;  // where a reader function's last string is kept, as Lua keeps it

// What the parser reads next: a string, or the rest of the last one a reader function gave.
struct ChunkPieces {
    const char* rest = nullptr;
    size_t left = 0;
    bool fromFunction = false;
    bool started = false;
    bool stopped = false;
};

const char* NextPiece(lua_State* L, void* data, size_t* size)
{
    ChunkPieces* c = static_cast<ChunkPieces*>(data);
    *size = 0;
    if (c->left == 0 && c->fromFunction) {
        // The reader function's next string, as Lua's load asks for it.
        luaL_checkstack(L, 2, "too many nested functions");
        lua_pushvalue(L, 1);
        lua_call(L, 0, 1);
        if (lua_isnil(L, -1)) {
            lua_pop(L, 1);
            return nullptr;
        }
        if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
        lua_replace(L, kReaderSlot);
        c->rest = lua_tolstring(L, kReaderSlot, &c->left);
    }
    if (c->left == 0) return nullptr;
    if (c->started && LuaStop_cls::PollFromHost(L)) {
        c->stopped = true;  // the chunk ends here; the stop comes once the parser has let go
        return nullptr;
    }
    c->started = true;
    const char* piece = c->rest;
    *size = std::min(c->left, kLoadPiece);
    c->rest += *size;
    c->left -= *size;
    return piece;
}

int Load(lua_State* L)
{
    ChunkPieces chunk;
    const char* s = lua_tolstring(L, 1, &chunk.left);
    const char* mode = luaL_optstring(L, 3, "bt");
    const int env = !lua_isnone(L, 4) ? 4 : 0;
    int status;
    if (s) {
        const char* name = luaL_optstring(L, 2, s);
        chunk.rest = s;
        status = lua_load(L, NextPiece, &chunk, name, mode);
    } else {
        const char* name = luaL_optstring(L, 2, "=(load)");
        luaL_checktype(L, 1, LUA_TFUNCTION);
        lua_settop(L, kReaderSlot);
        chunk.fromFunction = true;
        status = lua_load(L, NextPiece, &chunk, name, mode);
    }
    // Also a stop raised inside a reader function, which the parser caught.
    if (chunk.stopped || LuaStop_cls::PollFromHost(L)) LuaStop_cls::RaiseStop(L);
    if (status != LUA_OK) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (env != 0) {
        lua_pushvalue(L, env);
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    return 1;
}

void SetFunction(lua_State* L, const char* name, lua_CFunction f, bool keepOriginal)
{
    if (keepOriginal) {
        lua_getfield(L, -1, name);
        lua_pushcclosure(L, f, 1);
    } else {
        lua_pushcfunction(L, f);
    }
    lua_setfield(L, -2, name);
}

}  // namespace

void LuaReach_cls::Open(lua_State* L)
{
    const int top = lua_gettop(L);
    // The string table is also where the methods of every string are looked up.
    if (lua_getglobal(L, "string") == LUA_TTABLE) {
        SetFunction(L, "find", LuaPattern_cls::FindStoppable, false);
        SetFunction(L, "match", LuaPattern_cls::MatchStoppable, false);
        SetFunction(L, "gmatch", LuaPattern_cls::GMatchStoppable, false);
        SetFunction(L, "gsub", LuaPattern_cls::GSubStoppable, false);
        SetFunction(L, "rep", Rep, false);
    }
    lua_settop(L, top);
    if (lua_getglobal(L, "table") == LUA_TTABLE) {
        SetFunction(L, "concat", Concat, false);
        SetFunction(L, "sort", Sort, true);
    }
    lua_settop(L, top);
    lua_pushglobaltable(L);
    SetFunction(L, "load", Load, false);
    lua_settop(L, top);
}
