#include "CORE/clsLuaSharedState.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

std::mutex gsRegistryMutex;
// Chunk text -> its state while owners hold it. Expired entries are swept when the map has
// doubled since the last sweep.
std::unordered_map<std::string, std::weak_ptr<LuaSharedState_cls>> gsRegistry;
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

}  // namespace

std::shared_ptr<LuaSharedState_cls> LuaSharedState_cls::Acquire(const wxString& chunk, const wxString& body)
{
    const wxScopedCharBuffer utf8 = chunk.utf8_str();
    const std::string key(utf8.data() ? utf8.data() : "");
    std::lock_guard<std::mutex> lock(gsRegistryMutex);
    auto found = gsRegistry.find(key);
    if (found != gsRegistry.end())
        if (std::shared_ptr<LuaSharedState_cls> state = found->second.lock()) return state;
    auto state = std::make_shared<LuaSharedState_cls>();
    if (!state->mLua.OpenLuaBase(chunk, 0, wxArrayString(), nullptr) || !state->mLua.mpLuaState) return nullptr;
    lua_settop(state->mLua.mpLuaState, 0);
    state->mstrBody = body;
    gsRegistry[key] = state;
    if (gsRegistry.size() > 2 * gsSweptSize) {
        for (auto it = gsRegistry.begin(); it != gsRegistry.end();)
            it = it->second.expired() ? gsRegistry.erase(it) : std::next(it);
        gsSweptSize = std::max<size_t>(16, gsRegistry.size());
    }
    return state;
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
