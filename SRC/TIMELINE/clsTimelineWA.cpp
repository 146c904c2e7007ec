#include "TIMELINE/clsTimelineWA.h"

#include <wx/artprov.h>
#include <wx/brush.h>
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
        if (miFrameDragging > end) miFrameDragging = (int)std::max<long long>(end, 0);
        break;
    }
    case TL_ITEM_MAX: {
        const long long start = time->mCWAMin.GetBodyINT();
        if (miFrameDragging < start) miFrameDragging = (int)std::min<long long>(start, miFrameMax);
        break;
    }
    case TL_ITEM_REGION:
        miFrameDragging = std::max(miFrameDragging, mpCAACtrl->miRegionLow);
        if ((long long)miFrameDragging + mpCAACtrl->miRegionHigh > miFrameMax)
            miFrameDragging = miFrameMax - mpCAACtrl->miRegionHigh;
        break;
    default: break;
    }
}

void TimelineWA_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    UpdateDisplay(dc);
}

static void DrawIcon(wxDC& dc, const wxBitmap& icon, int x, int y)
{
    if (icon.IsOk()) dc.DrawBitmap(icon, x, y, true);
}

wxString TimelineWA_cls::GetStrTime(int frame, int subFrame)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time || !mpCAACtrl) return wxString();
    switch (mpCAACtrl->GetTicMode()) {
    case 0: return wxString::Format("%d", frame);
    case 1: return wxString::Format("%d", time->GetStep(frame, subFrame));
    case 2: return wxString::Format("%g", time->GetNormalizedValue(frame, subFrame, 0));
    default: return wxString();
    }
}

void TimelineWA_cls::UpdateDisplay(wxDC& dc)
{
    dc.SetBackground(wxBrush(wxColour(216, 216, 216)));
    dc.Clear();
    if (mbColorCurve)
        UpdateStateForCC();
    else
        UpdateState();
    SetTLRegion(mdAAMinNT, mdAAMaxNT);  // the displayed range
    DrawWorkingArea(dc, 0);
    if (!mbColorCurve) DrawCurrentTime(dc, 0);

    int xS = GetDevCoordFromN(mdTimeNT, 0) - 7;
    int xA = GetDevCoordFromN(mfWAMinN, 0) - 5;
    int xB = GetDevCoordFromN(mfWAMaxN, 0);
    int xR = GetDevCoordFromN(mfWARegionN, 0) - 11;
    int x0 = 0;
    const int dragged = GetDevCoordFromN(mdFrameDraggingNT, 0);
    switch (miDragItem) {
    case TL_ITEM_SLIDER: x0 = xS = dragged - 7; break;
    case TL_ITEM_MIN: x0 = xA = dragged - 5; break;
    case TL_ITEM_MAX: x0 = xB = dragged; break;
    case TL_ITEM_REGION: x0 = xR = dragged - 11; break;
    default: break;
    }
    DrawIcon(dc, mIconRegion, xR, 16);
    DrawIcon(dc, mIconMin, xA, 1);
    DrawIcon(dc, mIconMax, xB, 1);
    DrawIcon(dc, mIconSlider, xS, 4);
    mRectSlider = wxRect(xS, 4, 15, 18);
    mRectMin = wxRect(xA, 1, 6, 22);
    mRectMax = wxRect(xB, 1, 6, 22);
    mRectRegion = wxRect(xR, 16, 16, 8);

    int frame = miFrameCurrent;
    if (HasCapture()) {
        frame = miFrameDragging;
        dc.SetTextForeground(*wxRED);
    } else {
        x0 = xS;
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
    event.Skip();
}

// Each commit is an undoable time command.
void TimelineWA_cls::ProcMouseRelease()
{
    switch (miDragItem) {
    case TL_ITEM_SLIDER: MoveTimeSlider(); break;
    case TL_ITEM_MIN: MoveWAMin(); break;
    case TL_ITEM_MAX: MoveWAMax(); break;
    case TL_ITEM_REGION: MoveWARegion(); break;
    default: break;
    }
    ProcMouseReleaseBase();
}
