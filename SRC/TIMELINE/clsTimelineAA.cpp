#include "TIMELINE/clsTimelineAA.h"

#include <wx/artprov.h>
#include <wx/brush.h>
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
        if (miFrameDragging >= hi) miFrameDragging = std::max(hi - 1, 0);
        break;
    case TL_ITEM_MAX:
        if (miFrameDragging <= lo) miFrameDragging = lo + 1;
        break;
    case TL_ITEM_REGION:
        miFrameDragging = std::max(miFrameDragging, mpCAACtrl->miRegionLow);
        if ((long long)miFrameDragging + mpCAACtrl->miRegionHigh > miFrameMax)
            miFrameDragging = miFrameMax - mpCAACtrl->miRegionHigh;
        break;
    default: break;
    }
}

void TimelineAA_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    UpdateDisplay(dc);
}

static void DrawIcon(wxDC& dc, const wxBitmap& icon, int x, int y)
{
    if (icon.IsOk()) dc.DrawBitmap(icon, x, y, true);
}

void TimelineAA_cls::UpdateDisplay(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxColour(216, 216, 216)));
    dc.Clear();
    if (mbColorCurve)
        UpdateStateForCC();
    else
        UpdateState();
    SetTLRegion(0, 1);  // always the whole scene
    DrawWorkingArea(dc, 0);
    if (!mbColorCurve) DrawCurrentTime(dc, 0);

    int xS = GetDevCoordFromN(mdTimeNT, 0) - 4;
    int xA = GetDevCoordFromN(mdAAMinNT, 0) - 5;
    int xB = GetDevCoordFromN(mdAAMaxNT, 0);
    int xR = GetDevCoordFromN(mdAACenterNT, 0) - 11;
    int x0 = 0;
    const int dragged = GetDevCoordFromN(mdFrameDraggingNT, 0);
    switch (miDragItem) {
    case TL_ITEM_SLIDER: x0 = xS = dragged - 4; break;
    case TL_ITEM_MIN: x0 = xA = dragged - 5; break;
    case TL_ITEM_MAX: x0 = xB = dragged; break;
    case TL_ITEM_REGION: x0 = xR = dragged - 11; break;
    default: break;
    }
    DrawIcon(dc, mIconRegion, xR, 9);
    DrawIcon(dc, mIconMin, xA, 1);
    DrawIcon(dc, mIconMax, xB, 1);
    mRectRegion = wxRect(xR, 9, 16, 8);
    mRectMin = wxRect(xA, 1, 6, 15);
    mRectMax = wxRect(xB, 1, 6, 15);
    // An editor's colour-curve strip has no slider to pick.
    if (!mbColorCurve) {
        DrawIcon(dc, mIconSlider, xS, 2);
        mRectSlider = wxRect(xS, 2, 9, 11);
    }
    if (HasCapture()) {
        dc.SetFont(*wxNORMAL_FONT);
        dc.SetTextForeground(*wxRED);
        const int x = x0 > 0.7 * miWidth ? x0 - 25 : x0 + 15;
        dc.DrawText(wxString::Format("%d", miFrameDragging), x, 0);
    }
}

void TimelineAA_cls::OnMouse(wxMouseEvent& event)
{
    ProcMouseEventBase(event, 0);
    if (event.LeftUp()) {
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
