/*
 * Builds two one-pixel grey user-dash pens at construction, with patterns 6, 4 and 3, 2, and hands
 * out references to them by index.
 */
#include "WIDGETCTRL/WX/clsPenBrushProvider.h"

PenBrushProvider_cls::PenBrushProvider_cls()
    : mADash0{6, 4},
      mADash1{3, 2},
      mCPen0(wxColour(96, 96, 96), 1, wxPENSTYLE_USER_DASH),
      mCPen1(wxColour(96, 96, 96), 1, wxPENSTYLE_USER_DASH)
{
    mCPen0.SetDashes(2, mADash0);
    mCPen1.SetDashes(2, mADash1);
}

wxPen& PenBrushProvider_cls::GetPen(int index)
{
    return index == 0 ? mCPen0 : mCPen1;
}
