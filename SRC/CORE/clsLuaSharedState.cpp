#include "CORE/clsLuaSharedState.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

std::mutex gsRegistryMutex;
// Chunk text -> its function while owners hold it. Expired entries are swept when the map has
// doubled since the last sweep.
std::unordered_map<std::string, std::weak_ptr<LuaSharedFunction_cls>> gsRegistry;
size_t gsSweptSize = 16;

// Every global a restricted state starts with, and those the owners add: a local of such a name
// would be read from the global before the local exists ("local pcall = pcall").
const std::set<std::string>& GlobalNames()
{
    static const std::set<std::string> names = [] {
        std::set<std::string> out = {"_ENV", "print", "script", "Data", "This", "ParamGroup"};
        lua_State* L = LuaBase_cls::NewState(LuaBase_cls::LIBS_RESTRICTED);
        if (!L) return out;
        LuaBase_cls::OpenLibraries(L, LuaBase_cls::LIBS_RESTRICTED);
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
        lua_pushnil(L);
        while (lua_next(L, -2) != 0) {
            if (lua_type(L, -2) == LUA_TSTRING) out.insert(lua_tostring(L, -2));
            lua_pop(L, 1);
        }
        LuaBase_cls::CloseState(L);
        return out;
    }();
    return names;
}

// Functions of math that keep no state (math.random and math.randomseed do).
bool IsPureMathName(const std::string& name)
{
    static const std::set<std::string> names = {
        "abs", "acos", "asin", "atan", "ceil", "cos", "deg", "exp", "floor", "fmod", "huge", "log",
        "max", "maxinteger", "min", "mininteger", "modf", "pi", "rad", "sin", "sqrt", "tan", "tointeger", "type",
        "ult"};
    return names.count(name) != 0;
}

bool IsNameStart(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

struct Token {
    enum Kind { NAME, NUMBER, SYMBOL } kind;
    std::string text;
};

// The tokens of the text; false on anything outside the narrow set (strings, long brackets,
// labels, method calls, varargs, bytes outside ASCII).
bool Tokenize(const std::string& s, std::vector<Token>& out)
{
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            i++;
        } else if (c == '-' && i + 1 < n && s[i + 1] == '-') {
            if (i + 2 < n && s[i + 2] == '[') return false;  // may open a long comment
            while (i < n && s[i] != '\n') i++;
        } else if (IsNameStart(c)) {
            size_t j = i;
            while (j < n && (IsNameStart(s[j]) || IsDigit(s[j]))) j++;
            out.push_back({Token::NAME, s.substr(i, j - i)});
            i = j;
        } else if (IsDigit(c) || (c == '.' && i + 1 < n && IsDigit(s[i + 1]))) {
            size_t j = i;
            const bool hex = c == '0' && i + 1 < n && (s[i + 1] == 'x' || s[i + 1] == 'X');
            while (j < n) {
                const char d = s[j];
                if (IsNameStart(d) || IsDigit(d) || d == '.') {
                    j++;
                } else if ((d == '+' || d == '-') && j > i &&
                           (hex ? (s[j - 1] == 'p' || s[j - 1] == 'P') : (s[j - 1] == 'e' || s[j - 1] == 'E'))) {
                    j++;
                } else {
                    break;
                }
            }
            out.push_back({Token::NUMBER, s.substr(i, j - i)});
            i = j;
        } else {
            static const char* const symbols[] = {"...", "..", "//", "<<", ">>", "==", "~=", "<=", ">=", "::",
                                                  "[[", "[=", "+", "-", "*", "/", "%", "^", "#", "&", "~", "|",
                                                  "<", ">", "=", "(", ")", "{", "}", "[", "]", ";", ",", ".", ":"};
            const char* found = nullptr;
            for (const char* sym : symbols)
                if (s.compare(i, std::char_traits<char>::length(sym), sym) == 0) {
                    found = sym;
                    break;
                }
            if (!found) return false;  // quotes, non-ASCII and the like
            const std::string sym(found);
            if (sym == "..." || sym == "::" || sym == "[[" || sym == "[=" || sym == ":") return false;
            out.push_back({Token::SYMBOL, sym});
            i += sym.size();
        }
    }
    return true;
}

