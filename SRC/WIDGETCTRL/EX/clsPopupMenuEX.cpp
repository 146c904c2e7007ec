/*
 * Shows the help string of the highlighted item in field 0 of the frame's status bar, using the
 * status bar's push/pop stack so that the earlier text returns afterwards. mbStatusPushed records
 * whether this menu has an entry on that stack: opening pushes an empty entry, each highlight that
 * has help replaces it, and closing pops it.
 */
#include "WIDGETCTRL/EX/clsPopupMenuEX.h"

#include <wx/frame.h>
#include <wx/statusbr.h>

wxBEGIN_EVENT_TABLE(PopupMenuEX_cls, wxMenu)
    EVT_MENU_OPEN(PopupMenuEX_cls::OnOpen)
    EVT_MENU_CLOSE(PopupMenuEX_cls::OnClose)
    EVT_MENU_HIGHLIGHT_ALL(PopupMenuEX_cls::OnShowMenuHelp)
wxEND_EVENT_TABLE()

PopupMenuEX_cls::PopupMenuEX_cls(wxFrame* frame) : mpCFrame(frame) {}

void PopupMenuEX_cls::Push(const wxString& text)
{
    if (mpCFrame && mpCFrame->GetStatusBar()) mpCFrame->GetStatusBar()->PushStatusText(text, 0);
}

void PopupMenuEX_cls::Pop()
{
    if (mpCFrame && mpCFrame->GetStatusBar()) mpCFrame->GetStatusBar()->PopStatusText(0);
}

void PopupMenuEX_cls::OnOpen(wxMenuEvent& event)
{
    (void)event;
    if (mbStatusPushed) return;
    Push("");
    mbStatusPushed = true;
}

void PopupMenuEX_cls::OnShowMenuHelp(wxMenuEvent& event)
{
    int id = event.GetMenuId();
    if (id < 0) return;
    wxString help = GetHelpString(id);
    if (help.empty()) return;
    // Popping before pushing keeps at most one entry of this menu on the stack, so the single Pop
    // in OnClose restores the earlier text.
    if (mbStatusPushed) Pop();
    Push(help);
    mbStatusPushed = true;
}

void PopupMenuEX_cls::OnClose(wxMenuEvent& event)
{
    (void)event;
    if (!mbStatusPushed) return;
    Pop();
    mbStatusPushed = false;
}
