// The console's forms of the standard functions that can run long inside one C call on ordinary
// input, where no hook reaches: they ask about the stop of the watch over their state
// (LuaStop_cls::PollFromHost) as they go, so that the window answers the desktop meanwhile and
// the stop ends the call. They answer as Lua's own, with the same results and messages:
//   string.find, match, gmatch, gsub  a pattern that backtracks can run for ever;
//   string.rep                        up to 2 GB of repeats, filled by doubling;
//   table.concat                      millions of items;
//   table.sort                        millions of items: numbers in the default order are
//                                     sorted beside the table and written back whole;
//   load                              the chunk goes to the parser in pieces.
#pragma once
#include <lua.hpp>

class LuaReach_cls {
public:
    // Once, when the state's standard libraries are open.
    static void Open(lua_State* L);
};
