// A key's mark on the timeline: the icon for its interpolation type and state, in the graph
// editor at a point and in a timeline row at its time.
#pragma once

class wxDC;
class wxIcon;
class KeyFrame_cls;
class TLPanelGeom_cls;

class KeyFrameDraw_cls {
public:
    // The key's mark from the icon service by type; state 2 ghost, 1 selected, 0 plain.
    // Null while the icon service does not exist (before the GUI is up).
    static wxIcon* GetPCIcon(const KeyFrame_cls& key, bool selected, bool ghost);
    // The mark centred on (x, y), for the key's own flags or in the plain state.
    static void DrawKey(const KeyFrame_cls& key, wxDC& dc, int x, int y);
    static void DrawKeyGhost(const KeyFrame_cls& key, wxDC& dc, int x, int y);
    // The mark in a row of the given height at the key's time, a selected key moved by dt
    // and rounded to a frame as the move will round it; x receives the mark's device x.
    // False, drawing nothing, for a mark within 4 pixels of either end of the row.
    static bool DrawTL(const KeyFrame_cls& key, wxDC& dc, const TLPanelGeom_cls* geom, int xOffset, int height,
                       double dt, int& x);
    // The ghost mark at the key's own time, left behind while a drag shows the key elsewhere.
    static void DrawTLGhost(const KeyFrame_cls& key, wxDC& dc, const TLPanelGeom_cls* geom, int xOffset, int height);
};
