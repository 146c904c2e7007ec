#include "WIDGETCTRL/TEXT/clsTextEntryCtrl.h"

TextEntryCtrl_cls::TextEntryCtrl_cls(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanelEX(parent, id, pos, size, style)
{
    SetPanelType(6, _PANEL_UNDEFINED);
    ConstructHeader(PANELBAR_HIDESHOW_DEFAULT);
}

TextEntryCtrl_cls::~TextEntryCtrl_cls() = default;

// Refreshes when the request names this panel or all panels.
void TextEntryCtrl_cls::UpdatePanels(const wxString& tags)
{
    if (IsUpdateTarget(tags)) Refresh();
}

void TextEntryCtrl_cls::ProcAfterMath(const wxString& word, const wxString& argument)
{
    (void)argument;
    // Structural edits change what the panel shows; it draws them at its next paint.
    mstrLastNotice = word;
    Refresh();
}

void TextEntryCtrl_cls::CheckChange() {}
