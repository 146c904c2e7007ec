#include "GLCANVAS/clsView3D.h"

View3D_cls::View3D_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    SetPanelType(3, _PANEL_UNDEFINED);
    ConstructHeader(PANELBAR_DEFAULT_HIDESHOW);
}

View3D_cls::~View3D_cls() = default;

// Refreshes when the request names this panel or all panels.
void View3D_cls::UpdatePanels(const wxString& tags)
{
    if (IsUpdateTarget(tags)) Refresh();
}

int View3D_cls::msActiveViewID = wxID_NONE;

bool View3D_cls::IsActive()
{
    return msActiveViewID == GetId();
}

// No canvas yet, so there is no navigation inertia to advance.
bool View3D_cls::IsInnertiaExist()
{
    return false;
}
