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
    // The mark in a row of the given height, at the key's time; x receives the key's device
    // x. False, drawing nothing, for a key within 4 pixels of either end of the row.
    static bool DrawTL(const KeyFrame_cls& key, wxDC& dc, const TLPanelGeom_cls* geom, int xOffset, int height, int& x);
    // Where the key lands when moved by dt, rounded to a frame: nothing when that is its own.
    static void DrawTLGhost(const KeyFrame_cls& key, wxDC& dc, const TLPanelGeom_cls* geom, int xOffset, int height,
                            double dt);
};
