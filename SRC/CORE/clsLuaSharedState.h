// Restricted Lua states that many owners use in turn, each through a function compiled from its
// own chunk: ten thousand parameter groups with expression texts need a handful of states, not ten
// thousand (each costs tens of kilobytes, and walking through them every frame evicts everything
// else from the caches). Only text that cannot leave anything behind is shared: it reads no
// globals but the maths functions, writes none, and calls nothing that could, so no owner can
// tell that another one ran before it, in the same function or in another one of the state.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "CORE/clsLuaBase.h"
#include "CORE/clsParamArena.h"

class LuaSharedFunction_cls;

class LuaSharedState_cls {
public:
    // The function that `chunk` defines as the global "script", compiled in one of the shared
    // states (restricted libraries) and kept there while any owner holds it; owners of the same
    // chunk get the same one. Null when the chunk does not load or run, which the caller then
    // reports through a state of its own, and when `body` is not Ascii (IsShareable takes no
    // other). Any thread may call it. `body` is kept as the function's body
    // (LuaSharedFunction_cls::IsBody).
    static std::shared_ptr<LuaSharedFunction_cls> Acquire(const wxString& chunk, const wxString& body);
    // Whether the body of a function with the given parameters may run in a shared state. A
    // deliberately narrow reading of the text: numbers, operators, blocks, locals, the
    // parameters and the math functions but math.random; no strings, no function definitions,
    // no other global name. False for anything it is not sure of.
    static bool IsShareable(const wxString& body, const wxArrayString& parameters);
    // The functions a state takes: a few states keep the calls near each other in memory, more
    // than one keeps threads that evaluate different owners from queueing on one lock.
    static constexpr int msFunctionsPerState = 256;

    // Held around every use of the state.
    std::mutex mMutex;
    lua_State* GetPCState() const { return mLua.mpLuaState; }
    // The functions compiled in it and held by an owner.
    int GetFunctionCount() const { return mnFunctions.load(std::memory_order_relaxed); }

    // Its objects lie in the parameter arena: the functions of a frame's groups then lie close
    // together in huge pages instead of across the heap's small ones.
    LuaSharedState_cls() : mLua(LuaBase_cls::LIBS_RESTRICTED, true) {}

private:
    friend class LuaSharedFunction_cls;
    LuaBase_cls mLua;
    std::atomic<int> mnFunctions{0};
};

// One chunk's function in a shared state, kept in the state's registry under mnRef. Let go of
// by its last owner, it leaves the registry and the state's collector frees it. Made by Acquire
// in the parameter arena with its body text right behind it: an owner that checks its text
// against the body and calls the function reads a few lines of huge pages.
class LuaSharedFunction_cls {
public:
    ~LuaSharedFunction_cls();
    LuaSharedFunction_cls(const LuaSharedFunction_cls&) = delete;
    LuaSharedFunction_cls& operator=(const LuaSharedFunction_cls&) = delete;

    // Pushes the function onto the state's stack; the state's mutex must be held.
    void Push() const { lua_rawgeti(mpL, LUA_REGISTRYINDEX, mnRef); }
    lua_State* GetPCState() const { return mpL; }
    std::mutex& GetMutex() const { return mpState->mMutex; }
    LuaSharedState_cls* GetPCSharedState() const { return mpState.get(); }
    // Where a call reads the function from in the state's memory (its closure): an address to
    // prefetch, never to read through.
    const void* GetPClosure() const { return mpClosure; }
    // The lines a call reads, counted from the closure's (bit i: the i-th line on; the closure's
    // prototype, code and constants lie in a row behind it): at least the closure's own.
    unsigned GetHotLines() const { return mnHotLines; }

    // The body given to Acquire, the text its owners check theirs against at every evaluation:
    // one copy in the cache instead of one per owner spread over the heap, one byte a character
    // (bodies are Ascii) in the object's own lines.
    bool IsBody(const wxString& text) const
    {
        if (text.length() != mnBodyLength) return false;
        const wxStringCharType* s = text.wx_str();
        const char* body = GetPBody();
        for (unsigned i = 0; i < mnBodyLength; i++)
            if (s[i] != (wxStringCharType)(unsigned char)body[i]) return false;
        return true;
    }
    const char* GetPBody() const { return reinterpret_cast<const char*>(this + 1); }
    unsigned GetBodyLength() const { return mnBodyLength; }
    // The object's bytes with its body: what an owner asks for ahead.
    size_t GetBytes() const { return sizeof(LuaSharedFunction_cls) + mnBodyLength; }

private:
    friend class LuaSharedState_cls;
    LuaSharedFunction_cls(std::shared_ptr<LuaSharedState_cls> state, int ref, const wxString& body, unsigned hotLines);
    static std::shared_ptr<LuaSharedFunction_cls> Make(std::shared_ptr<LuaSharedState_cls> state, int ref,
                                                       const wxString& body, unsigned hotLines);

    // What a call and the check of the body read, in the object's first line with the body's
    // first characters.
    lua_State* mpL;
    const void* mpClosure = nullptr;
    int mnRef;
    unsigned mnHotLines;
    unsigned mnBodyLength;
    std::shared_ptr<LuaSharedState_cls> mpState;
    // The body's bytes follow the object.
};