// Run protected: a table that grows may raise a memory error, which must not meet the host
// outside Lua's protection.
int StoreFunction(lua_State* L)
{
    // The function on top goes into the registry; its index is the result.
    lua_pushinteger(L, luaL_ref(L, LUA_REGISTRYINDEX));
    return 1;
}

int ReleaseFunction(lua_State* L)
{
    luaL_unref(L, LUA_REGISTRYINDEX, (int)lua_tointeger(L, 1));
    return 0;
}

int WriteDump(lua_State*, const void* p, size_t n, void* ud)
{
    static_cast<std::string*>(ud)->append(static_cast<const char*>(p), n);
    return 0;
}

const char* ReadDump(lua_State*, void* ud, size_t* size)
{
    std::string*& dump = *static_cast<std::string**>(ud);
    if (!dump) {
        *size = 0;
        return nullptr;
    }
    const char* bytes = dump->data();
    *size = dump->size();
    dump = nullptr;
    return bytes;
}

// The lines of a call's reads at most, counted from its closure's line.
constexpr int GHotLinesMost = 32;

// Marks in `lines` the lines of [at, at + bytes) counted from the line of `from`.
void MarkLines(unsigned& lines, const void* from, const void* at, size_t bytes)
{
    const uintptr_t line = ParamArena_cls::LineBytes, base = (uintptr_t)from / line;
    if (!at || bytes == 0 || (uintptr_t)at / line < base) return;
    for (uintptr_t i = (uintptr_t)at / line - base; i <= ((uintptr_t)at + bytes - 1) / line - base; i++)
        if (i < GHotLinesMost) lines |= 1u << i;
}

// The function at `index` loaded again from its own dump while the state puts new objects one
// after the other: Lua makes the closure, the prototype, its code and constants in that order
// (its name, a string, goes elsewhere; the debug lists follow), so that what a call reads lies in
// a few lines of one run of the arena instead of wherever the compiler's growing blocks were
// left, and a caller can ask for them ahead (`lines`: bit i for the i-th line from the
// closure's). The copy has the same code, constants, lines and name. Pushes it; false (nothing
// pushed) when it cannot be made, or when the function has an upvalue other than the globals,
// which a load could not give it.
bool Reload(lua_State* L, int index, const char* name, unsigned& lines)
{
    if (const char* up = lua_getupvalue(L, index, 1)) {
        lua_pop(L, 1);
        if (std::strcmp(up, "_ENV") != 0) return false;
    }
    if (lua_getupvalue(L, index, 2)) {
        lua_pop(L, 1);
        return false;
    }
    std::string dump;
    lua_pushvalue(L, index);
    const int dumped = lua_dump(L, WriteDump, &dump, 0);
    lua_pop(L, 1);
    if (dumped != 0 || dump.empty()) return false;
    std::string* reader = &dump;
    // The loaded objects take about twice the dump's bytes (its debug lists become arrays).
    LuaRestricted_cls::SetInOrder(L, true, 2 * dump.size() + 256);
    const int loaded = lua_load(L, ReadDump, &reader, name, "b");
    LuaRestricted_cls::SetInOrder(L, false);
    if (loaded != LUA_OK || lua_type(L, -1) != LUA_TFUNCTION) {
        lua_pop(L, 1);  // the error
        return false;
    }
    lines = 0;
    size_t bytes = 0;
    int kind = 0;
    const void* closure = LuaRestricted_cls::GetInOrderBlock(L, 0, bytes, kind);
    if (closure && closure == lua_topointer(L, -1) && kind == LUA_TFUNCTION) {
        MarkLines(lines, closure, closure, bytes);
        // A call reads the prototype's sizes and its code and constant pointers, all in its
        // first 64 bytes (Lua 5.3 gives prototypes the type code after the public ones), then
        // its code and constants, the two arrays after it.
        const void* proto = LuaRestricted_cls::GetInOrderBlock(L, 1, bytes, kind);
        if (proto && kind == LUA_NUMTAGS) {
            MarkLines(lines, closure, proto, std::min<size_t>(bytes, ParamArena_cls::LineBytes));
            for (int i = 2; i <= 3; i++) {
                const void* array = LuaRestricted_cls::GetInOrderBlock(L, i, bytes, kind);
                if (array && kind == 0) MarkLines(lines, closure, array, bytes);
            }
        }
        // The globals' upvalue, which reading math's functions goes through (Lua gives its
        // address as its identity).
        if (lua_getupvalue(L, -1, 1)) {
            lua_pop(L, 1);
            MarkLines(lines, closure, lua_upvalueid(L, -1, 1), 1);
        }
    }
    return true;
}

