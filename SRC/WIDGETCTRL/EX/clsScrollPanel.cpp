#include "WIDGETCTRL/EX/clsScrollPanel.h"

#include <wx/dc.h>
#include <wx/event.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>

#include <algorithm>

#include <cmath>
#include <cstdlib>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/WX/clsPenBrushProvider.h"

void ClickInfoCtrl_cls::LeftDownBase(wxMouseEvent& event)
{
    mPointDown = event.GetPosition();
    mPointLast = event.GetPosition();
    mbShift = event.ShiftDown();
    mbCtrl = event.ControlDown();
    mbAlt = event.AltDown();
}

wxRect ClickInfoCtrl_cls::GetRegion(wxPoint a, wxPoint b, wxRect clip)
{
    wxRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1, std::abs(a.y - b.y) + 1);
    if (clip.width != 0) r.Intersect(clip);
    return r;
}

void ClickInfoCtrl_cls::DrawDraggingRegion(wxDC& dc, wxRect clip)
{
    if (!mbDraggingRegion) return;
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    if (PenBrushProvider_cls* pens = ClassProvider_cls::GetPCPenBrushProvider()) dc.SetPen(pens->GetPen(0));
    mDraggedRegion = GetRegion(mPointDown, mPointCurrent, clip);
    dc.DrawRectangle(mDraggedRegion);
}

int ScrollPanel_cls::GetIndex(int rowHeight)
{
    if (rowHeight <= 0) return 0;  // no rows to count
    float index = ((float)mPointCurrent.y - mOffset) / (float)rowHeight;
    int i = (int)index;
    return i < 0 ? 0 : i;
}

int ScrollPanel_cls::GetDragDistance()
{
    double dx = mPointCurrent.x - mPointDown.x, dy = mPointCurrent.y - mPointDown.y;
    return (int)std::sqrt(dx * dx + dy * dy);
}

void ScrollPanel_cls::CheckOffsetBase()
{
    if ((float)mVisibleHeight > (float)mContentHeight + mOffset) mOffset = (float)(mVisibleHeight - mContentHeight);
    if (mOffset > 0) mOffset = 0;
}

void ScrollPanel_cls::MotionBase(wxMouseEvent& event, bool moveContent, bool moveBar)
{
    if (mpCTgtPanel && !mpCTgtPanel->HasCapture()) {
        mPointDown.y = event.GetY();
        mPointLast.y = event.GetY();
        mpCTgtPanel->CaptureMouse();
    }
    const int dy = event.GetY() - mPointLast.y;
    if (moveBar) {
        // A view of no height has no bar to drag.
        if (mContentHeight > mVisibleHeight && mVisibleHeight > 0)
            mOffset -= (float)dy * (float)mContentHeight / (float)mVisibleHeight;
    } else if (moveContent) {
        mOffset += (float)dy;
    }
    CheckOffsetBase();
    mPointLast.y = event.GetY();
}

void ScrollPanel_cls::LeftUpBase(wxMouseEvent& event)
{
    (void)event;
    if (mpCTgtPanel && mpCTgtPanel->HasCapture()) mpCTgtPanel->ReleaseMouse();
}

void ScrollPanel_cls::LeaveBase(wxMouseEvent& event)
{
    (void)event;
    mbHover = false;
    if (mpCTgtPanel) mpCTgtPanel->Refresh(true);
}

bool ScrollPanel_cls::WheelBase(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return false;
    const int rotation = event.GetWheelRotation();
    const int delta = event.GetWheelDelta();
    int step = 0;
    if (rotation == -delta)
        step = -12;
    else if (rotation == delta)
        step = 12;
    if (mContentHeight > mVisibleHeight && mVisibleHeight > 0)
        mOffset += (float)step * (float)mContentHeight / (float)mVisibleHeight;
    CheckOffsetBase();
    return true;
}

