// The background of a timeline row: the row colour over the whole row and the band colour
// between two normalised times.
#pragma once

class wxDC;
class ParamDrawTLBase_cls;
class TLPanelGeom_cls;

class ParamDrawTLBaseDraw_cls {
public:
    // Clears the DC to the row colour and fills [ntA, ntB] with the band colour, which stays
    // the DC's brush afterwards.
    static void DrawTLBackground(const ParamDrawTLBase_cls& base, wxDC& dc, const TLPanelGeom_cls* geom, int left,
                                 int right, int height, double ntA, double ntB);
};
