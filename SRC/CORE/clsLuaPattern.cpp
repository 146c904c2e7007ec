/*
 * Lua's pattern language for find, match, gmatch and gsub, with a payer for the work. Each entry
 * point picks a Payer and calls FindAux, GMatchAux or GSubAux. These fill a MatchState with
 * Prepare once, call Restart before each starting position, then run DoMatch. DoMatch walks the
 * pattern, recursing for captures, backtracking and quantifiers. Tick counts steps in
 * MatchState::work and hands them to Pay, which either charges the budget or asks about the stop.
 * PushCaptures and PushOneCapture turn the captures left in the MatchState into results.
 */
#include "CORE/clsLuaPattern.h"

#include <cctype>
#include <cstddef>
#include <cstring>

#include "CORE/clsLuaRestricted.h"
#include "CORE/clsLuaStop.h"

// Everything here may be left by a Lua error (a longjmp): no object with a destructor lives
// across a call that can raise, and all memory comes from Lua (its buffers and userdata).

namespace {

// The size of MatchState::capture; StartCapture raises "too many captures" once all slots are in
// use.
const int kMaxCaptures = 32;      // as many captures as Lua allows
// Restart puts depth back to this before each attempt; DoMatch takes one on entry and gives it
// back on return.
const int kMaxDepth = 200;        // nesting of the matcher: "pattern too complex" beyond
// Tick uses this count for Payer::BUDGET, so with two instructions per step each charge is 512.
const int kChargeEvery = 256;     // matching steps between two charges to the budget
// Tick uses this count for Payer::STOP; Pay then ignores the count and only polls.
const int kPollEvery = 1024;      // matching steps between two questions about the stop
const int kStepsPerMatchStep = 2;  // a matching step costs about two instructions
// The length of a capture opened by '(' whose ')' has not matched yet.
const ptrdiff_t CAP_UNFINISHED = -1;
// The length of a "()" capture, which is pushed as a 1-based position instead of text.
const ptrdiff_t CAP_POSITION = -2;
const char ESC = '%';
// Any of these bytes in a pattern sends find through the matcher instead of the plain search.
const char* const kSpecials = "^$*+?.([%-";

struct Capture {
    const char* init;
    ptrdiff_t len;
};

// What pays for the matching steps: the budget of a restricted state, or the stop of a watch.
enum class Payer { BUDGET, STOP };

// srcInit and srcEnd bound the subject, and patEnd marks the end of the pattern after any '^' is
// stripped.
struct MatchState {
    Payer payer;
    const char* srcInit;
    const char* srcEnd;
    const char* patEnd;
    lua_State* L;
    int depth;  // nesting still allowed
    int level;  // captures open or closed
    // Only Prepare resets this, so steps carry over between starting positions and between gmatch
    // calls.
    int work;   // steps not yet charged
    Capture capture[kMaxCaptures];
};

// Bytes above 127 must reach the ctype functions and comparisons as non-negative values.
inline unsigned char U(char c)
{
    return (unsigned char)c;
}

// Work done in C: charged to the budget, or paid for by asking about the stop (once for a plain
// search, which runs through its subject at the speed of memory).
void Pay(lua_State* L, Payer payer, long long steps)
{
    // A budget charge uses the step count; a stop poll ignores it.
    if (payer == Payer::BUDGET)
        LuaRestricted_cls::Charge(L, steps);
    else if (LuaStop_cls::PollFromHost(L))
        LuaStop_cls::RaiseStop(L);
}

void Tick(MatchState* ms)
{
    // Example: with the budget, the 256th step makes work 256, resets it to 0 and charges 512.
    if (++ms->work >= (ms->payer == Payer::BUDGET ? kChargeEvery : kPollEvery)) {
        int work = ms->work;
        ms->work = 0;
        Pay(ms->L, ms->payer, (long long)work * kStepsPerMatchStep);
    }
}

// Called once per call; the fields it sets stay the same across all attempts.
void Prepare(MatchState* ms, Payer payer, lua_State* L, const char* s, size_t ls, const char* p, size_t lp)
{
    ms->payer = payer;
    ms->L = L;
    ms->srcInit = s;
    ms->srcEnd = s + ls;
    ms->patEnd = p + lp;
    ms->work = 0;
}

void Restart(MatchState* ms)
{
    ms->level = 0;
    ms->depth = kMaxDepth;
}

// A lower-case letter selects a class and the upper-case one inverts it: "%D" on '5' gives false.
// Any other byte matches only itself, so "%." matches only '.'.
bool MatchClass(int c, int cl)
{
    bool res;
    switch (std::tolower(cl)) {
    case 'a': res = std::isalpha(c); break;
    case 'c': res = std::iscntrl(c); break;
    case 'd': res = std::isdigit(c); break;
    case 'g': res = std::isgraph(c); break;
    case 'l': res = std::islower(c); break;
    case 'p': res = std::ispunct(c); break;
    case 's': res = std::isspace(c); break;
    case 'u': res = std::isupper(c); break;
    case 'w': res = std::isalnum(c); break;
    case 'x': res = std::isxdigit(c); break;
    case 'z': res = c == 0; break;  // still understood by Lua 5.3
    default: return cl == c;
    }
    return std::isupper(cl) ? !res : res;
}

// p at the '[' of a set, ec at its closing ']'.
bool MatchBracketClass(int c, const char* p, const char* ec)
{
    // sig is what a hit returns; a leading '^' inverts it, and falling through returns its
    // opposite.
    bool sig = true;
    if (p[1] == '^') {
        sig = false;
        p++;
    }
    while (++p < ec) {
        if (*p == ESC) {
            p++;
            if (MatchClass(c, U(*p))) return sig;
        } else if (p[1] == '-' && p + 2 < ec) {
            p += 2;
            if (U(p[-2]) <= c && c <= U(*p)) return sig;
        } else if (U(*p) == c) {
            return sig;
        }
    }
    return !sig;
}

// The end of the single-character class that starts at p. Patterns are Lua strings, so the
// byte at patEnd is a zero that may be looked at.
const char* ClassEnd(MatchState* ms, const char* p)
{
    // For a set, the byte right after '[' or "[^" is consumed before ']' is tested, so "[]]" is a
    // set holding ']'.
    char c = *p++;
    if (c == ESC) {
        if (p == ms->patEnd) luaL_error(ms->L, "malformed pattern (ends with '%%')");
        return p + 1;
    }
    if (c == '[') {
        if (*p == '^') p++;
        do {
            if (p == ms->patEnd) luaL_error(ms->L, "malformed pattern (missing ']')");
            if (*(p++) == ESC && p < ms->patEnd) p++;
        } while (*p != ']');
        return p + 1;
    }
    return p;
}

bool SingleMatch(MatchState* ms, const char* s, const char* p, const char* ep)
{
    // At the subject's end no single item matches.
    if (s >= ms->srcEnd) return false;
    int c = U(*s);
    switch (*p) {
    case '.': return true;
    case ESC: return MatchClass(c, U(p[1]));
    // ep is one past the set, so ep - 1 is its ']'.
    case '[': return MatchBracketClass(c, p, ep - 1);
    default: return U(*p) == c;
    }
}

const char* DoMatch(MatchState* ms, const char* s, const char* p);

const char* MatchBalance(MatchState* ms, const char* s, const char* p)
{
    // "%b" needs two bytes after it, the opener and the closer.
    if (p >= ms->patEnd - 1) luaL_error(ms->L, "malformed pattern (missing arguments to '%%b')");
    if (*s != *p) return nullptr;
    char b = *p, e = p[1];
    // Example: "%b()" on "(a(b))x" counts 1, 2 at the second '(', then 1 and 0 at the closers,
    // returning the position of 'x'. The closer is tested first, so with "%b''" the next quote
    // closes.
    int open = 1;
    while (++s < ms->srcEnd) {
        Tick(ms);
        if (*s == e) {
            if (--open == 0) return s + 1;
        } else if (*s == b) {
            open++;
        }
    }
    return nullptr;
}

// Greedy: the first loop measures the longest run, then the rest of the pattern is tried after
// each shorter run down to none.
const char* MaxExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    ptrdiff_t i = 0;
    while (SingleMatch(ms, s + i, p, ep)) {
        Tick(ms);
        i++;
    }
    while (i >= 0) {  // try the longest run first, then shorter ones
        const char* res = DoMatch(ms, s + i, ep + 1);
        if (res) return res;
        i--;
    }
    return nullptr;
}

