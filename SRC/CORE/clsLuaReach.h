// The console's forms of the standard functions that can run long inside one C call on ordinary
// input, where no hook reaches: they ask about the stop of the watch over their state
// (LuaStop_cls::PollFromHost) as they go, so that the window answers the desktop meanwhile and
// the stop ends the call. They answer as Lua's own, with the same results and messages:
//   string.find, match, gmatch, gsub  a pattern that backtracks can run for ever;
//   string.rep                        up to 2 GB of repeats, filled by doubling;
//   table.concat                      millions of items;
//   table.sort                        millions of items: numbers in the default order are
//                                     sorted beside the table and written back whole;
//   load, loadfile, dofile            the chunk goes to the parser in pieces.
// What is left inside Lua's own C calls is mostly the kernel mapping in the memory of a large
// new string or buffer (seconds for a gigabyte where a page fault is dear): the state's
// allocator maps such a block in itself, in pieces, and lets the window answer the desktop
// between them (AnswerScope); the stop then comes when the call returns.
#pragma once
#include <lua.hpp>

#include <functional>

class LuaReach_cls {
public:
    // Once, when the state's standard libraries are open (a state made by luaL_newstate, whose
    // allocator it takes over).
    static void Open(lua_State* L);

    // While one lives, `answer` is called on its thread every megabyte or so of a large new
    // block that a state opened here maps in; once it says that the stop has been asked for,
    // the rest of the block is left to be mapped in as it is used (by a call that then asks
    // about the stop itself, or is stopped when it returns).
    class AnswerScope {
    public:
        explicit AnswerScope(std::function<bool()> answer);
        ~AnswerScope();
        AnswerScope(const AnswerScope&) = delete;
        AnswerScope& operator=(const AnswerScope&) = delete;

    private:
        const std::function<bool()> mAnswer;
        const std::function<bool()>* mpOuter;
    };
};
