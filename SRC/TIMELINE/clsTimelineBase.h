// The window base of every strip of a timeline and of its parameter rows. Each is its own time
// geometry; at each paint it copies the time state, and it turns the pointer into whole frames,
// picks handles, shows a drag to the whole panel through the panel's shared drag state and
// commits it on release: time and working area as undoable time commands, the displayed range
// as a plain view setting. It also draws the working area and the current-time line.
#pragma once
#include <wx/gdicmn.h>
#include <wx/panel.h>

#include "CORE/clsClassProvider.h"
#include "TIMELINE/clsTLPanelGeom.h"

class AACtrl_cls;
class Timeline_cls;
class wxBitmap;
class wxDC;
class wxMouseCaptureLostEvent;

// What a strip is.
enum {
    TL_STRIP_RANGE = 0,    // the displayed range over the whole scene
    TL_STRIP_TICS = 1,     // frame ruler
    TL_STRIP_WA = 2,       // working area and time slider
    TL_STRIP_PARAM = 3,    // parameter rows
    TL_STRIP_EDITOR = 4,   // the editors' curve and current-position strips
};

// The handle under the pointer at the press.
enum {
    TL_ITEM_NONE = 0,
    TL_ITEM_MIN = 1,
    TL_ITEM_MAX = 2,
    TL_ITEM_REGION = 3,
    TL_ITEM_SLIDER = 4,
};

// Where a strip draws its handles: each at the x of the time it marks less the handle's own
// offset, the picked one at the dragged frame instead (picked then holds its x, else 0).
struct TLHandleX_cls {
    int slider, start, end, region, picked;
};

class TimelineBase_cls : public wxPanel, public TLPanelGeom_cls, public ClassProvider_cls {
public:
    TimelineBase_cls(Timeline_cls* owner, int kind, wxSize size);
    ~TimelineBase_cls() override = default;

    // Clamps the dragged frame in place after each conversion of the pointer.
    virtual void LimitDragging() {}
    // A dragged region keeps its whole extent inside the scene.
    void LimitRegionDragging();

    void OnSize(wxSizeEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    // The copy of the time state that a paint draws from.
    void UpdateState();
    void UpdateStateForCC();
    double GetQuantized(double nt, int mode);

    void CalcFrameDraggingFromPosition(int offset);
    bool SelectItem(int offset);
    void ProcMouseEventBase(wxMouseEvent& event, int offset);
    void ProcMouseReleaseBase();
    // The wheel zooms the displayed range around the current frame, up to zoom in.
    void ProcMouseWheel(wxMouseEvent& event);

    void MoveTimeSlider();
    void MoveAAMin();
    void MoveAAMax();
    void MoveAARegion();
    void MoveWAMin();
    void MoveWAMax();
    void MoveWARegion();

    void DrawWorkingArea(wxDC& dc, int offset);
    void DrawCurrentTime(wxDC& dc, int offset);
    // The common start of a strip's paint: background, state copy, the time range shown (the
    // whole scene or the displayed range), the working area and the current-time line.
    void BeginStripPaint(wxDC& dc, bool wholeScene);
    TLHandleX_cls GetHandleX(double slider, double start, double end, double region, int sliderOffset);
    static void DrawIcon(wxDC& dc, const wxBitmap& icon, int x, int y);

    // Repaints every strip and row of the owner panel.
    void RefreshOwner();

    AACtrl_cls* mpCAACtrl = nullptr;
    Timeline_cls* mpCTimeline = nullptr;
    bool mbColorCurve = false;
    int miStripKind;
    int miDragItem = TL_ITEM_NONE;
    int miMouseX = 0;
    int miMouseY = 0;
    wxRect mRectSlider;
    wxRect mRectMin;
    wxRect mRectMax;
    wxRect mRectRegion;
    int miFrameCurrent = 0;
    int miSubFrameCurrent = 0;
    int miFrameMax = 0;
    double mdTimeNT = 0;
    double mdAAMinNT = 0;
    double mdAAMaxNT = 1;
    double mdAACenterNT = 0.5;
    int miFrameDragging = 0;
    double mdFrameDraggingNT = 0;

private:
    wxDECLARE_EVENT_TABLE();
};
