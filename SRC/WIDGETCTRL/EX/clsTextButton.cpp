/*
 * Makes a generic static text act as a button by changing its background colour: named colours
 * from the colour provider mark the hover and pushed states, and mbPushed keeps the pushed colour
 * while a menu is open. Left presses become a button event for the target window or, failing that,
 * the parent; right presses are queued again to the parent under the parent's id.
 */
#include "WIDGETCTRL/EX/clsTextButton.h"

#include <wx/menu.h>

#include "WIDGETCTRL/EX/clsWidgetCommon.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

wxBEGIN_EVENT_TABLE(TextButton_cls, wxGenericStaticText)
    EVT_LEFT_DOWN(TextButton_cls::OnLeftDown)
    EVT_RIGHT_DOWN(TextButton_cls::OnRightDown)
    EVT_ENTER_WINDOW(TextButton_cls::OnEnter)
    EVT_LEAVE_WINDOW(TextButton_cls::OnLeave)
wxEND_EVENT_TABLE()

TextButton_cls::TextButton_cls(wxWindow* parent, int id, wxString label)
    : wxGenericStaticText(parent, id, label, wxDefaultPosition, wxDefaultSize, 0)
{
}

wxColour TextButton_cls::NamedColour(const char* name)
{
    ColorProvider_cls* colors = GetPCColorProvider();
    // Without a provider the null colour is returned, which puts the default background back.
    return colors ? colors->GetColor(name) : wxNullColour;
}

void TextButton_cls::Push()
{
    SetBackgroundColour(NamedColour("TextSelected"));
    Refresh(true);
    // Painting at once makes the pushed colour show before the menu takes over.
    Update();
    mbPushed = true;
}

void TextButton_cls::Pull()
{
    SetBackgroundColour(wxNullColour);
    Refresh(true);
    mbPushed = false;
}

void TextButton_cls::PopMenu(wxWindow* window, wxMenu* menu)
{
    const wxPoint at = GetPosition();
    const wxSize size = GetSize();
    Push();
    // The menu opens at the button's position in its parent's coordinates, overlapping its bottom
    // edge by one pixel.
    window->PopupMenu(menu, at.x, at.y + size.y - 1);  // returns when the menu has closed
    SetBackgroundColour(wxNullColour);
    Refresh(true);
    mbPushed = false;
}

void TextButton_cls::OnLeftDown(wxMouseEvent& event)
{
    (void)event;
    WidgetCommon_cls::SendBtnEvent(mpCEventTarget ? mpCEventTarget : GetParent(), GetId());
}

void TextButton_cls::OnRightDown(wxMouseEvent& event)
{
    wxWindow* parent = GetParent();
    if (!parent) return;
    // The parent's id makes the parent's handlers treat the press as their own; the event is
    // queued and handled later.
    event.SetId(parent->GetId());
    parent->GetEventHandler()->AddPendingEvent(event);
}

void TextButton_cls::OnEnter(wxMouseEvent& event)
{
    (void)event;
    SetBackgroundColour(NamedColour("TextActive"));
    Refresh(true);
}

void TextButton_cls::OnLeave(wxMouseEvent& event)
{
    (void)event;
    // While its menu is open the button keeps the pushed colour even after the pointer leaves.
    if (mbPushed) return;
    SetBackgroundColour(wxNullColour);
    Refresh(true);
}