// Compiles the chunk in L and keeps its "script" in the registry; LUA_NOREF when the chunk does
// not load, does not run or defines no function. `lines` gets the lines from the function's
// closure's that a call reads (0 when unknown). The chunk's name is its first line and a line
// break, which error messages show as they show a state of its own that loads the chunk under its
// whole text (up to the first line break and "..."). The global it sets is cleared again,
// whatever happened: another chunk of the state must not see it.
int Compile(lua_State* L, const wxString& chunk, unsigned& lines)
{
    lines = 0;
    const int top = lua_gettop(L);
    const wxScopedCharBuffer buf = chunk.utf8_str();
    const char* text = buf.data() ? buf.data() : "";
    const char* lineEnd = std::strchr(text, '\n');
    const std::string name = lineEnd ? std::string(text, (size_t)(lineEnd - text + 1)) : std::string(text);
    const bool ran = luaL_loadbufferx(L, text, std::strlen(text), name.c_str(), "t") == LUA_OK &&
                     LuaRestricted_cls::ProtectedCall(L, 0, 0) == LUA_OK;
    lua_settop(L, top);
    int ref = LUA_NOREF;
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushliteral(L, "script");
    lua_pushliteral(L, "script");
    const int type = lua_rawget(L, -3);
    if (ran && type == LUA_TFUNCTION) {
        if (Reload(L, lua_gettop(L), name.c_str(), lines)) lua_replace(L, -2);
        lua_pushcfunction(L, StoreFunction);
        lua_pushvalue(L, -2);
        if (lua_pcall(L, 1, 1, 0) == LUA_OK) ref = (int)lua_tointeger(L, -1);
    }
    if (type != LUA_TNIL) {
        lua_settop(L, top + 2);  // globals, "script"
        lua_pushnil(L);
        lua_rawset(L, -3);  // the key exists: nothing is allocated
    }
    lua_settop(L, top);
    return ref;
}

// The shared states with room for another function are looked for here; states without
// functions are gone.
std::vector<std::weak_ptr<LuaSharedState_cls>> gsStates;

}  // namespace

LuaSharedFunction_cls::LuaSharedFunction_cls(std::shared_ptr<LuaSharedState_cls> state, int ref, const wxString& body,
                                             unsigned hotLines)
    : mpL(state->GetPCState()),
      mnRef(ref),
      mnHotLines(hotLines),
      mnBodyLength((unsigned)body.length()),
      mpState(std::move(state))
{
    // Ascii only (Acquire checks): each character is one byte of the copy.
    const wxStringCharType* text = body.wx_str();
    char* copy = reinterpret_cast<char*>(this + 1);
    for (unsigned i = 0; i < mnBodyLength; i++) copy[i] = (char)text[i];
    mpState->mnFunctions.fetch_add(1, std::memory_order_relaxed);
    std::lock_guard<std::mutex> lock(mpState->mMutex);
    // Ten thousand functions lie all over the heap, and a frame that calls them in turn waits for
    // each closure unless its owner asks for it ahead: Lua gives its address.
    Push();
    mpClosure = lua_topointer(mpL, -1);
    lua_pop(mpL, 1);
    if (!mnHotLines) mnHotLines = 1;
}

