/*
 * Draws and drives the working-area strip. The constructor loads the four handle icons and selects
 * a bitmap into mDCMeasure, so text can be measured outside a paint. UpdateDisplay draws the icons
 * at the x positions from GetHandleX and stores a hit rectangle for each one. OnMouse passes every
 * event to the base handling first and commits the dragged item on left release. LimitDragging
 * clamps miFrameDragging while the start or end handle moves.
 */
#include "TIMELINE/clsTimelineWA.h"

#include <wx/artprov.h>
#include <wx/dc.h>
#include <wx/dcbuffer.h>

#include <algorithm>

#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsAACtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

wxBEGIN_EVENT_TABLE(TimelineWA_cls, TimelineBase_cls)
    EVT_PAINT(TimelineWA_cls::OnPaint)
    EVT_MOUSE_EVENTS(TimelineWA_cls::OnMouse)
wxEND_EVENT_TABLE()

TimelineWA_cls::TimelineWA_cls(Timeline_cls* owner)
    : TimelineBase_cls(owner, TL_STRIP_WA, wxSize(-1, 23)), mBitmapMeasure(96, 24, -1)
{
    mIconSlider = wxArtProvider::GetBitmap("wxART_TIMESLIDER", "wxART_OTHER_C", wxDefaultSize);
    mIconMin = wxArtProvider::GetBitmap("wxART_MIN", "wxART_OTHER_C", wxDefaultSize);
    mIconMax = wxArtProvider::GetBitmap("wxART_MAX", "wxART_OTHER_C", wxDefaultSize);
    mIconRegion = wxArtProvider::GetBitmap("wxART_REGION", "wxART_OTHER_C", wxDefaultSize);
    mDCMeasure.SelectObject(mBitmapMeasure);
}

// The working area may shrink to one frame but never turn over.
void TimelineWA_cls::LimitDragging()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time || !mpCAACtrl) return;
    switch (miDragItem) {
    case TL_ITEM_MIN: {
        const long long end = time->mCWAMax.GetBodyINT();
        // A start dragged past the end snaps to the end, floored at 0: with end 50, a drag to 63
        // becomes 50.
        if (miFrameDragging > end) miFrameDragging = (int)std::max<long long>(end, 0);
        break;
    }
    case TL_ITEM_MAX: {
        const long long start = time->mCWAMin.GetBodyINT();
        // An end dragged before the start snaps to the start, capped at miFrameMax.
        if (miFrameDragging < start) miFrameDragging = (int)std::min<long long>(start, miFrameMax);
        break;
    }
    case TL_ITEM_REGION: LimitRegionDragging(); break;
    default: break;
    }
}

void TimelineWA_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    UpdateDisplay(dc);
}

wxString TimelineWA_cls::GetStrTime(int frame, int subFrame)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time || !mpCAACtrl) return wxString();
    switch (mpCAACtrl->GetTicMode()) {
    case 0: return wxString::Format("%d", frame);
    case 1: return wxString::Format("%d", time->GetStep(frame, subFrame));
    // %g prints the shortest form, so 0.5 shows as "0.5" rather than "0.500000".
    case 2: return wxString::Format("%g", time->GetNormalizedValue(frame, subFrame, 0));
    default: return wxString();
    }
}

void TimelineWA_cls::UpdateDisplay(wxDC& dc)
{
    BeginStripPaint(dc, false);  // the displayed range
    // The hit rectangles below are rebuilt on every paint, so they always match the icons just
    // drawn.
    const TLHandleX_cls x = GetHandleX(mdTimeNT, mfWAMinN, mfWAMaxN, mfWARegionN, 7);
    DrawIcon(dc, mIconRegion, x.region, 16);
    DrawIcon(dc, mIconMin, x.start, 1);
    DrawIcon(dc, mIconMax, x.end, 1);
    DrawIcon(dc, mIconSlider, x.slider, 4);
    mRectSlider = wxRect(x.slider, 4, 15, 18);
    mRectMin = wxRect(x.start, 1, 6, 22);
    mRectMax = wxRect(x.end, 1, 6, 22);
    mRectRegion = wxRect(x.region, 16, 16, 8);

    // While the strip holds the mouse capture, the text follows the picked handle and shows
    // miFrameDragging in red. Otherwise it sits beside the slider and shows the current frame in
    // the weak text colour, or light grey without a colour provider.
    int x0 = x.picked;
    int frame = miFrameCurrent;
    if (HasCapture()) {
        frame = miFrameDragging;
        dc.SetTextForeground(*wxRED);
    } else {
        x0 = x.slider;
        ColorProvider_cls* colors = GetPCColorProvider();
        dc.SetTextForeground(colors ? colors->GetColor("TextWeak") : *wxLIGHT_GREY);
    }
    dc.SetFont(*wxNORMAL_FONT);
    DrawStr(dc, x0 + 15, GetStrTime(frame, miSubFrameCurrent));
}

void TimelineWA_cls::DrawStr(wxDC& dc, int x, wxString text)
{
    mDCMeasure.SetFont(dc.GetFont());
    wxCoord w = 0, h = 0;
    mDCMeasure.GetTextExtent(text, &w, &h);
    // With miWidth 200, x 150 is past 140, so text 30 wide is drawn at 150 - 30 - 14 = 106, to the
    // left of the handle.
    if (x > 0.7 * miWidth) x = x - w - 14;
    dc.DrawText(text, x, 0);
}

void TimelineWA_cls::OnMouse(wxMouseEvent& event)
{
    ProcMouseEventBase(event, 0);
    if (event.LeftUp())
        ProcMouseRelease();
    else if (event.GetEventType() == wxEVT_MOUSEWHEEL)
        ProcMouseWheel(event);
    // Skip lets the event reach other handlers after this one.
    event.Skip();
}

// Each commit is an undoable time command.
void TimelineWA_cls::ProcMouseRelease()
{
    // The commit is chosen from miDragItem before ProcMouseReleaseBase runs.
    switch (miDragItem) {
    case TL_ITEM_SLIDER: MoveTimeSlider(); break;
    case TL_ITEM_MIN: MoveWAMin(); break;
    case TL_ITEM_MAX: MoveWAMax(); break;
    case TL_ITEM_REGION: MoveWARegion(); break;
    default: break;
    }
    ProcMouseReleaseBase();
}
