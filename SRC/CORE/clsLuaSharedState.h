// A restricted Lua state that several owners with the same chunk use in turn: ten thousand
// parameter groups with one expression text need one state, not ten thousand (each costs tens
// of kilobytes, and walking through them every frame evicts everything else from the caches).
// Only text that cannot leave anything behind is shared: it reads no globals but the maths
// functions, writes none, and calls nothing that could, so no owner can tell that another
// one ran before it.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <mutex>

#include "CORE/clsLuaBase.h"

class LuaSharedState_cls {
public:
    // The state that ran `chunk` (restricted libraries), made on first use and kept while any
    // owner holds it; null when the chunk does not load or run, which the caller then reports
    // through a state of its own. Any thread may call it.
    // `body` is kept as mstrBody, the text its owners check theirs against at every evaluation:
    // one copy in the cache instead of one per owner spread over the heap.
    static std::shared_ptr<LuaSharedState_cls> Acquire(const wxString& chunk, const wxString& body);
    // Whether the body of a function with the given parameters may run in a shared state. A
    // deliberately narrow reading of the text: numbers, operators, blocks, locals, the
    // parameters and the math functions but math.random; no strings, no function definitions,
    // no other global name. False for anything it is not sure of.
    static bool IsShareable(const wxString& body, const wxArrayString& parameters);

    // Held around every use of the state.
    std::mutex mMutex;
    wxString mstrBody;
    lua_State* GetPCState() const { return mLua.mpLuaState; }

    LuaSharedState_cls() : mLua(LuaBase_cls::LIBS_RESTRICTED) {}

private:
    LuaBase_cls mLua;
};
