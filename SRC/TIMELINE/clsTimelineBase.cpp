/*
 * Holds the behaviour shared by the timeline strips and parameter rows: copying time and AA-range
 * state before each paint, mapping the pointer to a whole dragged frame, hit-testing handles and
 * applying drags. A press runs SelectItem, which computes miFrameDragging and records the picked
 * handle and the AA control's miDragMode. Each drag recomputes the frame and repaints the owner
 * only when the frame's normalised time changes. A release or a lost capture runs
 * ProcMouseReleaseBase, which clears both. AA-range moves write the control's values directly,
 * while slider and working-area moves go through time commands, the slider inside an undo block
 * when a sub-frame must also be reset.
 */
#include "TIMELINE/clsTimelineBase.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <algorithm>

#include "CORE/clsMisc.h"
#include "TIME/clsTimeCtrl.h"
#include "TIME/clsUndoManager.h"
#include "TIMELINE/clsAACtrl.h"
#include "TIMELINE/clsTimeline.h"

wxBEGIN_EVENT_TABLE(TimelineBase_cls, wxPanel)
    EVT_SIZE(TimelineBase_cls::OnSize)
    EVT_MOUSE_CAPTURE_LOST(TimelineBase_cls::OnCaptureLost)
wxEND_EVENT_TABLE()

TimelineBase_cls::TimelineBase_cls(Timeline_cls* owner, int kind, wxSize size)
    : wxPanel(owner, wxID_ANY, wxDefaultPosition, size, wxTAB_TRAVERSAL | wxBORDER_NONE),
      mpCAACtrl(owner),
      mpCTimeline(owner),
      miStripKind(kind)
{
    // Side margins in pixels; TimelineParam_cls raises the right one to 18.
    miBorderL = 6;
    miBorderR = 6;
    SetBackgroundColour(wxColour(216, 216, 216));
    // Every paint covers the whole strip.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

void TimelineBase_cls::OnSize(wxSizeEvent& event)
{
    // The size is cached because painting, hit tests and GetHandleX read miWidth and miHeight
    // rather than asking the window.
    miWidth = event.GetSize().x;
    miHeight = event.GetSize().y;
    event.Skip();
}

// A capture taken away without a release (another window grabbed the pointer) ends the drag
// without committing it.
void TimelineBase_cls::OnCaptureLost(wxMouseCaptureLostEvent& event)
{
    (void)event;
    ProcMouseReleaseBase();
}

void TimelineBase_cls::UpdateState()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return;
    miFrameCurrent = time->GetFrameCurrent();
    miFrameMax = time->GetFrameMax();
    miSubFrameCurrent = time->GetSubFrameCurrent();
    // Without an AA control the range is the whole scene (0 to 1), and the working-area values
    // come straight from the time control.
    if (!mpCAACtrl) {
        mdTimeNT = time->GetCurrentNT(false);
        mdAAMinNT = 0;
        mdAAMaxNT = 1;
        mdAACenterNT = 0.5;
        mfWAMinN = (float)time->GetNormalizedWAMin();
        mfWAMaxN = (float)time->GetNormalizedWAMax();
        mfWARegionN = (float)time->GetQuantized(time->GetNormalizedWARegion(), 1);
        return;
    }
    mdTimeNT = mpCAACtrl->GetTimeNormalized();
    const int lo = mpCAACtrl->GetAAMin();
    const int hi = mpCAACtrl->GetAAMax();
    mdAAMinNT = time->GetNormalizedValue(lo, 0, 0);
    mdAAMaxNT = time->GetNormalizedValue(hi, 0, 0);
    // The centre is the mean of the two frames, summed as long long so large frames cannot
    // overflow, then truncated: frames 3 and 8 give 5.
    mdAACenterNT = time->GetNormalizedValue((int)(((long long)lo + hi) / 2), 0, 0);
    mfWAMinN = (float)mpCAACtrl->GetWAMinNormalized();
    mfWAMaxN = (float)mpCAACtrl->GetWAMaxNormalized();
    mfWARegionN = (float)mpCAACtrl->GetWARegionNormalizedQ();
}

