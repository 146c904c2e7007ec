// A stretch of model changes made in one go: a project read, a console chunk, an undo or redo
// step. Notifications still reach every panel at once; a panel whose answer to one is a costly
// rebuild may hold the rebuild until the outermost stretch ends and then rebuild once, for the
// state the stretch ended in (a project of 1,000 objects selects each object as it reads it,
// and only the last selection is ever seen). A scope object opens a stretch and closes it;
// stretches nest. Each thread has its own: panels live on the GUI thread, and a read on another
// thread holds nothing back.
#pragma once
#include <functional>
#include <utility>
#include <vector>

class NoticeBatch_cls {
public:
    NoticeBatch_cls() { ++msDepth; }
    // The outermost scope runs the held jobs, in the order they were first held.
    ~NoticeBatch_cls();
    NoticeBatch_cls(const NoticeBatch_cls&) = delete;
    NoticeBatch_cls& operator=(const NoticeBatch_cls&) = delete;

    static bool IsOpen() { return msDepth > 0; }
    // Runs the job when the outermost stretch ends, or at once while none is open. A key
    // already holding a job keeps it (and its place): one job per owner.
    static void AtEnd(const void* key, std::function<void()> job);
    // Drops the key's job: its owner goes away before the stretch ends.
    static void Forget(const void* key);

private:
    static thread_local int msDepth;
    static thread_local std::vector<std::pair<const void*, std::function<void()>>> msJobs;
};
