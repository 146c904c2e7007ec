// The colour bar of the colour-curve editor: the linked colour curve's colours across the
// visible part of the x axis, blended over a grey checkerboard by alpha in mode "RGBA". It
// repaints only when what it shows changed; a right click offers copy and paste of the curve.
#pragma once
#include <wx/string.h>

#include "TIMELINE/clsTimelineBase.h"

class ColorCurve_cls;
class EditorBase_cls;

class GraphColorCurve_cls : public TimelineBase_cls {
public:
    explicit GraphColorCurve_cls(EditorBase_cls* owner);
    ~GraphColorCurve_cls() override;

    // Repaints when the state changed; true when it asked for a repaint.
    bool CheckRefresh();
    void UpdateDisplay();
    // The state text the change check compares; empty without a group.
    wxString GetStrState();

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnBtnRight(wxMouseEvent& event);

    EditorBase_cls* mpCOwner;
    wxSize mSize = wxSize(0, 0);
    wxString mstrState;
    ColorCurve_cls* mpCDrawnCurve = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};