// Colour-curve strips use a fixed scale of 1024 steps with no current time or sub-frame. Without a
// control the range is 0..1024, the whole strip. Example: a range of 256..768 gives 0.25, 0.75 and
// a centre of 0.5.
void TimelineBase_cls::UpdateStateForCC()
{
    miSubFrameCurrent = 0;
    miFrameMax = 1024;
    miFrameCurrent = 0;
    mdTimeNT = 0;
    const int lo = mpCAACtrl ? mpCAACtrl->GetAAMin() : 0;
    const int hi = mpCAACtrl ? mpCAACtrl->GetAAMax() : 1024;
    mdAAMinNT = (float)lo / (float)1024;
    mdAAMaxNT = (float)hi / (float)1024;
    mdAACenterNT = (float)((long long)lo + hi) * 0.5f / 1024;
    mfWAMinN = 0;
    mfWAMaxN = 1;
    mfWARegionN = mpCAACtrl ? (float)mpCAACtrl->GetWARegionNormalizedQ() : 0.5f;
}

double TimelineBase_cls::GetQuantized(double nt, int mode)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time) return nt;
    // Colour curves snap with the time control's separate colour quantisation.
    return mbColorCurve ? time->GetQuantizedForColor(nt, mode) : time->GetQuantized(nt, mode);
}

void TimelineBase_cls::CalcFrameDraggingFromPosition(int offset)
{
    // The pointer x becomes normalised time, is snapped and clamped to 0..1, then rounded to the
    // nearest frame: with 100 frames, 0.374 gives 37 and 0.376 gives 38.
    double nt = GetNFromDevCoord(miMouseX, offset);
    nt = std::clamp(GetQuantized(nt, 0), 0.0, 1.0);
    mdFrameDraggingNT = nt;
    miFrameDragging = Misc_cls::TruncToInt(nt * miFrameMax + 0.5);
    // The strip's limit may move the frame, so the time is rebuilt from the limited frame
    // afterwards.
    LimitDragging();
    // The time always matches the limited frame; a scene without frames has only time 0.
    mdFrameDraggingNT = miFrameMax != 0 ? (double)miFrameDragging / (double)miFrameMax : 0.0;
}

void TimelineBase_cls::LimitRegionDragging()
{
    if (!mpCAACtrl) return;
    // The frame stays at or above miRegionLow and at or below miFrameMax minus miRegionHigh.
    // Example: with low 10, high 5 and 100 frames, a drag to 3 becomes 10 and a drag to 98 becomes
    // 95.
    miFrameDragging = std::max(miFrameDragging, mpCAACtrl->miRegionLow);
    if ((long long)miFrameDragging + mpCAACtrl->miRegionHigh > miFrameMax)
        miFrameDragging = miFrameMax - mpCAACtrl->miRegionHigh;
}

bool TimelineBase_cls::SelectItem(int offset)
{
    // Reset first so that a press missing every rectangle leaves no handle picked.
    miDragItem = TL_ITEM_NONE;
    CalcFrameDraggingFromPosition(offset);
    // Seeding the shared drag time with the press frame means the first drag motion repaints only
    // once the frame changes.
    if (mpCAACtrl) mpCAACtrl->mdDraggingNT = mdFrameDraggingNT;
    const wxPoint at(miMouseX, miMouseY);
    // Writes the shared drag mode only when a control exists.
    auto mode = [this](int m) {
        if (mpCAACtrl) mpCAACtrl->miDragMode = m;
    };
    const bool wa = miStripKind == TL_STRIP_WA;
    // The test order is the priority where rectangles overlap: slider, start, end, region.
    if (mRectSlider.Contains(at)) {
        miDragItem = TL_ITEM_SLIDER;
        // Only the slider sets a mode on every strip kind; start, end and region set one only on
        // the working-area strip.
        mode(miStripKind == TL_STRIP_EDITOR ? AA_DRAG_SLIDER_EDITOR : AA_DRAG_SLIDER);
        return true;
    }
    if (mRectMin.Contains(at)) {
        miDragItem = TL_ITEM_MIN;
        if (wa) mode(AA_DRAG_WA_MIN);
        return true;
    }
    if (mRectMax.Contains(at)) {
        miDragItem = TL_ITEM_MAX;
        if (wa) mode(AA_DRAG_WA_MAX);
        return true;
    }
    if (mRectRegion.Contains(at)) {
        miDragItem = TL_ITEM_REGION;
        // The control is told which strip kind the region drag comes from before the drag begins.
        if (mpCAACtrl) mpCAACtrl->SetRegion(miStripKind);
        if (wa) mode(AA_DRAG_WA_REGION);
        return true;
    }
    return false;
}

