// The displayed-range strip: the whole scene, with the timeline's displayed range as a start,
// an end and a centre handle, the working area, the current-time line and a small time slider.
// Its handles change the displayed range at once and without undo; its slider scrubs the time,
// committed on release.
#pragma once
#include <wx/bitmap.h>

#include "TIMELINE/clsTimelineBase.h"

class wxDC;
class wxPaintEvent;

class TimelineAA_cls : public TimelineBase_cls {
public:
    explicit TimelineAA_cls(Timeline_cls* owner);

    void LimitDragging() override;
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void UpdateDisplay(wxDC& dc);
    void ProcMouseRelease();

    wxBitmap mIconSlider;
    wxBitmap mIconMin;
    wxBitmap mIconMax;
    wxBitmap mIconRegion;

private:
    void ConstructorBase();
    wxDECLARE_EVENT_TABLE();
};
