// A data reader as a detached worker thread, with the fallback that keeps every wait finite:
// when no thread can be had, the reader runs on the calling thread instead. A thread is only
// created when it is about to run, so an inline reader never leaves a waiting thread behind.
#pragma once
#include <wx/thread.h>

#include <atomic>

class DataSequence_cls;

class DataReadThread_cls : public wxThread {
public:
    DataReadThread_cls() : wxThread(wxTHREAD_DETACHED) {}

    // The read alone on the calling thread: no reading count, no flag, no event.
    virtual void DummyEntry() = 0;

    // Holds the sequence's reading count (taken here, before the thread exists, so the next
    // read-ahead sees it at once) and runs the thread, whose Entry releases the count, sets
    // the done flag and posts the frame-read event. When no thread can be had, reads here and
    // sets the flag. The object must not be touched afterwards. True when a thread runs.
    bool StartOrRunHere(DataSequence_cls* sequence, std::atomic<bool>* done);

protected:
    // The end of a background read: count released first (whoever sees the flag may delete
    // the snapshot and its sequence), then the flag, then the event.
    static void FinishBackground(DataSequence_cls* sequence, std::atomic<bool>* done);
};
