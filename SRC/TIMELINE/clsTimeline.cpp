#include "TIMELINE/clsTimeline.h"

#include <wx/sizer.h>

#include <algorithm>

#include "TIMELINE/clsPlayCtrl.h"
#include "WIDGETCTRL/EX/clsPanelBar.h"

Timeline_cls::Timeline_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    SetPanelType(0, _PANEL_UNDEFINED);
    ConstructHeader(PANELBAR_ZOOM_DEFAULT_HIDESHOW);
    // The play strip sits in the header after the type selector and takes the stretch.
    wxSizer* bar = mpCPanelBar->GetSizer();
    mpCPlayCtrl = new PlayCtrl_cls(mpCPanelBar);
    const size_t stretch = 2;  // after the type icon and the selector
    if (bar->GetItemCount() > stretch && bar->GetItem(stretch)->IsSpacer()) bar->Remove((int)stretch);
    // In a narrow timeline the strip gives way, so the header's own buttons stay reachable.
    mpCPlayCtrl->SetMinSize(wxSize(0, -1));
    bar->Insert(stretch, mpCPlayCtrl, 1, wxEXPAND);
    mpCPlayCtrl->UpdatePanels();
}

Timeline_cls::~Timeline_cls() = default;

// Refreshes when the request names this panel or all panels.
void Timeline_cls::UpdatePanels(const wxString& tags, bool flag)
{
    (void)flag;
    if (!IsUpdateTarget(tags)) return;
    if (mpCPlayCtrl) mpCPlayCtrl->UpdatePanels();
    Refresh();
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
