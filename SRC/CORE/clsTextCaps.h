// How long the texts of a project may be. A setting refuses a value longer than its cap, and
// the project reader refuses a line longer than any setting can hold before it reads anything:
// a name is copied into the tags of all its object's settings and a path into every file name
// made from it, so an unbounded one costs many times its length.
#pragma once
#include <wx/string.h>

#include <climits>
#include <cstddef>

struct TextCaps_cls {
    // In characters: object and text names; file paths (the system's own limit); parameter
    // expressions; scripts, named texts and every other text setting.
    static constexpr size_t mscnName = 1024;
    static constexpr size_t mscnPath = PATH_MAX - 1;
    static constexpr size_t mscnExpression = 64 << 10;
    static constexpr size_t mscnScript = 1 << 20;
    // In bytes: the longest project line, a text setting at its cap after its key (a character
    // takes up to four bytes as UTF-8, an escaped one two).
    static constexpr size_t mscnLineBytes = 4 * mscnScript + (64 << 10);

    // Whether a name is longer than mscnName; then says so, naming the command that gave it.
    static bool IsNameRefused(const wxString& name, const wxString& command);
};
