#include "WIDGETCTRL/TEXT/clsConsoleCtrl.h"

ConsoleCtrl_cls::ConsoleCtrl_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    mbTextInput = true;  // the console takes key input for good
    SetPanelType(7, _PANEL_UNDEFINED);
    ConstructHeader(PANELBAR_HIDESHOW_DEFAULT);
}

ConsoleCtrl_cls::~ConsoleCtrl_cls() = default;

// Refreshes when the request names this panel or all panels.
void ConsoleCtrl_cls::UpdatePanels(const wxString& tags)
{
    if (IsUpdateTarget(tags)) Refresh();
}
