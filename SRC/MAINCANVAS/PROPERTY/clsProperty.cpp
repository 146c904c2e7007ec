#include "MAINCANVAS/PROPERTY/clsProperty.h"

Property_cls::Property_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    Bind(wxEVT_LEFT_DOWN, &wxPanelEX::OnLeftDown, this);
    SetPanelType(2, _PANEL_UNDEFINED);
    ConstructHeader(PANELBAR_DEFAULT_HIDESHOW);
}

Property_cls::~Property_cls() = default;

// Refreshes when the request names this panel or all panels.
void Property_cls::UpdatePanels(const wxString& tags)
{
    if (IsUpdateTarget(tags)) Refresh();
}

void Property_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    (void)argument;
    // Structural edits change what the panel shows; it draws them at its next paint.
    mstrLastNotice = word;
    Refresh();
}
