// Mix-ins of owner-drawn panels: ClickInfoCtrl_cls remembers left presses and draws the
// rubber band of a region selection; ScrollPanel_cls adds a vertical scroll offset moved by
// dragging the content or the thin scroll bar and by the wheel, the row under the pointer and
// the drawing of the thumb. The owner keeps the geometry fields current and calls these from its
// handlers; a row at content position y is drawn at y + offset.
#pragma once
#include <wx/gdicmn.h>

class wxDC;
class wxMouseEvent;
class wxPanel;
class wxWindow;

class ClickInfoCtrl_cls {
public:
    ClickInfoCtrl_cls() = default;

    void LeftDownBase(wxMouseEvent& event);
    wxPoint GetPointAtDown() const { return mPointDown; }
    void DrawDraggingRegion(wxDC& dc, wxRect clip);
    // The rubber band's rectangle for the two corners, clipped when the clip has a width.
    static wxRect GetRegion(wxPoint a, wxPoint b, wxRect clip);

    wxPoint mPointDown = wxPoint(0, 0);
    wxPoint mPointCurrent = wxPoint(0, 0);
    wxPoint mPointLast = wxPoint(0, 0);
    bool mbDraggingRegion = false;
    wxRect mDraggedRegion = wxRect(0, 0, 0, 0);
    bool mbShift = false;
    bool mbCtrl = false;
    bool mbAlt = false;
};

class ScrollPanel_cls : public ClickInfoCtrl_cls {
public:
    void SetTgtPanel(wxPanel* panel) { mpCTgtPanel = panel; }
    int GetIndex(int rowHeight);
    int GetDragDistance();
    void CheckOffsetBase();
    void MotionBase(wxMouseEvent& event, bool moveContent, bool moveBar);
    void LeftUpBase(wxMouseEvent& event);
    void LeaveBase(wxMouseEvent& event);
    bool WheelBase(wxMouseEvent& event);
    void DrawScrollBar(wxDC& dc, bool suppressHover);
    // The thumb for the current geometry; empty when the content is shorter than the view.
    wxRect GetThumbRect() const;
    // A wheel turn over a toolkit-scrolled window (a page, a pane, an input panel): the
    // innermost window from `from` up whose content is taller than it scrolls by the turn's
    // lines; a sideways turn, or one with Shift held, moves the innermost one whose content is
    // wider. False when none can, so the event goes on.
    static bool WheelScrollWindow(wxWindow* from, const wxMouseEvent& event);
    // The window and every window in it scroll that way by the wheel (a drop-down would take
    // the turn as a choice instead); a window where nothing can scroll keeps the turn.
    static void RouteWheelToScrolling(wxWindow* root);
    // The toolkit's scroll bars of the window take their own room beside the content and stay
    // drawn, instead of being laid over the content and shown only while the pointer moves
    // near them, which leaves a user no sign that there is more to reach.
    static void KeepScrollBarsVisible(wxWindow* window);
    // The least width or height in which the window's toolkit scroll bars can be drawn: given
    // less, the toolkit complains at every layout, so a window that small shows none.
    static int GetLeastRoomForBars(wxWindow* window);

    wxPanel* mpCTgtPanel = nullptr;
    bool mbBarGrabbed = false;
    bool mbHover = false;
    int mWidth = 0;
    int mVisibleHeight = 0;
    int mContentHeight = 0;
    float mOffset = 0;
};
