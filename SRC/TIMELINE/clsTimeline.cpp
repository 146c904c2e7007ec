#include "TIMELINE/clsTimeline.h"

#include <algorithm>

Timeline_cls::Timeline_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    SetPanelType(0, _PANEL_UNDEFINED);
    ConstructHeader(PANELBAR_ZOOM_DEFAULT_HIDESHOW);
}

Timeline_cls::~Timeline_cls() = default;

// Refreshes when the request names this panel or all panels.
void Timeline_cls::UpdatePanels(const wxString& tags, bool flag)
{
    (void)flag;
    if (IsUpdateTarget(tags)) Refresh();
}

void Timeline_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    (void)argument;
    // Structural edits change what the panel shows; it draws them at its next paint.
    mstrLastNotice = word;
    Refresh();
}

void Timeline_cls::Zoom(int step)
{
    mFontSize = std::clamp(mFontSize + step, 0, 6);
    Refresh();
}
