#include "GRAPH/clsGraphEditor.h"

GraphEditor_cls::GraphEditor_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    SetPanelType(4, _PANEL_UNDEFINED);
    ConstructHeader(PANELBAR_DEFAULT_HIDESHOW);
}

GraphEditor_cls::~GraphEditor_cls() = default;

// Refreshes when the request names this panel or all panels.
void GraphEditor_cls::UpdatePanels(const wxString& tags, bool flag)
{
    (void)flag;
    if (IsUpdateTarget(tags)) Refresh();
}

void GraphEditor_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    (void)argument;
    // Structural edits change what the panel shows; it draws them at its next paint.
    mstrLastNotice = word;
    Refresh();
}
