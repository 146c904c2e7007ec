/*
 * Paints the timeline's frame ruler. Each paint event buffers the client area and refreshes the
 * timeline state, using the colour-curve variant when mbColorCurve is set. It then sets the tick
 * range from mpCAACtrl's tic mode and draws the ticks, plus the current-time line outside
 * colour-curve use. Without mpCAACtrl, mode 0 applies over frames 0 to miFrameMax.
 */
#include "TIMELINE/clsTimelineTics.h"

#include <wx/dc.h>
#include <wx/dcbuffer.h>

#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsAACtrl.h"

wxBEGIN_EVENT_TABLE(TimelineTics_cls, TimelineBase_cls)
    EVT_PAINT(TimelineTics_cls::OnPaint)
wxEND_EVENT_TABLE()

TimelineTics_cls::TimelineTics_cls(Timeline_cls* owner)
    : Tics_cls(false), TimelineBase_cls(owner, TL_STRIP_TICS, wxSize(-1, 16))
{
    miBorderR = 18;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void TimelineTics_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    UpdateDisplay(dc);
}

void TimelineTics_cls::UpdateDisplay(wxDC& dc)
{
    if (mbColorCurve)
        UpdateStateForCC();
    else
        UpdateState();
    SetTLRegion(mdAAMinNT, mdAAMaxNT);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const wxSize size = GetClientSize();
    const long long lo = mpCAACtrl ? mpCAACtrl->GetAAMin() : 0;
    const long long hi = mpCAACtrl ? mpCAACtrl->GetAAMax() : miFrameMax;
    const long long subMax = time ? time->GetSubFrameMaxSafe() : 1;
    // Mode 1 scales the frame range by the sub-frame count: with 4 sub-frames and frames 10 to 20
    // the ruler spans 40 to 80. Mode 2 uses the normalised bounds.
    switch (mpCAACtrl ? mpCAACtrl->GetTicMode() : 0) {
    case 0: SetParameter(size, (float)lo, (float)hi); break;
    case 1: SetParameter(size, (float)(subMax * lo), (float)(subMax * hi)); break;
    case 2: SetParameter(size, (float)mdAAMinNT, (float)mdAAMaxNT); break;
    default: break;  // an unknown mode keeps the last range
    }
    // The ruler's borders are the geometry's: a tick and the time it marks share their x.
    SetBorderX(miBorderL, miBorderR);
    DrawTics(dc, true, false, 1);
    if (!mbColorCurve) DrawCurrentTime(dc, 0);
}
