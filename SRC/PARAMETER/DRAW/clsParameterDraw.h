// A parameter's row in the timeline: the row background with the working-area band, its keys
// (the selected ones at the place a drag would put them, a ghost left at their own) and, for a
// group computed by its expression, the computed value as text.
#pragma once
#include <vector>

class wxBitmap;
class wxDC;
class wxRect;
class Parameter_cls;
class TLPanelGeom_cls;

class ParameterDraw_cls {
public:
    // Draws the row from xOffset to width at y, height pixels high, through the caller's row
    // bitmap (remade when its size differs); dt is the drag offset in NT (0: no drag). For
    // every key drawn, its 9 × 9 hit rectangle in dc's pixels and its index are appended.
    static void DrawTL(Parameter_cls& parameter, wxDC& dc, const TLPanelGeom_cls* geom, wxBitmap& rowBitmap,
                       double dt, int xOffset, int y, int width, int height, double ntFrom, double ntTo,
                       std::vector<wxRect>& keyRects, std::vector<int>& keyIndices);
};
