/*
 * Renders a parameter row off-screen and copies it into the caller's DC, as a group row is drawn.
 * On the background go the computed value as text when the owning group uses an expression, then
 * ghosts of selected keys during a drag, then every key in range, each appended with its index for
 * hit testing in the caller's coordinates.
 */
#include "PARAMETER/DRAW/clsParameterDraw.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/gdicmn.h>

#include "PARAMETER/DRAW/clsKeyFrameDraw.h"
#include "PARAMETER/DRAW/clsParamDrawTLBaseDraw.h"
#include "PARAMETER/clsParamGroup.h"
#include "PARAMETER/clsParameter.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

void ParameterDraw_cls::DrawTL(Parameter_cls& parameter, wxDC& dc, const TLPanelGeom_cls* geom, wxBitmap& rowBitmap,
                               double dt, int xOffset, int y, int width, int height, double ntFrom, double ntTo,
                               std::vector<wxRect>& keyRects, std::vector<int>& keyIndices)
{
    if (!geom || width <= xOffset || height <= 0) return;
    if (!rowBitmap.IsOk() || rowBitmap.GetWidth() != width || rowBitmap.GetHeight() != height)
        rowBitmap.Create(width, height);
    {
        wxMemoryDC mdc(rowBitmap);
        // A memory DC has its own default font; copying the target's keeps the text alike in both.
        mdc.SetFont(dc.GetFont());
        ParamDrawTLBaseDraw_cls::DrawTLBackground(parameter, mdc, geom, xOffset, width, height, ntFrom, ntTo);

        ParamGroup_cls* group = parameter.mpCOwner;
        if (group && group->mCUseExpr.GetBodyBOOL()) {
            // The expression decides the value: it is shown even where no keys are.
            TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
            const double now = time ? time->GetCurrentNT(false) : 0.0;
            // The whole group is evaluated at the current time, not at a key, and this member's
            // result is picked by mIndex; the bounds check skips the text when the index falls
            // outside the results.
            const std::vector<double> values = group->GetVInterpolatedValue(now, true, nullptr, false);
            if (parameter.mIndex >= 0 && parameter.mIndex < (int)values.size()) {
                ColorProvider_cls* colors = ClassProvider_cls::GetPCColorProvider();
                mdc.SetTextForeground(colors ? colors->GetColor("TextWeak") : wxColour(128, 128, 128));
                // The value is narrowed to float before "%f" prints it with six decimals, 16
                // pixels right of the row's start.
                mdc.DrawText(wxString::Format("%f", (double)(float)values[(size_t)parameter.mIndex]), xOffset + 16, 0);
            }
        }
        if (parameter.mCTimeDepend.GetBodyBOOL()) {
            // Ghosts come first so the moved marks are drawn over them.
            if (dt != 0.0) {
                for (const KeyFrame_cls& key : parameter.mVCKey) {
                    if (key.mbSelected) KeyFrameDraw_cls::DrawTLGhost(key, mdc, geom, xOffset, height);
                }
            }
            for (size_t i = 0; i < parameter.mVCKey.size(); i++) {
                int x = 0;
                if (!KeyFrameDraw_cls::DrawTL(parameter.mVCKey[i], mdc, geom, xOffset, height, dt, x)) continue;
                // Blit copies with equal source and destination x, so bitmap x is also dc x; only
                // y shifts. A key at x 100 in a row at y 40, height 20 gives (96, 46, 9, 9).
                keyRects.emplace_back(x - 4, y + height / 2 - 4, 9, 9);
                // The index is into mVCKey, with out-of-range keys skipped, so it maps each
                // rectangle back to its key.
                keyIndices.push_back((int)i);
            }
        }
    }
    wxMemoryDC src(rowBitmap);
    dc.Blit(xOffset, y, width - xOffset, height, &src, xOffset, 0);
}
