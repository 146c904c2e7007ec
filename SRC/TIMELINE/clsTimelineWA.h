// The working-area strip: over the displayed range, the working area with its start, end and
// centre handles, the time slider, and the current time as text (the dragged time while a
// handle is held). Drags show in the whole panel at once and become undoable time commands on
// release.
#pragma once
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "TIMELINE/clsTimelineBase.h"

class wxDC;
class wxPaintEvent;

class TimelineWA_cls : public TimelineBase_cls {
public:
    explicit TimelineWA_cls(Timeline_cls* owner);

    void LimitDragging() override;
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void UpdateDisplay(wxDC& dc);
    void ProcMouseRelease();
    // The text at x, or ending 14 pixels left of x when x lies in the right three tenths.
    void DrawStr(wxDC& dc, int x, wxString text);
    // The time text of a frame and sub-frame in the panel's label mode.
    wxString GetStrTime(int frame, int subFrame);

    wxBitmap mIconSlider;
    wxBitmap mIconMin;
    wxBitmap mIconMax;
    wxBitmap mIconRegion;
    wxBitmap mBitmapMeasure;
    wxMemoryDC mDCMeasure;  // measures the time text only

private:
    wxDECLARE_EVENT_TABLE();
};
