// The pattern functions of restricted Lua states and of the console against Lua's own, on an
// arbitrary subject and pattern (the input split at its first line feed): the same results and
// the same error messages, as functions and as string methods, unless the restricted call ran
// out of its budget (where the other two would run on).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../tests/support/LuaPatternProbe.h"
#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    hvfuzz::Init();
    std::string input((const char*)data, size);
    size_t cut = input.find('\n');
    if (cut == std::string::npos) return 0;
    std::string subject = input.substr(0, cut), pattern = input.substr(cut + 1);
    // Lua's own matcher and the console's have no budget: keep their inputs small enough to end
    // soon.
    if (subject.size() > 64 || pattern.size() > 64) return 0;
    using hvtest::PatternState;
    std::string restricted, console, lua;
    if (!hvtest::RunPatternProbe(PatternState::RESTRICTED, subject, pattern, 2, "<%0%1>", restricted)) return 0;
    if (!hvtest::RunPatternProbe(PatternState::LUA, subject, pattern, 2, "<%0%1>", lua)) std::abort();
    if (!hvtest::RunPatternProbe(PatternState::CONSOLE, subject, pattern, 2, "<%0%1>", console)) std::abort();
    if (restricted != lua || console != lua) {
        std::fprintf(stderr, "restricted:\n%s\nconsole:\n%s\nLua:\n%s\n", restricted.c_str(), console.c_str(), lua.c_str());
        std::abort();
    }
    return 0;
}
