// Posting of command events between windows. Every post is queued on the target's event
// handler and runs later from the GUI event loop, never inside the call that posts; posting
// is safe from any thread as long as the target window outlives the post.
#pragma once
#include <wx/event.h>
#include <wx/string.h>

class wxWindow;

class WidgetCommon_cls {
public:
    static void SendEvent(wxWindow* target, int eventType, int id);
    static void SendMenuEvent(wxWindow* target, int id);
    static void SendBtnEvent(wxWindow* target, int id);
    static void SendBtnEventInt(wxWindow* target, int id, int value);
    static void SendBtnEventIntStr(wxWindow* target, int id, int value, wxString text);
    static void SendRbnEvent(wxWindow* target, int id);
    static void SendRbnEventDropdown(wxWindow* target, int id);

    // Queues an event that was already built; the handler takes a copy.
    static void PostEvent(wxWindow* target, const wxEvent& event);
};

// A menu command event with the id and no payload; posts nothing.
wxCommandEvent GetMenuCommand(int id);