bool ScrollPanel_cls::WheelScrollWindow(wxWindow* from, const wxMouseEvent& event)
{
    if (event.GetWheelDelta() == 0) return false;
    // A sideways wheel, or the wheel with Shift held, moves the content sideways; a turn to
    // the right is a positive rotation, a turn down a negative one.
    const bool tilted = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
    const bool sideways = tilted || event.ShiftDown();
    const int perAction = std::max(1, sideways ? event.GetColumnsPerAction() : event.GetLinesPerAction());
    const int steps = (tilted ? 1 : -1) * event.GetWheelRotation() * perAction / event.GetWheelDelta();
    if (steps == 0) return false;
    // Windows with scroll bars of their own that fit their content would take the turn and do
    // nothing with it (an input panel inside a pane inside a page): the first that can scroll
    // that way takes it, even when it stands at its end.
    for (wxWindow* w = from; w && !w->IsTopLevel(); w = w->GetParent()) {
        auto* scroll = dynamic_cast<wxScrollHelper*>(w);
        if (!scroll) continue;
        int unitX = 0, unitY = 0;
        scroll->GetScrollPixelsPerUnit(&unitX, &unitY);
        const wxSize content = w->GetVirtualSize(), shown = w->GetClientSize();
        const int unit = sideways ? unitX : unitY;
        const int range = sideways ? content.x - shown.x : content.y - shown.y;
        if (unit <= 0 || range <= 0) continue;
        int startX = 0, startY = 0;
        scroll->GetViewStart(&startX, &startY);
        const int start = sideways ? startX : startY;
        const int target = std::clamp(start + steps, 0, (range + unit - 1) / unit);
        if (target != start) scroll->Scroll(sideways ? target : -1, sideways ? -1 : target);
        return true;
    }
    return false;
}

static void OnWheelToScrolling(wxMouseEvent& event)
{
    auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
    if (!window || !ScrollPanel_cls::WheelScrollWindow(window, event)) event.Skip();
}

void ScrollPanel_cls::RouteWheelToScrolling(wxWindow* root)
{
    root->Unbind(wxEVT_MOUSEWHEEL, &OnWheelToScrolling);
    root->Bind(wxEVT_MOUSEWHEEL, &OnWheelToScrolling);
    for (wxWindow* child : root->GetChildren()) RouteWheelToScrolling(child);
}

void ScrollPanel_cls::KeepScrollBarsVisible(wxWindow* window)
{
#ifdef __WXGTK3__
    // The toolkit's own call, looked up in the running program: its headers are not part of
    // the build. A window without scroll bars of its own is left alone.
    using TypeFn = unsigned long (*)();
    using IsAFn = int (*)(void*, unsigned long);
    using SetFn = void (*)(void*, int);
    static const auto type = (TypeFn)dlsym(RTLD_DEFAULT, "gtk_scrolled_window_get_type");
    static const auto isA = (IsAFn)dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a");
    static const auto overlay = (SetFn)dlsym(RTLD_DEFAULT, "gtk_scrolled_window_set_overlay_scrolling");
    void* widget = window ? (void*)window->GetHandle() : nullptr;
    if (type && isA && overlay && widget && isA(widget, type())) overlay(widget, 0);
#else
    (void)window;
#endif
}

int ScrollPanel_cls::GetLeastRoomForBars(wxWindow* window)
{
    return 4 * wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, window);
}

wxRect ScrollPanel_cls::GetThumbRect() const
{
    // A content of no height has no thumb (the formulas would divide by it).
    if (mContentHeight < mVisibleHeight || mContentHeight <= 0) return wxRect();
    const int top = (int)(-mOffset * (float)mVisibleHeight / (float)mContentHeight);
    const int bottom = (int)(((double)mVisibleHeight - mOffset) / (double)mContentHeight * (double)mVisibleHeight);
    return wxRect(mWidth - 10, top, 4, bottom - top);
}

void ScrollPanel_cls::DrawScrollBar(wxDC& dc, bool suppressHover)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    if (mContentHeight < mVisibleHeight || mContentHeight <= 0) return;
    const bool light = mbBarGrabbed || (mbHover && !suppressHover);
    dc.SetBrush(wxBrush(light ? wxColour(240, 240, 240) : wxColour(96, 96, 96), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(GetThumbRect());
}