void TimelineBase_cls::ProcMouseEventBase(wxMouseEvent& event, int offset)
{
    miMouseX = event.GetX();
    miMouseY = event.GetY();
    if (event.LeftDown()) {
        // Capture is taken only when a handle was hit, so that drag and release events keep
        // reaching this window beyond its edges.
        if (SelectItem(offset) && !HasCapture()) CaptureMouse();
        return;
    }
    if (!event.Dragging()) return;
    CalcFrameDraggingFromPosition(offset);
    // Only a new frame is shown: a motion within one frame repaints nothing.
    if (!mpCAACtrl || mpCAACtrl->miDragMode == AA_DRAG_NONE || mdFrameDraggingNT == mpCAACtrl->mdDraggingNT) return;
    mpCAACtrl->mdDraggingNT = mdFrameDraggingNT;
    RefreshOwner();
}

void TimelineBase_cls::ProcMouseReleaseBase()
{
    // Read before the reset, so the owner is repainted only after a press that picked a handle.
    const bool dragged = miDragItem != TL_ITEM_NONE;
    if (HasCapture()) {
        ReleaseMouse();
        SetCursor(wxNullCursor);
    }
    miDragItem = TL_ITEM_NONE;
    if (mpCAACtrl) mpCAACtrl->miDragMode = AA_DRAG_NONE;
    // The panel shows the model again, also where nothing was committed.
    if (dragged) RefreshOwner();
}

void TimelineBase_cls::ProcMouseWheel(wxMouseEvent& event)
{
    // Only vertical wheel turns with a nonzero rotation act, and colour-curve strips ignore the
    // wheel. The sign of the rotation is the ExpandAA argument.
    if (event.GetEventType() != wxEVT_MOUSEWHEEL || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    if (!mpCAACtrl || mbColorCurve || event.GetWheelRotation() == 0) return;
    mpCAACtrl->ExpandAA(event.GetWheelRotation() > 0);
    RefreshOwner();
}

void TimelineBase_cls::MoveTimeSlider()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // A release on the current frame issues no command.
    if (!time || miFrameDragging == miFrameCurrent) return;
    // With no sub-frame set, one command suffices. Otherwise the frame change and the sub-frame
    // reset share one undo block, so a single undo restores both.
    if (time->GetSubFrameCurrent() == 0) {
        time->SetCurrentFrameCommand(miFrameDragging);
        return;
    }
    UndoManager_cls* undo = GetPCUndo();
    if (undo) undo->OpenBlock("MoveTimeSlider");
    time->SetCurrentFrameCommand(miFrameDragging);
    time->SetCurrentSubFrameCommand(0);
    if (undo) undo->CloseBlock("MoveTimeSlider");
}

// The displayed range is a view setting: no undo entry.
void TimelineBase_cls::MoveAAMin()
{
    if (!mpCAACtrl) return;
    // Written straight into the control's value, outside the undo system; LimitDragging has
    // already kept it at least one frame from the other end.
    mpCAACtrl->mCAAMin.SetBodyFromData(miFrameDragging);
    RefreshOwner();
}

void TimelineBase_cls::MoveAAMax()
{
    if (!mpCAACtrl) return;
    mpCAACtrl->mCAAMax.SetBodyFromData(miFrameDragging);
    RefreshOwner();
}

void TimelineBase_cls::MoveAARegion()
{
    if (!mpCAACtrl) return;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // The width is at least 2, so half is at least 1. The new range is centred on the dragged
    // frame and clamped to 0 and the scene end (1024 for colour curves). Example: width 20 dragged
    // to 5 with 100 frames gives 0..15.
    const long long width = std::max<long long>((long long)mpCAACtrl->GetAAMax() - mpCAACtrl->GetAAMin(), 2);
    const long long half = width / 2;
    // Without a time control the upper clamp is 0.
    const long long limit = mbColorCurve ? 1024 : (time ? time->GetFrameMax() : 0);
    mpCAACtrl->mCAAMin.SetBodyFromData(std::max<long long>(miFrameDragging - half, 0));
    mpCAACtrl->mCAAMax.SetBodyFromData(std::min<long long>(miFrameDragging + half, limit));
    RefreshOwner();
}

