#include "WIDGETCTRL/MULTIINPUT/clsRowSizer.h"

#include <algorithm>

wxSize RowSizer_cls::CalcMin()
{
    // The base keeps its bookkeeping (the total proportion) for the layout.
    wxBoxSizer::CalcMin();
    wxSize min(0, 0);
    for (wxSizerItem* item : GetChildren()) {
        if (!item->IsShown()) continue;
        item->CalcMin();
        const wxSize s = item->GetMinSizeWithBorder();
        min.x += s.x;
        min.y = std::max(min.y, s.y);
    }
    return min;
}