// Lazy: the rest of the pattern is tried first, and the item takes one more byte only when that
// fails.
const char* MinExpand(MatchState* ms, const char* s, const char* p, const char* ep)
{
    for (;;) {
        const char* res = DoMatch(ms, s, ep + 1);
        if (res) return res;
        if (!SingleMatch(ms, s, p, ep)) return nullptr;
        s++;
    }
}

// On failure the level is taken back, so the slot is reused by the next alternative.
const char* StartCapture(MatchState* ms, const char* s, const char* p, ptrdiff_t what)
{
    if (ms->level >= kMaxCaptures) luaL_error(ms->L, "too many captures");
    ms->capture[ms->level].init = s;
    ms->capture[ms->level].len = what;
    ms->level++;
    const char* res = DoMatch(ms, s, p);
    if (!res) ms->level--;
    return res;
}

// ')' closes the innermost capture still open; on failure it is reopened so backtracking sees it
// as before.
const char* EndCapture(MatchState* ms, const char* s, const char* p)
{
    int l = -1;
    for (int level = ms->level - 1; level >= 0; level--) {
        if (ms->capture[level].len == CAP_UNFINISHED) {
            l = level;
            break;
        }
    }
    if (l < 0) luaL_error(ms->L, "invalid pattern capture");
    ms->capture[l].len = s - ms->capture[l].init;
    const char* res = DoMatch(ms, s, p);
    if (!res) ms->capture[l].len = CAP_UNFINISHED;
    return res;
}

