#include "PARAMETER/DRAW/clsParamGroupDraw.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "PARAMETER/DRAW/clsParamDrawTLBaseDraw.h"
#include "PARAMETER/clsParamGroup.h"

void ParamGroupDraw_cls::DrawTL(ParamGroup_cls& group, wxDC& dc, const TLPanelGeom_cls* geom, wxBitmap& rowBitmap,
                                int xOffset, int y, int width, int height, double ntFrom, double ntTo)
{
    if (!geom || width <= xOffset || height <= 0) return;
    if (!rowBitmap.IsOk() || rowBitmap.GetWidth() != width || rowBitmap.GetHeight() != height)
        rowBitmap.Create(width, height);
    {
        wxMemoryDC mdc(rowBitmap);
        ParamDrawTLBaseDraw_cls::DrawTLBackground(group, mdc, geom, xOffset, width, height, ntFrom, ntTo);
    }
    wxMemoryDC src(rowBitmap);
    dc.Blit(xOffset, y, width - xOffset, height, &src, xOffset, 0);
}
