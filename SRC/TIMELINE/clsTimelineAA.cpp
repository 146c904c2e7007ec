/*
 * Draws the strip that spans the whole scene, with icons for the start, end and centre of the AA
 * range plus a small time slider, and turns drags on them into changes of that range. Each paint
 * goes through BeginStripPaint, which refreshes the copied state, and then through GetHandleX,
 * which places each icon. The hit rectangles are stored there for SelectItem to test on the next
 * press. Mouse events first pass through ProcMouseEventBase, which picks the handle on a press and
 * converts the pointer to miFrameDragging. Range handles are applied on every drag motion, while
 * the slider is applied only in ProcMouseRelease.
 */
#include "TIMELINE/clsTimelineAA.h"

#include <wx/artprov.h>
#include <wx/dc.h>
#include <wx/dcbuffer.h>

#include <algorithm>

#include "TIMELINE/clsAACtrl.h"

wxBEGIN_EVENT_TABLE(TimelineAA_cls, TimelineBase_cls)
    EVT_PAINT(TimelineAA_cls::OnPaint)
    EVT_MOUSE_EVENTS(TimelineAA_cls::OnMouse)
wxEND_EVENT_TABLE()

TimelineAA_cls::TimelineAA_cls(Timeline_cls* owner) : TimelineBase_cls(owner, TL_STRIP_RANGE, wxSize(-1, 16))
{
    // Icons are loaded once here; a name the art provider lacks yields a bitmap that DrawIcon then
    // skips.
    ConstructorBase();
}

void TimelineAA_cls::ConstructorBase()
{
    mIconSlider = wxArtProvider::GetBitmap("wxART_TIMESLIDER_SMALL", "wxART_OTHER_C", wxDefaultSize);
    mIconMin = wxArtProvider::GetBitmap("wxART_MIN_SMALL", "wxART_OTHER_C", wxDefaultSize);
    mIconMax = wxArtProvider::GetBitmap("wxART_MAX_SMALL", "wxART_OTHER_C", wxDefaultSize);
    mIconRegion = wxArtProvider::GetBitmap("wxART_REGION", "wxART_OTHER_C", wxDefaultSize);
}

// The range keeps at least one frame between its ends.
void TimelineAA_cls::LimitDragging()
{
    if (!mpCAACtrl) return;
    const int lo = mpCAACtrl->GetAAMin();
    const int hi = mpCAACtrl->GetAAMax();
    switch (miDragItem) {
    case TL_ITEM_MIN:
        // Example: with the end at frame 10, a start dragged to 12 becomes 9; with the end at 0,
        // the max keeps the start at 0 rather than -1.
        if (miFrameDragging >= hi) miFrameDragging = std::max(hi - 1, 0);
        break;
    case TL_ITEM_MAX:
        // Example: with the start at 5, an end dragged to 3 becomes 6.
        if (miFrameDragging <= lo) miFrameDragging = lo + 1;
        break;
    case TL_ITEM_REGION: LimitRegionDragging(); break;
    default: break;
    }
}

void TimelineAA_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    UpdateDisplay(dc);
}

void TimelineAA_cls::UpdateDisplay(wxDC& dc)
{
    BeginStripPaint(dc, true);  // always the whole scene
    // The slider icon is shifted left by 4 pixels, about half its 9-pixel hit width. The region
    // icon is placed at the AA range's centre.
    const TLHandleX_cls x = GetHandleX(mdTimeNT, mdAAMinNT, mdAAMaxNT, mdAACenterNT, 4);
    DrawIcon(dc, mIconRegion, x.region, 9);
    DrawIcon(dc, mIconMin, x.start, 1);
    DrawIcon(dc, mIconMax, x.end, 1);
    // The hit rectangles are rebuilt from the same x values on every paint, so SelectItem tests a
    // press against where the icons were last drawn.
    mRectRegion = wxRect(x.region, 9, 16, 8);
    mRectMin = wxRect(x.start, 1, 6, 15);
    mRectMax = wxRect(x.end, 1, 6, 15);
    // An editor's colour-curve strip has no slider to pick.
    if (!mbColorCurve) {
        DrawIcon(dc, mIconSlider, x.slider, 2);
        mRectSlider = wxRect(x.slider, 2, 9, 11);
    }
    if (HasCapture()) {
        dc.SetFont(*wxNORMAL_FONT);
        dc.SetTextForeground(*wxRED);
        // The dragged frame number goes left of the handle past 70% of the width so it stays
        // inside the strip: with miWidth 400, a handle at x 300 puts the text at 275, and one at
        // 100 puts it at 115.
        const int at = x.picked > 0.7 * miWidth ? x.picked - 25 : x.picked + 15;
        dc.DrawText(wxString::Format("%d", miFrameDragging), at, 0);
    }
}

void TimelineAA_cls::OnMouse(wxMouseEvent& event)
{
    // Offset 0: this strip has no name column, so its whole width maps to time.
    ProcMouseEventBase(event, 0);
    if (event.LeftUp()) {
        // The release applies the held handle once more at its final frame, then drops capture and
        // the drag state.
        ProcMouseRelease();
    } else if (event.Dragging()) {
        // The range follows the pointer live; the slider shows through the shared drag state.
        if (miDragItem == TL_ITEM_MIN) MoveAAMin();
        if (miDragItem == TL_ITEM_MAX) MoveAAMax();
        if (miDragItem == TL_ITEM_REGION) MoveAARegion();
    } else if (event.GetEventType() == wxEVT_MOUSEWHEEL) {
        ProcMouseWheel(event);
    }
    event.Skip();
}

void TimelineAA_cls::ProcMouseRelease()
{
    switch (miDragItem) {
    case TL_ITEM_SLIDER: MoveTimeSlider(); break;
    case TL_ITEM_MIN: MoveAAMin(); break;
    case TL_ITEM_MAX: MoveAAMax(); break;
    case TL_ITEM_REGION: MoveAARegion(); break;
    default: break;
    }
    ProcMouseReleaseBase();
}