int CheckCapture(MatchState* ms, int l)
{
    // l arrives as the digit character, so '1' gives index 0 and "%0" gives -1, an error.
    l -= '1';
    if (l < 0 || l >= ms->level || ms->capture[l].len == CAP_UNFINISHED)
        return luaL_error(ms->L, "invalid capture index %%%d", l + 1);
    return l;
}

const char* MatchCapture(MatchState* ms, const char* s, int l)
{
    l = CheckCapture(ms, l);
    // A position capture has length -2, which as size_t exceeds any remaining subject, so the test
    // fails.
    size_t len = (size_t)ms->capture[l].len;  // a position capture gives a huge length: no match
    if ((size_t)(ms->srcEnd - s) >= len && std::memcmp(ms->capture[l].init, s, len) == 0) return s + len;
    return nullptr;
}

// Matches the pattern from p against the subject from s; the end of the match or null.
const char* DoMatch(MatchState* ms, const char* s, const char* p)
{
    // Beyond kMaxDepth nested calls the match stops with an error instead of overflowing the C
    // stack.
    if (ms->depth-- == 0) luaL_error(ms->L, "pattern too complex");
    Tick(ms);
    for (;;) {
        // Items that just move s and p continue the loop; items handled by recursion break with s
        // as the result.
        if (p == ms->patEnd) break;
        bool single = false;  // an ordinary single-character item
        switch (*p) {
        case '(':
            // "()" is a position capture; the pattern goes on after both parentheses.
            if (p + 1 < ms->patEnd && p[1] == ')')
                s = StartCapture(ms, s, p + 2, CAP_POSITION);
            else
                s = StartCapture(ms, s, p + 1, CAP_UNFINISHED);
            break;
        case ')':
            s = EndCapture(ms, s, p + 1);
            break;
        case '$':
            // '$' anchors only as the last pattern byte; anywhere else it is an ordinary
            // character.
            if (p + 1 != ms->patEnd) {
                single = true;
                break;
            }
            s = (s == ms->srcEnd) ? s : nullptr;
            break;
        case ESC:
            switch (p[1]) {
            case 'b':
                s = MatchBalance(ms, s, p + 2);
                if (s) {
                    // Skips "%b" and its two delimiter bytes.
                    p += 4;
                    continue;
                }
                break;
            case 'f': {
                p += 2;
                if (*p != '[') luaL_error(ms->L, "missing '[' after '%%f' in pattern");
                const char* ep = ClassEnd(ms, p);
                // The byte before s, or '\0' at the subject's start. At the end *s is the string's
                // closing zero, so "%f[%w]" matches where a non-alphanumeric byte is followed by
                // an alphanumeric one.
                char prev = (s == ms->srcInit) ? '\0' : s[-1];
                if (!MatchBracketClass(U(prev), p, ep - 1) && MatchBracketClass(U(*s), p, ep - 1)) {
                    p = ep;
                    continue;
                }
                s = nullptr;
                break;
            }
            case '0': case '1': case '2': case '3': case '4':
            case '5': case '6': case '7': case '8': case '9':
                s = MatchCapture(ms, s, U(p[1]));
                if (s) {
                    p += 2;
                    continue;
                }
                break;
            default:
                single = true;
                break;
            }
            break;
        default:
            single = true;
            break;
        }
        if (!single) break;

        // An ordinary item: ep is its end, where any quantifier sits.
        const char* ep = ClassEnd(ms, p);
        if (!SingleMatch(ms, s, p, ep)) {
            // These quantifiers allow zero repeats, so a failed item is skipped.
            if (*ep == '*' || *ep == '?' || *ep == '-') {  // the item may match nothing
                p = ep + 1;
                continue;
            }
            s = nullptr;
            break;
        }
        switch (*ep) {
        case '?': {
            // '?' first tries the rest with the byte taken, then without it.
            const char* res = DoMatch(ms, s + 1, ep + 1);
            if (res) {
                s = res;
                break;
            }
            p = ep + 1;
            continue;
        }
        case '+':
            // '+' needs one match, which is already known here, and then continues as '*'.
            s = MaxExpand(ms, s + 1, p, ep);
            break;
        case '*':
            s = MaxExpand(ms, s, p, ep);
            break;
        case '-':
            s = MinExpand(ms, s, p, ep);
            break;
        default:
            // No quantifier: take one byte and carry on iteratively.
            s++;
            p = ep;
            continue;
        }
        break;
    }
    // Gives back the depth taken on entry, on success and on failure alike.
    ms->depth++;
    return s;
}

