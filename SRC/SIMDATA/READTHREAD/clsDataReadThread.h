// A data reader as a detached worker thread, with the fallback that keeps every wait finite:
// when no thread can be had, the reader runs on the calling thread instead. Readers are counted
// with the other worker threads, so the program waits for a running read before it ends.
#pragma once
#include <atomic>

#include "CORE/clsThreadCommon.h"

class DataSequence_cls;

class DataReadThread_cls : public ThreadInstanceBase_cls {
public:
    DataReadThread_cls() = default;

    // The read alone on the calling thread: no reading count, no flag, no event.
    virtual void DummyEntry() = 0;

    // Holds the sequence's reading count (taken here, before the thread runs, so the next
    // read-ahead sees it at once) and runs the thread, whose Entry releases the count, posts
    // the frame-read event and sets the done flag. When no thread can be had, or the read is
    // not to go to the background, reads here and sets the flag. The object must not be
    // touched afterwards. True when a thread runs.
    bool StartOrRunHere(DataSequence_cls* sequence, std::atomic<bool>* done, bool background = true);

    // For the handler of the frame-read event: whether every background read that has posted
    // it has also set its done flag, waiting up to ms milliseconds (1 ms polls) for the few
    // steps in between. What the handler refreshes then sees the data the event announces.
    static bool WaitNoticedReads(int ms);

protected:
    // The end of a background read: count released, event posted, then the flag (whoever sees
    // the flag may delete the snapshot and its sequence, or the hooks the event goes through);
    // WaitNoticedReads counts the read from before the post until after the flag.
    static void FinishBackground(DataSequence_cls* sequence, std::atomic<bool>* done);

private:
    // Background reads between their frame-read event and their done flag.
    static std::atomic<int> msnNoticeAhead;

    void RunHere() override;

    DataSequence_cls* mpCountedSequence = nullptr;  // whose count this reader holds
    std::atomic<bool>* mpStartDone = nullptr;
};
