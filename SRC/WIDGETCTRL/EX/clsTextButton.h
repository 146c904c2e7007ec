// A static text that acts as a light button in panel headers: lit under the pointer, pushed
// while its menu is open, clicks sent to a chosen window, right presses passed to its parent.
#pragma once
// wx/stattext.h first: included after the generic one it leaves wxStaticText undeclared.
#include <wx/stattext.h>
#include <wx/generic/stattextg.h>

#include "CORE/clsClassProvider.h"

class wxMenu;

// A generic static text: the native one of GTK has no window of its own and gets no mouse events.
class TextButton_cls : public wxGenericStaticText, public ClassProvider_cls {
public:
    TextButton_cls(wxWindow* parent, int id, wxString label);

    void SetEventTarget(wxWindow* target) { mpCEventTarget = target; }
    void Push();
    void Pull();
    void PopMenu(wxWindow* window, wxMenu* menu);

    void OnLeftDown(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);

    wxWindow* mpCEventTarget = nullptr;
    bool mbPushed = false;

private:
    wxColour NamedColour(const char* name);
    wxDECLARE_EVENT_TABLE();
};
