// Pending time-change marks, set by the time commands and read by the panels when they
// refresh; cleared by the main controller after the queued panel refreshes ran.
// A registry service; GUI thread only.
#pragma once

class Queue_cls {
public:
    Queue_cls() { ClearQueue(); }
    void ClearQueue()
    {
        mbFrameChanged = false;
        mbFrameMaxChanged = false;
        miPrevFrameMax = -1;
    }

    bool mbFrameChanged;     // current frame or sub-frame changed
    bool mbFrameMaxChanged;  // frame count changed
    int miPrevFrameMax;      // frame count before the last change; -1 when cleared
};
