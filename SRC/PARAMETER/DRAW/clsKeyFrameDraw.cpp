/*
 * Picks a key's icon from the icon service by interpolation type and state, and draws it centred
 * on a point by moving it 4 pixels left and up. The timeline variants map the key's time to a
 * device x through the panel geometry, draw at half the row height and skip marks the geometry
 * puts out of range; DrawTL also hands back the x it used, for the caller's hit rectangles.
 */
#include "PARAMETER/DRAW/clsKeyFrameDraw.h"

#include <wx/dc.h>
#include <wx/icon.h>
#include <wx/pen.h>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsKeyFrame.h"
#include "TIME/clsTimeCtrl.h"
#include "TIMELINE/clsTLPanelGeom.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"

wxIcon* KeyFrameDraw_cls::GetPCIcon(const KeyFrame_cls& key, bool selected, bool ghost)
{
    IconProvider_cls* icons = ClassProvider_cls::GetPCIconProvider();
    if (!icons) return nullptr;
    wxString name = "TL_LINEAR";
    // Type 0 gives the step icon and type 2 one of two Hermite icons, the first only for an ease
    // factor of exactly 0; type 1 and any other value keep the linear icon.
    if (key.mnType == 0) {
        name = "TL_STEP";
    } else if (key.mnType == 2) {
        name = key.mdEaseFactor == 0.0 ? "TL_HEMITE_EASE" : "TL_HEMITE_AUTO";
    }
    // A ghost gets state 2 even when it is selected.
    return icons->GetPCIcon(name, ghost ? 2 : (selected ? 1 : 0));
}

void KeyFrameDraw_cls::DrawKey(const KeyFrame_cls& key, wxDC& dc, int x, int y)
{
    if (wxIcon* icon = GetPCIcon(key, key.mbSelected, key.mbGhost)) dc.DrawIcon(*icon, x - 4, y - 4);
}

void KeyFrameDraw_cls::DrawKeyGhost(const KeyFrame_cls& key, wxDC& dc, int x, int y)
{
    if (wxIcon* icon = GetPCIcon(key, false, false)) dc.DrawIcon(*icon, x - 4, y - 4);
}

bool KeyFrameDraw_cls::DrawTL(const KeyFrame_cls& key, wxDC& dc, const TLPanelGeom_cls* geom, int xOffset, int height,
                              double dt, int& x)
{
    double t = key.mdX;
    if (key.mbSelected && dt != 0.0) {
        TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
        // Without a time control the moved time is drawn unrounded.
        t = time ? time->GetQuantized(key.mdX + dt, 0) : key.mdX + dt;
    }
    // x is set before the range test, so the caller receives it even when false comes back.
    x = geom->GetDevCoordFromN(t, xOffset);
    if (!geom->IsWithinRange(x, 4)) return false;
    if (wxIcon* icon = GetPCIcon(key, key.mbSelected, false)) dc.DrawIcon(*icon, x - 4, height / 2 - 4);
    return true;
}

void KeyFrameDraw_cls::DrawTLGhost(const KeyFrame_cls& key, wxDC& dc, const TLPanelGeom_cls* geom, int xOffset,
                                   int height)
{
    const int x = geom->GetDevCoordFromN(key.mdX, xOffset);
    if (!geom->IsWithinRange(x, 4)) return;
    if (wxIcon* icon = GetPCIcon(key, false, true)) dc.DrawIcon(*icon, x - 4, height / 2 - 4);
}
