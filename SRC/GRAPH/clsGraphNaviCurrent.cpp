/*
 * Draws the navigator strip and handles dragging its handle. Each paint refreshes the timeline
 * state in frame or colour-curve form, then draws the icon at the editor's navigator position, or
 * at the live drag position during a slider drag, with a number beside it. Mouse events pass to
 * the base drag processing. On left release, the dragged position is written to the editor's
 * navigator item.
 */
#include "GRAPH/clsGraphNaviCurrent.h"

#include <wx/artprov.h>
#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <cmath>

#include "GRAPH/clsEditorBase.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

wxBEGIN_EVENT_TABLE(GraphNaviCurrent_cls, TimelineBase_cls)
    EVT_PAINT(GraphNaviCurrent_cls::OnPaint)
    EVT_MOUSE_EVENTS(GraphNaviCurrent_cls::OnMouse)
wxEND_EVENT_TABLE()

GraphNaviCurrent_cls::GraphNaviCurrent_cls(EditorBase_cls* editor)
    : TimelineBase_cls(editor, TL_STRIP_EDITOR, wxSize(-1, 23)), mpCEditor(editor)
{
    // A private bitmap-backed memory DC is used only to measure label text width in DrawStr.
    mBitmapText.Create(96, 24);
    mDCText.SelectObject(mBitmapText);
    mIconHandle.CopyFromBitmap(wxArtProvider::GetBitmap("wxART_NAVISLIDER", "wxART_OTHER_C", wxDefaultSize));
}

GraphNaviCurrent_cls::~GraphNaviCurrent_cls()
{
    // Deselects the bitmap so it is not still selected into the DC when both are destroyed.
    mDCText.SelectObject(wxNullBitmap);
}

void GraphNaviCurrent_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    UpdateDisplay(dc);
}

int GraphNaviCurrent_cls::GetLabelNumber()
{
    // While dragging, shows the drag frame instead of the stored position.
    if (HasCapture()) return miFrameDragging;
    const double navi = mpCEditor->mCNaviCurrent.GetBodyDOUBLE();
    // Colour curves count 1024 steps, rounded. For example, 0.5 gives 512.
    if (mbColorCurve) return (int)std::floor(navi * 1024 + 0.5);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Frames are floored. For example, 0.5 with a maximum of 101 gives 50. Without a time
    // controller, the label is 0.
    return (int)std::floor(navi * (time ? time->GetFrameMax() : 0));
}

void GraphNaviCurrent_cls::UpdateDisplay(wxAutoBufferedPaintDC& dc)
{
    dc.SetBackground(wxBrush(wxColour(216, 216, 216)));
    dc.Clear();
    if (mbColorCurve)
        UpdateStateForCC();
    else
        UpdateState();
    SetTLRegion(mdAAMinNT, mdAAMaxNT);
    if (!mbColorCurve) DrawCurrentTime(dc, 0);
    // The icon is 15 pixels wide, so the 7-pixel offset centres it on the position. mRectSlider
    // gives the same box for hit testing.
    int x = GetDevCoordFromN(mpCEditor->mCNaviCurrent.GetBodyDOUBLE(), 0) - 7;
    if (miDragItem == TL_ITEM_SLIDER) x = GetDevCoordFromN(mdFrameDraggingNT, 0) - 7;
    if (mIconHandle.IsOk()) dc.DrawIcon(mIconHandle, x, 4);
    mRectSlider = wxRect(x, 4, 15, 18);
    ColorProvider_cls* colours = GetPCColorProvider();
    dc.SetTextForeground(HasCapture() ? *wxWHITE : (colours ? colours->GetColor("TextWeak") : *wxLIGHT_GREY));
    dc.SetFont(*wxNORMAL_FONT);
    DrawStr(dc, x + 15, wxString::Format("%d", GetLabelNumber()));
}

void GraphNaviCurrent_cls::DrawStr(wxAutoBufferedPaintDC& dc, int x, wxString text)
{
    mDCText.SetFont(*wxNORMAL_FONT);
    const int w = mDCText.GetTextExtent(text).x;
    // Past 70% of the width, the text flips to the left of the handle so it is not clipped. For
    // example, at width 400 an x of 300 draws to the left.
    if (x > 0.7 * miWidth)
        dc.DrawText(text, x - w - 14, 0);
    else
        dc.DrawText(text, x, 0);
}

void GraphNaviCurrent_cls::OnMouse(wxMouseEvent& event)
{
    event.Skip();
    if (event.LeftDown() || event.Dragging()) {
        // The drag converts the pointer with the strip's own state (frames or colour steps).
        if (mbColorCurve)
            UpdateStateForCC();
        else
            UpdateState();
        // Refreshes the range before the base class converts the pointer, so drags map with the
        // current zoom.
        SetTLRegion(mdAAMinNT, mdAAMaxNT);
    }
    ProcMouseEventBase(event, 0);
    if (event.LeftUp()) ProcMouseRelease();
}

void GraphNaviCurrent_cls::ProcMouseRelease()
{
    // Only a slider drag commits the position. Other drag items leave the navigator unchanged.
    if (miDragItem == TL_ITEM_SLIDER) mpCEditor->mCNaviCurrent.SetBodyFromData(mdFrameDraggingNT);
    ProcMouseReleaseBase();
    Refresh(false);
}
