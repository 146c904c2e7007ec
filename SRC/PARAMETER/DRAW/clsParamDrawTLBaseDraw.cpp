/*
 * Paints a row's background from the two colours stored on the row object: the whole DC is cleared
 * to the row colour, then a borderless rectangle covers the band between the two mapped times.
 */
#include "PARAMETER/DRAW/clsParamDrawTLBaseDraw.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "PARAMETER/clsParamDrawTLBase.h"
#include "TIMELINE/clsTLPanelGeom.h"

void ParamDrawTLBaseDraw_cls::DrawTLBackground(const ParamDrawTLBase_cls& base, wxDC& dc, const TLPanelGeom_cls* geom,
                                               int left, int, int height, double ntA, double ntB)
{
    const ColorRGBA_cls& row = base.mCColorRow;
    const ColorRGBA_cls& band = base.mCColorSpan;
    dc.SetBackground(wxBrush(wxColour(row.r, row.g, row.b, row.a)));
    dc.Clear();
    // Without geometry the row is only cleared, with no band.
    if (!geom) return;
    const int x0 = geom->GetDevCoordFromN(ntA, left);
    const int x1 = geom->GetDevCoordFromN(ntB, left);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(band.r, band.g, band.b, band.a)));
    dc.DrawRectangle(x0, 0, x1 - x0, height);
}
