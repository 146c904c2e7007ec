/*
 * Colours a panel row's background by a path check: the error colour when invalid, the warning
 * colour when alternative, and white otherwise.
 */
#include "WIDGETCTRL/DATAPANEL/clsPropPath.h"

#include "CORE/clsClassProvider.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

void PropPath_cls::SetPathColor(MultiInputPanel_cls* panel, int row, bool valid, bool alternative)
{
    // Rows outside the panel's item list, and a null panel, are ignored.
    if (!panel || row < 0 || row >= (int)panel->mVCInputItem.size()) return;
    wxColour colour = *wxWHITE;
    ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
    // Invalid wins over alternative. Without a colour provider the row stays white.
    if (!valid && colours) colour = colours->GetColor("Error");
    else if (alternative && colours) colour = colours->GetColor("Warning");
    InputItem_cls& item = panel->mVCInputItem[(size_t)row];
    item.SetBackgroundColour(colour);
    if (item.mpCWindow) item.mpCWindow->Refresh();
}