LuaSharedFunction_cls::~LuaSharedFunction_cls()
{
    {
        std::lock_guard<std::mutex> lock(mpState->mMutex);
        lua_State* L = mpL;
        const int top = lua_gettop(L);
        lua_pushcfunction(L, ReleaseFunction);
        lua_pushinteger(L, mnRef);
        lua_pcall(L, 1, 0, 0);  // fails only without memory, and then the function stays until the state closes
        lua_settop(L, top);
    }
    mpState->mnFunctions.fetch_sub(1, std::memory_order_relaxed);
}

std::shared_ptr<LuaSharedFunction_cls> LuaSharedFunction_cls::Make(std::shared_ptr<LuaSharedState_cls> state, int ref,
                                                                   const wxString& body, unsigned hotLines)
{
    const size_t bytes = sizeof(LuaSharedFunction_cls) + body.length();
    void* at = ParamArena_cls::Allocate(bytes);
    LuaSharedFunction_cls* f = nullptr;
    try {
        f = new (at) LuaSharedFunction_cls(std::move(state), ref, body, hotLines);
    } catch (...) {
        ParamArena_cls::Release(at, bytes);
        throw;
    }
    auto drop = [bytes](LuaSharedFunction_cls* p) {
        p->~LuaSharedFunction_cls();
        ParamArena_cls::Release(p, bytes);
    };
    try {
        return std::shared_ptr<LuaSharedFunction_cls>(f, drop, ParamArenaAllocator_cls<LuaSharedFunction_cls>());
    } catch (...) {
        drop(f);  // the pointer's own block could not be made
        throw;
    }
}

std::shared_ptr<LuaSharedFunction_cls> LuaSharedState_cls::Acquire(const wxString& chunk, const wxString& body)
{
    if (!body.IsAscii()) return nullptr;
    const wxScopedCharBuffer utf8 = chunk.utf8_str();
    const std::string key(utf8.data() ? utf8.data() : "");
    std::lock_guard<std::mutex> registry(gsRegistryMutex);
    auto found = gsRegistry.find(key);
    if (found != gsRegistry.end())
        if (std::shared_ptr<LuaSharedFunction_cls> function = found->second.lock()) return function;

    // The first state with room, else a new one.
    std::shared_ptr<LuaSharedState_cls> state;
    for (auto it = gsStates.begin(); it != gsStates.end();) {
        std::shared_ptr<LuaSharedState_cls> s = it->lock();
        if (!s) {
            it = gsStates.erase(it);
            continue;
        }
        if (s->GetFunctionCount() < msFunctionsPerState) {
            state = std::move(s);
            break;
        }
        ++it;
    }
    bool fresh = false;
    if (!state) {
        state = std::make_shared<LuaSharedState_cls>();
        // A state that cannot be made or set up leaves the chunk to a state of its own.
        if (!state->mLua.OpenLuaBase("", 0, wxArrayString(), nullptr) || !state->GetPCState()) return nullptr;
        lua_settop(state->GetPCState(), 0);
        fresh = true;
    }
    int ref = LUA_NOREF;
    unsigned lines = 0;
    {
        std::lock_guard<std::mutex> lock(state->mMutex);
        ref = Compile(state->GetPCState(), chunk, lines);
    }
    if (ref == LUA_NOREF || ref == LUA_REFNIL) return nullptr;  // a fresh state goes with it
    if (fresh) gsStates.push_back(state);
    auto function = LuaSharedFunction_cls::Make(std::move(state), ref, body, lines);
    gsRegistry[key] = function;
    if (gsRegistry.size() > 2 * gsSweptSize) {
        for (auto it = gsRegistry.begin(); it != gsRegistry.end();)
            it = it->second.expired() ? gsRegistry.erase(it) : std::next(it);
        gsSweptSize = std::max<size_t>(16, gsRegistry.size());
    }
    return function;
}

