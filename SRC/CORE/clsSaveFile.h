// Replacing a file as a whole, for every writer of project text and gzip files: the new
// content goes into an unnamed file in the target's folder that takes the target's place only
// once every byte is written and synced, so that a save that fails or is killed leaves the old
// file as it was and nothing beside it. Saving through a symbolic link (of the file or of a
// folder on the way) replaces the file it points to, unless another user than the writer and
// the folder's owner put the link in a folder that its group or everyone may write, sticky or
// not; an existing file keeps its owner, group and permissions, and one that may not be written
// is refused, as is anything that is not a regular file. A name of any length the file system
// takes can be saved: the hidden temporary name is shortened to fit.
#pragma once
#include <wx/string.h>

#include <cstdio>
#include <functional>

class SaveFile_cls {
public:
    // write(fd) puts the whole content into the descriptor (without closing it) and says
    // whether it succeeded. 1 when the target now holds the content, 0 when nothing changed;
    // why (when given) receives the reason of a failure, with the system's error text where
    // there is one (errno as write left it).
    static int Replace(const wxString& path, const std::function<bool(int fd)>& write, wxString* why = nullptr);
    // The same for writers that use stdio: write(file) puts the content into the stream (without
    // closing it); a write error seen by the stream fails the save.
    static int ReplaceStream(const wxString& path, const std::function<bool(FILE* file)>& write, wxString* why = nullptr);
    // Writes all of data to fd (for write functions given to Replace).
    static bool WriteAll(int fd, const void* data, size_t size);
    // Leftovers of saves to this target that were killed before they finished (named
    // temporary files of processes that no longer run, of the writer's own user); removed
    // before every save.
    static void RemoveLeftovers(const wxString& path);
    // Whether a writer that overwrites in place may write here: true for a path that does not
    // exist yet, else the rule Replace applies (root too keeps to the file's modes).
    static bool MayOverwrite(const wxString& path);
};