// Pushes capture i (the whole match s..e when there are no captures).
void PushOneCapture(MatchState* ms, int i, const char* s, const char* e)
{
    // No captures: only index 0 is valid, meaning the whole match from s to e.
    if (i >= ms->level) {
        if (i != 0) luaL_error(ms->L, "invalid capture index %%%d", i + 1);
        lua_pushlstring(ms->L, s, (size_t)(e - s));
        return;
    }
    ptrdiff_t l = ms->capture[i].len;
    if (l == CAP_UNFINISHED) luaL_error(ms->L, "unfinished capture");
    if (l == CAP_POSITION)
        lua_pushinteger(ms->L, (lua_Integer)(ms->capture[i].init - ms->srcInit) + 1);
    else
        lua_pushlstring(ms->L, ms->capture[i].init, (size_t)l);
}

int PushCaptures(MatchState* ms, const char* s, const char* e)
{
    // find passes null, so a pattern without captures adds no values to its two positions.
    int n = (ms->level == 0 && s) ? 1 : ms->level;
    luaL_checkstack(ms->L, n, "too many captures");
    for (int i = 0; i < n; i++) PushOneCapture(ms, i, s, e);
    return n;
}

// A position relative to the string's end when negative, as Lua's string functions take it.
lua_Integer PosRelat(lua_Integer pos, size_t len)
{
    // Example: length 5 turns -2 into 4; -10 reaches past the start and gives 0, which callers
    // clamp.
    if (pos >= 0) return pos;
    if (0u - (size_t)pos > len) return 0;
    return (lua_Integer)len + pos + 1;
}

bool NoSpecials(const char* p, size_t lp)
{
    size_t upto = 0;
    do {
        if (std::strpbrk(p + upto, kSpecials)) return false;
        // strpbrk stops at a zero byte, so each zero-separated piece is scanned. Example: "a\0b"
        // with lp 3 checks "a", then "b" at 2, and stops at 4.
        upto += std::strlen(p + upto) + 1;  // a pattern may hold zero bytes
    } while (upto <= lp);
    return true;
}