bool LuaSharedState_cls::IsShareable(const wxString& body, const wxArrayString& parameters)
{
    if (!body.IsAscii()) return false;
    std::vector<Token> tokens;
    if (!Tokenize(std::string(body.ToAscii().data()), tokens)) return false;

    static const std::set<std::string> keywords = {"and", "break", "do", "else", "elseif", "end", "false", "for",
                                                  "if", "local", "nil", "not", "or", "repeat", "return", "then",
                                                  "true", "until", "while"};
    // Function definitions, labels and generic loops are never taken.
    static const std::set<std::string> refused = {"function", "goto", "in"};
    const std::set<std::string>& globals = GlobalNames();
    // Names in scope with the block depth they were declared at; parameters at depth 0.
    std::vector<std::pair<std::string, int>> scope;
    for (const wxString& p : parameters) scope.emplace_back(std::string(p.utf8_str().data()), 0);
    auto inScope = [&scope](const std::string& name) {
        for (const auto& s : scope)
            if (s.first == name) return true;
        return false;
    };
    auto leave = [&scope](int depth) {  // drops the names declared at depth or deeper
        while (!scope.empty() && scope.back().second >= depth) scope.pop_back();
    };
    int depth = 1;  // the function body
    const size_t n = tokens.size();
    for (size_t i = 0; i < n; i++) {
        const Token& tok = tokens[i];
        if (tok.kind == Token::NUMBER) continue;
        if (tok.kind == Token::SYMBOL) {
            if (tok.text == ".") return false;  // only after math, taken there
            continue;
        }
        const std::string& w = tok.text;
        if (refused.count(w)) return false;
        if (w == "local" || w == "for") {
            // The declared names, in force in the block ahead (for a loop: its body).
            const int at = w == "for" ? depth + 1 : depth;
            size_t j = i + 1;
            for (;;) {
                if (j >= n || tokens[j].kind != Token::NAME || keywords.count(tokens[j].text) ||
                    refused.count(tokens[j].text) || globals.count(tokens[j].text))
                    return false;
                scope.emplace_back(tokens[j].text, at);
                if (j + 1 < n && tokens[j + 1].kind == Token::SYMBOL && tokens[j + 1].text == ",") {
                    j += 2;
                    continue;
                }
                break;
            }
            i = j;
            // A generic for would call an iterator; only the numeric one is taken.
            if (w == "for" && (i + 1 >= n || tokens[i + 1].text != "=")) return false;
            continue;
        }
        if (w == "do" || w == "then" || w == "repeat") {
            depth++;
            continue;
        }
        if (w == "end" || w == "until") {
            leave(depth);
            if (--depth < 1) return false;  // text that closes the function early
            continue;
        }
        if (w == "else" || w == "elseif") {
            leave(depth);  // the names of the branch before end with it
            if (w == "elseif") depth--;  // its "then" opens the next branch
            continue;
        }
        if (keywords.count(w)) continue;
        if (w == "math") {
            // math.<pure function>, never as a value of its own or as a place written to.
            if (i + 2 >= n || tokens[i + 1].text != "." || tokens[i + 2].kind != Token::NAME ||
                !IsPureMathName(tokens[i + 2].text))
                return false;
            if (i + 3 < n && (tokens[i + 3].text == "=" || tokens[i + 3].text == ",")) return false;
            i += 2;
            continue;
        }
        if (!inScope(w)) return false;  // any other global: a function, a table, a place to write
    }
    return depth == 1;
}
