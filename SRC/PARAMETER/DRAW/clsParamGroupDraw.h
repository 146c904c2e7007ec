// A parameter group's row in the timeline: the row colour with the working-area band and a
// summary of its members' keys (each member's own keys are shown in its row).
#pragma once

class wxBitmap;
class wxDC;
class ParamGroup_cls;
class TLPanelGeom_cls;

class ParamGroupDraw_cls {
public:
    // Draws the row from xOffset to width at y through the caller's row bitmap (remade when
    // its size differs).
    static void DrawTL(ParamGroup_cls& group, wxDC& dc, const TLPanelGeom_cls* geom, wxBitmap& rowBitmap, int xOffset,
                       int y, int width, int height, double ntFrom, double ntTo);
};