void TimelineBase_cls::MoveWAMin()
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetWAMinCommand(miFrameDragging);
}

void TimelineBase_cls::MoveWAMax()
{
    if (TimeCtrl_cls* time = GetPCTimeCtrl()) time->SetWAMaxCommand(miFrameDragging);
}

void TimelineBase_cls::MoveWARegion()
{
    if (!mpCAACtrl) return;
    if (TimeCtrl_cls* time = GetPCTimeCtrl())
        time->SetWARegionCommand(miFrameDragging, mpCAACtrl->miRegionLow, mpCAACtrl->miRegionHigh);
}

void TimelineBase_cls::DrawWorkingArea(wxDC& dc, int offset)
{
    // The left edge is clamped to offset so the area never reaches into the name column; the right
    // edge is not clamped.
    const int x0 = std::max(GetDevCoordFromN(mfWAMinN, offset), offset);
    const int x1 = GetDevCoordFromN(mfWAMaxN, offset);
    if (x1 < x0) return;  // the whole area lies left of the time area
    dc.SetBrush(*wxWHITE_BRUSH);
    // The +1 makes the rectangle cover both end pixels.
    dc.DrawRectangle(x0, 0, x1 - x0 + 1, miHeight);
}

void TimelineBase_cls::DrawCurrentTime(wxDC& dc, int offset)
{
    const int x = GetDevCoordFromN(mdTimeNT, offset);
    if (x <= offset) return;  // never into a row's name column
    dc.SetPen(*wxRED_PEN);
    dc.SetBrush(*wxRED_BRUSH);
    dc.DrawRectangle(x, 0, 1, miHeight);
}

void TimelineBase_cls::BeginStripPaint(wxDC& dc, bool wholeScene)
{
    // The strip is cleared here because the paint background style set in the constructor leaves
    // erasing to the paint handler.
    dc.SetBackground(wxBrush(wxColour(216, 216, 216)));
    dc.Clear();
    // State is refreshed before the region is set, since the displayed-range case reads the
    // freshly copied AA bounds.
    if (mbColorCurve)
        UpdateStateForCC();
    else
        UpdateState();
    if (wholeScene)
        SetTLRegion(0, 1);
    else
        SetTLRegion(mdAAMinNT, mdAAMaxNT);
    DrawWorkingArea(dc, 0);
    if (!mbColorCurve) DrawCurrentTime(dc, 0);
}

TLHandleX_cls TimelineBase_cls::GetHandleX(double slider, double start, double end, double region, int sliderOffset)
{
    TLHandleX_cls x;
    // Each icon's left edge is its time's x less a fixed offset: 5 for the start, 11 for the
    // region, 0 for the end. While a handle is held, it follows mdFrameDraggingNT instead of the
    // copied state.
    x.slider = GetDevCoordFromN(slider, 0) - sliderOffset;
    x.start = GetDevCoordFromN(start, 0) - 5;
    x.end = GetDevCoordFromN(end, 0);
    x.region = GetDevCoordFromN(region, 0) - 11;
    x.picked = 0;
    const int dragged = GetDevCoordFromN(mdFrameDraggingNT, 0);
    switch (miDragItem) {
    case TL_ITEM_SLIDER: x.picked = x.slider = dragged - sliderOffset; break;
    case TL_ITEM_MIN: x.picked = x.start = dragged - 5; break;
    case TL_ITEM_MAX: x.picked = x.end = dragged; break;
    case TL_ITEM_REGION: x.picked = x.region = dragged - 11; break;
    default: break;
    }
    return x;
}

void TimelineBase_cls::DrawIcon(wxDC& dc, const wxBitmap& icon, int x, int y)
{
    // A bitmap that failed to load is skipped.
    if (icon.IsOk()) dc.DrawBitmap(icon, x, y, true);
}

void TimelineBase_cls::RefreshOwner()
{
    if (mpCTimeline) static_cast<wxPanelEX*>(mpCTimeline)->UpdatePanels("ALL", false);
}
