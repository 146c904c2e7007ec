// A key's mark on the timeline: the icon for its interpolation type and state.
#pragma once

class wxDC;
class wxIcon;
class KeyFrame_cls;

class KeyFrameDraw_cls {
public:
    // The key's mark from the icon service by type; state 2 ghost, 1 selected, 0 plain.
    // Null while the icon service does not exist (before the GUI is up).
    static wxIcon* GetPCIcon(const KeyFrame_cls& key, bool selected, bool ghost);
    // The mark centred on (x, y), for the key's own flags or in the plain state.
    static void DrawKey(const KeyFrame_cls& key, wxDC& dc, int x, int y);
    static void DrawKeyGhost(const KeyFrame_cls& key, wxDC& dc, int x, int y);
};