int FindAux(lua_State* L, bool find, Payer payer)
{
    size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    lua_Integer init = PosRelat(luaL_optinteger(L, 3, 1), ls);
    // A start before the string is clamped to 1; one past ls + 1 finds nothing.
    if (init < 1) {
        init = 1;
    } else if (init > (lua_Integer)ls + 1) {
        lua_pushnil(L);
        return 1;
    }
    if (find && (lua_toboolean(L, 4) || NoSpecials(p, lp))) {
        // A plain search in linear time, charged by the length searched.
        size_t left = ls - (size_t)init + 1;
        // The budget gets one step per 64 bytes; the stop is polled once.
        Pay(L, payer, (long long)(left / 64));
        const char* s2 = (const char*)memmem(s + init - 1, left, p, lp);
        // An empty pattern is found at the start position itself.
        if (lp == 0) s2 = s + init - 1;
        if (s2) {
            lua_pushinteger(L, (lua_Integer)(s2 - s) + 1);
            lua_pushinteger(L, (lua_Integer)(s2 - s) + (lua_Integer)lp);
            return 2;
        }
        lua_pushnil(L);
        return 1;
    }
    MatchState ms;
    const char* s1 = s + init - 1;
    // The '^' is dropped from the pattern, and patEnd is shortened with it.
    bool anchor = *p == '^';
    if (anchor) {
        p++;
        lp--;
    }
    Prepare(&ms, payer, L, s, ls, p, lp);
    do {
        Restart(&ms);
        const char* res = DoMatch(&ms, s1, p);
        if (res) {
            if (find) {
                lua_pushinteger(L, (lua_Integer)(s1 - s) + 1);
                lua_pushinteger(L, (lua_Integer)(res - s));
                return PushCaptures(&ms, nullptr, nullptr) + 2;
            }
            return PushCaptures(&ms, s1, res);
        }
    } while (s1++ < ms.srcEnd && !anchor);
    lua_pushnil(L);
    return 1;
}

struct GMatchState {
    const char* src;
    const char* p;
    const char* lastMatch;
    MatchState ms;
};

int GMatchStep(lua_State* L)
{
    // Upvalues 1 and 2 are the subject and the pattern, which keep src, p and the MatchState
    // pointers valid.
    GMatchState* gm = (GMatchState*)lua_touserdata(L, lua_upvalueindex(3));
    // Errors and charges go to the state that is calling this step.
    gm->ms.L = L;
    for (const char* src = gm->src; src <= gm->ms.srcEnd; src++) {
        Restart(&gm->ms);
        const char* e = DoMatch(&gm->ms, src, gm->p);
        // An empty match ending where the last match ended is skipped. Example: gmatch("abc",
        // "%a*") yields "abc", then finds the empty match at the end equal to lastMatch and
        // returns nothing.
        if (e && e != gm->lastMatch) {
            gm->src = gm->lastMatch = e;
            return PushCaptures(&gm->ms, src, e);
        }
    }
    return 0;
}

void AddString(MatchState* ms, luaL_Buffer* b, const char* s, const char* e)
{
    lua_State* L = ms->L;
    size_t l;
    const char* news = lua_tolstring(L, 3, &l);
    for (size_t i = 0; i < l; i++) {
        if (news[i] != ESC) {
            luaL_addchar(b, news[i]);
            continue;
        }
        // A '%' as the last byte reads the closing zero, which is neither a digit nor '%', so it
        // raises the error.
        i++;  // the byte after the escape (the closing zero at the end)
        if (!std::isdigit(U(news[i]))) {
            if (news[i] != ESC) luaL_error(L, "invalid use of '%c' in replacement string", ESC);
            luaL_addchar(b, news[i]);
        } else if (news[i] == '0') {
            luaL_addlstring(b, s, (size_t)(e - s));
        } else {
            // "%1" to "%9"; "%1" with no captures gives the whole match through PushOneCapture.
            PushOneCapture(ms, news[i] - '1', s, e);
            // Turns a position capture into text, then removes the original value under it.
            luaL_tolstring(L, -1, nullptr);
            lua_remove(L, -2);
            luaL_addvalue(b);
        }
    }
}

