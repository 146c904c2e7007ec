#include "MAINCANVAS/clsOutliner.h"

#include <algorithm>

Outliner_cls::Outliner_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    SetPanelType(1, _PANEL_UNDEFINED);
    ConstructHeader(PANELBAR_ZOOM_DEFAULT_HIDESHOW);
}

Outliner_cls::~Outliner_cls() = default;

// Refreshes when the request names this panel or all panels.
void Outliner_cls::UpdatePanels(const wxString& tags)
{
    if (IsUpdateTarget(tags)) Refresh();
}

void Outliner_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    (void)argument;
    // Structural edits change what the panel shows; it draws them at its next paint.
    mstrLastNotice = word;
    Refresh();
}

void Outliner_cls::Zoom(int step)
{
    mFontSize = std::clamp(mFontSize + step, 0, 6);
    Refresh();
}
