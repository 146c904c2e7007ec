/*
 * Each Send method builds a command event with the given type and id, adds an optional int or
 * string payload, and hands it to PostEvent. PostEvent queues a copy on the target's event
 * handler, so the handler bound to that type and id runs later from the event loop. A null target,
 * or a target without a handler, drops the event without any report.
 */
#include "WIDGETCTRL/EX/clsWidgetCommon.h"

#include <wx/ribbon/toolbar.h>
#include <wx/window.h>

void WidgetCommon_cls::PostEvent(wxWindow* target, const wxEvent& event)
{
    // Null target: nothing is queued and the caller is not told.
    if (!target) return;
    wxEvtHandler* handler = target->GetEventHandler();
    if (handler) handler->AddPendingEvent(event);  // queues a clone
}

void WidgetCommon_cls::SendEvent(wxWindow* target, int eventType, int id)
{
    // The raw int is taken as an event type, so it must be a registered wxEventType for any
    // handler to match it.
    wxCommandEvent ev((wxEventType)eventType, id);
    PostEvent(target, ev);
}

void WidgetCommon_cls::SendMenuEvent(wxWindow* target, int id)
{
    wxCommandEvent ev(wxEVT_MENU, id);
    PostEvent(target, ev);
}

void WidgetCommon_cls::SendBtnEvent(wxWindow* target, int id)
{
    wxCommandEvent ev(wxEVT_BUTTON, id);
    PostEvent(target, ev);
}

void WidgetCommon_cls::SendBtnEventInt(wxWindow* target, int id, int value)
{
    wxCommandEvent ev(wxEVT_BUTTON, id);
    // The handler reads the value back with GetInt.
    ev.SetInt(value);
    PostEvent(target, ev);
}

void WidgetCommon_cls::SendBtnEventIntStr(wxWindow* target, int id, int value, wxString text)
{
    wxCommandEvent ev(wxEVT_BUTTON, id);
    ev.SetInt(value);
    // A deep copy, so a worker's string never shares a buffer with the queued event.
    ev.SetString(text.Clone());
    PostEvent(target, ev);
}

void WidgetCommon_cls::SendRbnEvent(wxWindow* target, int id)
{
    // The event carries no toolbar pointer, so the handler must not rely on the bar it came from.
    wxRibbonToolBarEvent ev(wxEVT_RIBBONTOOLBAR_CLICKED, id, nullptr);
    PostEvent(target, ev);
}

void WidgetCommon_cls::SendRbnEventDropdown(wxWindow* target, int id)
{
    wxRibbonToolBarEvent ev(wxEVT_RIBBONTOOLBAR_DROPDOWN_CLICKED, id, nullptr);
    PostEvent(target, ev);
}

// Returned by value and queued nowhere; the caller chooses whether to process or post it.
wxCommandEvent GetMenuCommand(int id)
{
    return wxCommandEvent(wxEVT_MENU, id);
}
