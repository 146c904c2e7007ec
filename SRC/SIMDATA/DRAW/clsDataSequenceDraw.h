// The loaded-frame strip of a data viewer's timeline row: a box per frame whose data are in
// memory (pale green: one of the frame's snapshot and the next one, green: both, red: the
// snapshot the next release would drop; particle strips yellow or cyan by their next-index
// tables) and the sequence's memory in MB.
#pragma once

class wxBitmap;
class wxDC;
class DataSequence_cls;
class ParamGroup_cls;
class TLPanelGeom_cls;

class DataSequenceDraw_cls {
public:
    // strip is kept by the caller between calls and remade when its size differs.
    static void DrawTL(DataSequence_cls& seq, wxDC& dc, TLPanelGeom_cls* geom, wxBitmap& strip, int left, int top,
                       int right, int height, double bandStart, double bandEnd, ParamGroup_cls* remap, bool wrap);
};
