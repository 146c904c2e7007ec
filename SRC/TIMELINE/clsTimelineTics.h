// The frame ruler of a timeline: ticks and labels over the displayed range in the panel's
// label mode (frames, sub-frame steps or normalised time), and the current-time line. It does
// not react to the mouse.
#pragma once
#include "TIMELINE/clsTics.h"
#include "TIMELINE/clsTimelineBase.h"

class wxDC;
class wxPaintEvent;

class TimelineTics_cls : public Tics_cls, public TimelineBase_cls {
public:
    explicit TimelineTics_cls(Timeline_cls* owner);

    void OnPaint(wxPaintEvent& event);
    void UpdateDisplay(wxDC& dc);

private:
    wxDECLARE_EVENT_TABLE();
};
