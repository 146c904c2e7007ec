// A pop-up menu that shows the help text of the highlighted item in its frame's status bar
// while it is open, and puts the previous text back when it closes.
#pragma once
#include <wx/menu.h>

class wxFrame;

class PopupMenuEX_cls : public wxMenu {
public:
    explicit PopupMenuEX_cls(wxFrame* frame);

    void OnOpen(wxMenuEvent& event);
    void OnClose(wxMenuEvent& event);
    void OnShowMenuHelp(wxMenuEvent& event);

    wxFrame* mpCFrame;
    bool mbStatusPushed = false;

private:
    void Push(const wxString& text);
    void Pop();
    wxDECLARE_EVENT_TABLE();
};
