/*
 * Renders a group row off-screen into the caller's bitmap, then copies the part right of xOffset
 * into the target DC at row y. Over the shared background go 3-pixel bars at the keys of every
 * time-dependent member, so the row shows at a glance where any member has a key.
 */
#include "PARAMETER/DRAW/clsParamGroupDraw.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/pen.h>

#include <algorithm>

#include "PARAMETER/DRAW/clsParamDrawTLBaseDraw.h"
#include "PARAMETER/clsKeyFrame.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIMELINE/clsTLPanelGeom.h"

void ParamGroupDraw_cls::DrawTL(ParamGroup_cls& group, wxDC& dc, const TLPanelGeom_cls* geom, wxBitmap& rowBitmap,
                                int xOffset, int y, int width, int height, double ntFrom, double ntTo)
{
    if (!geom || width <= xOffset || height <= 0) return;
    if (!rowBitmap.IsOk() || rowBitmap.GetWidth() != width || rowBitmap.GetHeight() != height)
        rowBitmap.Create(width, height);
    {
        // The inner scope destroys mdc before the second memory DC selects the same bitmap,
        // because wxWidgets lets a bitmap be selected into one memory DC at a time.
        wxMemoryDC mdc(rowBitmap);
        ParamDrawTLBaseDraw_cls::DrawTLBackground(group, mdc, geom, xOffset, width, height, ntFrom, ntTo);
        // The summary: a bar where any time-dependent member has a key, highlighted where one
        // of those keys is selected.
        mdc.SetPen(*wxTRANSPARENT_PEN);
        // Bars take half the row, at least 2 pixels: height 9 gives 4, drawn from y (9 - 4) / 2 =
        // 2.
        const int h = std::max(height / 2, 2);
        for (const Parameter_cls& p : group.mVCParameter) {
            if (!p.mCTimeDepend.GetBodyBOOL()) continue;
            for (const KeyFrame_cls& key : p.mVCKey) {
                const int x = geom->GetDevCoordFromN(key.mdX, xOffset);
                // A margin of 2 suits the 3-pixel bar, where icons use 4.
                if (!geom->IsWithinRange(x, 2)) continue;
                mdc.SetBrush(key.mbSelected ? wxBrush(wxColour(255, 200, 0)) : wxBrush(wxColour(96, 96, 96)));
                mdc.DrawRectangle(x - 1, (height - h) / 2, 3, h);
            }
        }
    }
    wxMemoryDC src(rowBitmap);
    dc.Blit(xOffset, y, width - xOffset, height, &src, xOffset, 0);
}
