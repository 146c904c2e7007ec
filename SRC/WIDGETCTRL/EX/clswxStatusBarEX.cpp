#include "WIDGETCTRL/EX/clswxStatusBarEX.h"

wxStatusBarEX::wxStatusBarEX(wxWindow* parent, wxWindowID id) : wxStatusBar(parent, id, wxSTB_DEFAULT_STYLE) {}

void wxStatusBarEX::DoUpdateStatusText(int number)
{
    wxRect rect;
    if (!GetFieldRect(number, rect) || rect.width <= 0 || rect.height <= 0) return;
    Refresh(true, &rect);
}