void AddValue(MatchState* ms, luaL_Buffer* b, const char* s, const char* e, int tr)
{
    lua_State* L = ms->L;
    if (tr == LUA_TFUNCTION) {
        lua_pushvalue(L, 3);
        int n = PushCaptures(ms, s, e);
        lua_call(L, n, 1);
    } else if (tr == LUA_TTABLE) {
        PushOneCapture(ms, 0, s, e);
        lua_gettable(L, 3);
    } else {
        AddString(ms, b, s, e);
        return;
    }
    // Only a string or a number may replace the matched text.
    if (!lua_toboolean(L, -1)) {  // nil or false keeps the original text
        lua_pop(L, 1);
        lua_pushlstring(L, s, (size_t)(e - s));
    } else if (!lua_isstring(L, -1)) {
        luaL_error(L, "invalid replacement value (a %s)", luaL_typename(L, -1));
    }
    luaL_addvalue(b);
}

int GMatchAux(lua_State* L, Payer payer)
{
    size_t ls, lp;
    const char* s = luaL_checklstring(L, 1, &ls);
    const char* p = luaL_checklstring(L, 2, &lp);
    // Keeps only the two strings, so the userdata lands at index 3 and the closure takes exactly
    // these three values.
    lua_settop(L, 2);  // the strings stay alive as upvalues of the iterator
    GMatchState* gm = (GMatchState*)lua_newuserdata(L, sizeof(GMatchState));
    Prepare(&gm->ms, payer, L, s, ls, p, lp);
    gm->src = s;
    gm->p = p;
    gm->lastMatch = nullptr;
    lua_pushcclosure(L, GMatchStep, 3);
    return 1;
}

int GSubAux(lua_State* L, Payer payer)
{
    size_t srcl, lp;
    const char* src = luaL_checklstring(L, 1, &srcl);
    const char* p = luaL_checklstring(L, 2, &lp);
    const char* lastMatch = nullptr;
    int tr = lua_type(L, 3);
    // srcl + 1 covers every possible match, an empty one at each position and at the end included.
    lua_Integer maxN = luaL_optinteger(L, 4, (lua_Integer)srcl + 1);
    bool anchor = *p == '^';
    lua_Integer n = 0;
    luaL_argcheck(L, tr == LUA_TNUMBER || tr == LUA_TSTRING || tr == LUA_TFUNCTION || tr == LUA_TTABLE, 3,
                  "string/function/table expected");
    luaL_Buffer b;
    luaL_buffinit(L, &b);
    if (anchor) {
        p++;
        lp--;
    }
    MatchState ms;
    Prepare(&ms, payer, L, src, srcl, p, lp);
    while (n < maxN) {
        Restart(&ms);
        const char* e = DoMatch(&ms, src, p);
        if (e && e != lastMatch) {
            n++;
            AddValue(&ms, &b, src, e, tr);
            src = lastMatch = e;
        } else if (src < ms.srcEnd) {
            // No usable match here: the byte is copied unchanged and the next position is tried.
            luaL_addchar(&b, *src++);
        } else {
            break;
        }
        // An anchored pattern gets one attempt only, at the subject's start.
        if (anchor) break;
    }
    // Whatever follows the last match or attempt is copied through.
    luaL_addlstring(&b, src, (size_t)(ms.srcEnd - src));
    luaL_pushresult(&b);
    lua_pushinteger(L, n);
    return 2;
}

}  // namespace

int LuaPattern_cls::Find(lua_State* L)
{
    return FindAux(L, true, Payer::BUDGET);
}

int LuaPattern_cls::Match(lua_State* L)
{
    return FindAux(L, false, Payer::BUDGET);
}

int LuaPattern_cls::GMatch(lua_State* L)
{
    return GMatchAux(L, Payer::BUDGET);
}

int LuaPattern_cls::GSub(lua_State* L)
{
    return GSubAux(L, Payer::BUDGET);
}

// The same four entry points with the stop as payer, for the console's state.
int LuaPattern_cls::FindStoppable(lua_State* L)
{
    return FindAux(L, true, Payer::STOP);
}

int LuaPattern_cls::MatchStoppable(lua_State* L)
{
    return FindAux(L, false, Payer::STOP);
}

int LuaPattern_cls::GMatchStoppable(lua_State* L)
{
    return GMatchAux(L, Payer::STOP);
}

int LuaPattern_cls::GSubStoppable(lua_State* L)
{
    return GSubAux(L, Payer::STOP);
}
