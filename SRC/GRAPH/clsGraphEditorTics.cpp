/*
 * Implements the editor's rulers. The horizontal ruler rebuilds its labels on every paint from the
 * editor's displayed range and label mode. The vertical ruler keeps its own mdValueMin and
 * mdValueMax, which the editor reads as the visible value range. Mouse drags on the vertical ruler
 * pan or zoom that range and then tell the editor to redraw its graphs. Capture on button down and
 * release on button up keep a drag alive outside the window.
 */
#include "GRAPH/clsGraphEditorTics.h"

#include <wx/dcbuffer.h>

#include "GRAPH/clsColorCurveEditor.h"
#include "GRAPH/clsEditorBase.h"
#include "PREFERENCE/clsMousePreference.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"

wxBEGIN_EVENT_TABLE(GraphEditorTics_cls, TimelineBase_cls)
    EVT_PAINT(GraphEditorTics_cls::OnPaint)
    EVT_MOUSE_EVENTS(GraphEditorTics_cls::OnMouse)
    EVT_LEFT_DOWN(GraphEditorTics_cls::OnMouseDown)
    EVT_RIGHT_DOWN(GraphEditorTics_cls::OnMouseDown)
    EVT_MIDDLE_DOWN(GraphEditorTics_cls::OnMouseDown)
    EVT_LEFT_UP(GraphEditorTics_cls::OnMouseUp)
    EVT_RIGHT_UP(GraphEditorTics_cls::OnMouseUp)
    EVT_MIDDLE_UP(GraphEditorTics_cls::OnMouseUp)
wxEND_EVENT_TABLE()

GraphEditorTics_cls::GraphEditorTics_cls(EditorBase_cls* editor, bool vertical)
    : Tics_cls(vertical),
      TimelineBase_cls(editor, TL_STRIP_TICS, vertical ? wxSize(80, -1) : wxSize(-1, 16)),
      mpCEditor(editor),
      mpCMouse(new MouseCtrl_cls)
{
    // The paint handler draws the whole area through a buffered DC, so the default background
    // erase is turned off.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBorderX(6, 6);
    mdValueMin = 0.0;
    // Starts from 0 to 1. The graph editor sets its own initial window after construction.
    mdValueMax = 1.0;
}

GraphEditorTics_cls::~GraphEditorTics_cls()
{
    delete mpCMouse;
}

void GraphEditorTics_cls::OnPaint(wxPaintEvent& event)
{
    (void)event;
    wxAutoBufferedPaintDC dc(this);
    // The vertical ruler labels its own value range. The horizontal one recomputes from the editor
    // each time.
    if (mbVertical)
        SetParameter(GetClientSize(), (float)mdValueMin, (float)mdValueMax);
    else
        UpdateDisplaySetting();
    DrawTics(dc, true, false, 1);
    // Only the horizontal time ruler of a non-colour-curve editor marks the current time.
    if (!mbVertical && !mbColorCurve) DrawCurrentTime(dc, 0);
}

void GraphEditorTics_cls::UpdateDisplaySetting()
{
    if (mbColorCurve)
        UpdateStateForCC();
    else
        UpdateState();
    SetTLRegion(mdAAMinNT, mdAAMaxNT);
    const long long lo = mpCEditor->GetAAMin();
    const long long hi = mpCEditor->GetAAMax();
    const wxSize size = GetClientSize();
    // Picks the label units for the same on-screen range. Mode 0 uses frames, mode 1 uses frames
    // times the sub-frame count (1 without a time controller), and mode 2 uses normalised time.
    switch (mpCEditor->GetTicMode()) {
    case 0: SetParameter(size, (float)lo, (float)hi); break;
    case 1: {
        TimeCtrl_cls* time = GetPCTimeCtrl();
        const long long k = time ? time->mCSubFrameMax.GetBodyINT() : 1;
        SetParameter(size, (float)(lo * k), (float)(hi * k));
        break;
    }
    case 2: SetParameter(size, (float)mdAAMinNT, (float)mdAAMaxNT); break;
    case 3: {
        double a = 0.0, b = 1.0;
        if (mpCEditor->IsColorCurveEditor()) {
            ColorCurveEditor_cls* cc = static_cast<ColorCurveEditor_cls*>(mpCEditor);
            a = cc->mCXRangeMin.GetBodyDOUBLE();
            b = cc->mCXRangeMax.GetBodyDOUBLE();
        }
        // Maps steps of 1/1024 linearly onto the colour curve's x range. For example, lo 256 and
        // hi 768 with a range of 0 to 2 give labels from 0.5 to 1.5.
        SetParameter(size, (float)(lo * (b - a) * 0.0009765625 + a), (float)(hi * (b - a) * 0.0009765625 + a));
        break;
    }
    default: break;  // an unknown mode keeps the last layout
    }
}

void GraphEditorTics_cls::OnMouse(wxMouseEvent& event)
{
    // Skip lets the button handlers in the event table also see down and up events.
    event.Skip();
    if (mbMouseOff) return;
    mpCMouse->SetMouseInformation(event, true);
    MouseNormalized_cls n(mpCMouse, GetClientSize());
    // The horizontal ruler only tracks the pointer, so the next delta starts from here.
    if (!mbVertical) {
        mpCMouse->SetPreviousPosition();
        return;
    }
    const double dy = n.GetDY();
    bool changed = false;
    if (mpCMouse->IsGyration()) {
        // Panning shifts both ends by half the range times the vertical delta. With a range of 1
        // and dy 0.2, both ends drop by 0.1.
        const double shift = (double)((float)(mdValueMax - mdValueMin) * (float)dy) * 0.5;
        mdValueMin = (float)(mdValueMin - shift);
        mdValueMax = (float)(mdValueMax - shift);
        changed = true;
    }
    if (mpCMouse->IsZoom()) {
        // The zoom factor is three times the vertical delta, negated when the mouse preference
        // inverts zoom.
        float f = (float)(dy * 3.0);
        MousePreference_cls* pref = GetPCMousePreference();
        if (pref && pref->mCZoomInvert.GetBodyBOOL()) f = -f;
        ProcessZoom(f);
        changed = true;
    }
    // Updated on every event so the next delta is measured from this one.
    mpCMouse->SetPreviousPosition();
    if (!changed) return;
    Refresh(false);
    mpCEditor->UpdateGraphs();
}

void GraphEditorTics_cls::OnMouseDown(wxMouseEvent& event)
{
    (void)event;
    if (!HasCapture()) CaptureMouse();
}

void GraphEditorTics_cls::OnMouseUp(wxMouseEvent& event)
{
    (void)event;
    if (HasCapture()) ReleaseMouse();
}

void GraphEditorTics_cls::ProcessZoom(float f)
{
    const float centre = (float)((mdValueMin + mdValueMax) * 0.5);
    const float half = (float)(mdValueMax - mdValueMin) * 0.5f;
    const double scaled = (double)half * ((double)f * 0.2 + 1.0);
    mdValueMin = (float)(centre - scaled);
    mdValueMax = (float)(centre + scaled);
}
