// The hook registrations of a generated input panel: who is called, with which of the five
// hook operations, for which event type and control, and with which tag text.
#pragma once
#include <wx/string.h>

#include <memory>
#include <vector>

#include "CORE/clsHookItem.h"

class HookCtrl_cls {
public:
    // One registration.
    struct Registration {
        HookItem_cls* mpCHookItem;  // the receiver, not owned
        HookFunc_t mpFunc;
        int mID;         // control id, -1 for any control of the panel
        int mEventType;  // wxEVT_TEXT_ENTER, wxEVT_COMBOBOX or wxEVT_CHECKBOX
        wxString mstrTag;
    };

    void SetHookItem(HookItem_cls* item, HookFunc_t func, int eventType, int id, wxString tag);
    // Runs every matching registration in order, each with its tag in the event's string.
    void CheckHook(wxCommandEvent& event);

    std::vector<std::unique_ptr<Registration>> mVpCHookItem;
};
