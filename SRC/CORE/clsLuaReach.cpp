#include "CORE/clsLuaReach.h"

#include <errno.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "CORE/clsLuaPattern.h"
#include "CORE/clsLuaRestricted.h"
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
const size_t kMapInFrom = 4 * 1024 * 1024;     // bytes of new memory mapped in by the allocator
const size_t kAnswerEvery = 1024 * 1024;       // bytes mapped in between two answers
const size_t kPageBytes = 4096;

// The answer of the innermost AnswerScope on this thread.
thread_local const std::function<bool()>* gspAnswer = nullptr;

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

enum {
    TABLE_READ = LuaRestricted_cls::TABLE_READ,
    TABLE_WRITE = LuaRestricted_cls::TABLE_WRITE,
    TABLE_LENGTH = LuaRestricted_cls::TABLE_LENGTH
};

void AddField(lua_State* L, luaL_Buffer* b, lua_Integer i)
{
    lua_geti(L, 1, i);
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid value (%s) at index %I in table for 'concat'", luaL_typename(L, -1), (LUAI_UACINT)i);
    luaL_addvalue(b);
}

int Concat(lua_State* L)
{
    LuaRestricted_cls::CheckTableLike(L, 1, TABLE_READ | TABLE_LENGTH);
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
    LuaRestricted_cls::CheckTableLike(L, 1, TABLE_READ | TABLE_WRITE | TABLE_LENGTH);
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

// The results of load and loadfile: the chunk, its first upvalue set to `env` (an argument
// index, 0 for none), or nil and the message.
int LoadResults(lua_State* L, int status, int env)
{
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
    return LoadResults(L, status, env);
}

// --- loadfile and dofile: the file goes to the parser in pieces as it is read, as Lua's own
// reads it.

struct FilePieces {
    FILE* file = nullptr;
    char* buffer = nullptr;  // kLoadPiece bytes, a userdata of the state
    char head[8];            // bytes the parser gets first (see StartFile)
    size_t headBytes = 0;
    bool started = false;
    bool stopped = false;
};

const char* NextFilePiece(lua_State* L, void* data, size_t* size)
{
    FilePieces* f = static_cast<FilePieces*>(data);
    *size = 0;
    if (f->headBytes > 0) {
        *size = f->headBytes;
        f->headBytes = 0;
        return f->head;
    }
    if (std::feof(f->file)) return nullptr;
    if (f->started && LuaStop_cls::PollFromHost(L)) {
        f->stopped = true;
        return nullptr;
    }
    f->started = true;
    *size = std::fread(f->buffer, 1, kLoadPiece, f->file);
    return f->buffer;
}

// A byte-order mark is dropped (a part of one stays for the parser); the next character.
int SkipByteOrderMark(FilePieces& f)
{
    static const char kMark[] = "\xEF\xBB\xBF";
    f.headBytes = 0;
    for (const char* p = kMark; *p; p++) {
        const int c = std::getc(f.file);
        if (c == EOF || c != (unsigned char)*p) return c;
        f.head[f.headBytes++] = (char)c;
    }
    f.headBytes = 0;
    return std::getc(f.file);
}

// Then a first line that starts with '#' (a script's interpreter line) is dropped; whether it
// was, and the character after it.
bool SkipFirstLineComment(FilePieces& f, int& c)
{
    c = SkipByteOrderMark(f);
    if (c != '#') return false;
    do {
        c = std::getc(f.file);
    } while (c != EOF && c != '\n');
    c = std::getc(f.file);
    return true;
}

// Lua's message for a file that cannot be opened or read; the name is removed.
int FileError(lua_State* L, const char* what, int nameIndex)
{
    const char* reason = std::strerror(errno);
    const char* name = lua_tostring(L, nameIndex) + 1;
    lua_pushfstring(L, "cannot %s %s: %s", what, name, reason);
    lua_replace(L, nameIndex);
    lua_settop(L, nameIndex);
    return LUA_ERRFILE;
}

// luaL_loadfilex with the file read in pieces: the chunk, or its message, on top; `stopped`
// once the stop has cut the reading short.
int LoadFileInPieces(lua_State* L, const char* name, const char* mode, bool& stopped)
{
    FilePieces f;
    const int nameIndex = lua_gettop(L) + 1;
    lua_pushfstring(L, "@%s", name);
    f.buffer = static_cast<char*>(lua_newuserdata(L, kLoadPiece));
    // Nothing raises between the open and the close: the parser runs protected.
    f.file = std::fopen(name, "r");
    if (!f.file) return FileError(L, "open", nameIndex);
    int c = EOF;
    // A line end stands in for a dropped first line, so that the line numbers stay, unless a
    // binary chunk follows.
    if (SkipFirstLineComment(f, c)) f.head[f.headBytes++] = '\n';
    if (c == LUA_SIGNATURE[0]) {
        f.file = std::freopen(name, "rb", f.file);
        if (!f.file) return FileError(L, "reopen", nameIndex);
        SkipFirstLineComment(f, c);
    }
    if (c != EOF) f.head[f.headBytes++] = (char)c;
    const int status = lua_load(L, NextFilePiece, &f, lua_tostring(L, nameIndex), mode);
    const bool readFailed = std::ferror(f.file) != 0;
    std::fclose(f.file);
    stopped = f.stopped;
    if (readFailed) {
        lua_settop(L, nameIndex);
        return FileError(L, "read", nameIndex);
    }
    lua_replace(L, nameIndex);
    lua_settop(L, nameIndex);
    return status;
}

// Standard input: Lua's own form (the first upvalue), its arguments checked.
int FromStandardInput(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

int LoadFile(lua_State* L)
{
    const char* name = luaL_optstring(L, 1, nullptr);
    const char* mode = luaL_optstring(L, 2, nullptr);
    const int env = !lua_isnone(L, 3) ? 3 : 0;
    if (!name) return FromStandardInput(L);
    bool stopped = false;
    const int status = LoadFileInPieces(L, name, mode, stopped);
    if (stopped || LuaStop_cls::PollFromHost(L)) LuaStop_cls::RaiseStop(L);
    return LoadResults(L, status, env);
}

int DoFileResults(lua_State* L, int status, lua_KContext context)
{
    (void)status;
    (void)context;
    return lua_gettop(L) - 1;
}

int DoFile(lua_State* L)
{
    const char* name = luaL_optstring(L, 1, nullptr);
    if (!name) return FromStandardInput(L);
    lua_settop(L, 1);
    bool stopped = false;
    const int status = LoadFileInPieces(L, name, nullptr, stopped);
    if (stopped || LuaStop_cls::PollFromHost(L)) LuaStop_cls::RaiseStop(L);
    if (status != LUA_OK) return lua_error(L);
    lua_callk(L, 0, LUA_MULTRET, 0, DoFileResults);
    return DoFileResults(L, 0, 0);
}

// --- The allocator: luaL_newstate's (realloc and free), which maps a large new block in
// itself, a page at a time, answering between pieces while a scope asks for it, until the stop
// is asked for. Lua never reads what it has not written, so the pages are written with zeros.

void* MappingAlloc(void* data, void* block, size_t oldBytes, size_t newBytes)
{
    (void)data;
    if (newBytes == 0) {
        std::free(block);
        return nullptr;
    }
    void* grown = std::realloc(block, newBytes);
    const size_t had = block ? oldBytes : 0;
    if (grown && gspAnswer && newBytes > had && newBytes - had >= kMapInFrom) {
        volatile char* bytes = static_cast<char*>(grown);
        size_t answerAt = had + kAnswerEvery;
        for (size_t at = had; at < newBytes; at += kPageBytes) {
            bytes[at] = 0;
            if (at >= answerAt) {
                if ((*gspAnswer)()) break;
                answerAt = at + kAnswerEvery;
            }
        }
    }
    return grown;
}

lua_Alloc StandardAlloc()
{
    static const lua_Alloc standard = [] {
        lua_State* L = luaL_newstate();
        void* data = nullptr;
        const lua_Alloc alloc = L ? lua_getallocf(L, &data) : nullptr;
        if (L) lua_close(L);
        return alloc;
    }();
    return standard;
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
    SetFunction(L, "loadfile", LoadFile, true);
    SetFunction(L, "dofile", DoFile, true);
    lua_settop(L, top);
    void* data = nullptr;
    if (lua_getallocf(L, &data) == StandardAlloc() && !data) lua_setallocf(L, MappingAlloc, nullptr);
}

LuaReach_cls::AnswerScope::AnswerScope(std::function<bool()> answer) : mAnswer(std::move(answer)), mpOuter(gspAnswer)
{
    gspAnswer = &mAnswer;
}

LuaReach_cls::AnswerScope::~AnswerScope()
{
    gspAnswer = mpOuter;
}
