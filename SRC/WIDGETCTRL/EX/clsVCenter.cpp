/*
 * Equal stretch spacers above and below split the spare height evenly, and the window keeps its
 * own height.
 */
#include "WIDGETCTRL/EX/clsVCenter.h"

VCenter_cls::VCenter_cls(wxWindow* window) : wxBoxSizer(wxVERTICAL)
{
    AddStretchSpacer(1);
    Add(window, 0, wxEXPAND);
    AddStretchSpacer(1);
}
