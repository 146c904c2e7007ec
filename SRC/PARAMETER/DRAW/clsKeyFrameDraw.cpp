#include "PARAMETER/DRAW/clsKeyFrameDraw.h"

#include <wx/dc.h>
#include <wx/icon.h>

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsKeyFrame.h"
#include "WIDGETCTRL/WX/clsIconProvider.h"

wxIcon* KeyFrameDraw_cls::GetPCIcon(const KeyFrame_cls& key, bool selected, bool ghost)
{
    IconProvider_cls* icons = ClassProvider_cls::GetPCIconProvider();
    if (!icons) return nullptr;
    wxString name = "TL_LINEAR";
    if (key.mnType == 0) {
        name = "TL_STEP";
    } else if (key.mnType == 2) {
        name = key.mdEaseFactor == 0.0 ? "TL_HEMITE_EASE" : "TL_HEMITE_AUTO";
    }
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
