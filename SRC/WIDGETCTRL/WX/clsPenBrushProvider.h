// The two dashed grey pens of temporary lines: 0 for the dragged rectangle, 1 for the guide
// lines of the graph editor.
#pragma once
#include <wx/pen.h>

class PenBrushProvider_cls {
public:
    PenBrushProvider_cls();
    PenBrushProvider_cls(const PenBrushProvider_cls&) = delete;
    PenBrushProvider_cls& operator=(const PenBrushProvider_cls&) = delete;

    // Pen 0 for index 0, pen 1 for any other index.
    wxPen& GetPen(int index);

private:
    // The pens point at these patterns, so they live as long as the provider.
    wxDash mADash0[2];
    wxDash mADash1[2];
    wxPen mCPen0;
    wxPen mCPen1;
};
