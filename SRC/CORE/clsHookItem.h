// Callbacks from a generated input panel back to the class that asked for it: the owner
// derives from this, overrides the hooks it needs and registers a pointer to one of them
// (a pointer to a virtual member, so the override runs) for an event type and a row.
#pragma once
#include <wx/event.h>

class HookItem_cls {
public:
    virtual void HookFunc01(wxCommandEvent& event) { (void)event; }
    virtual void HookFunc02(wxCommandEvent& event) { (void)event; }
    virtual void HookFunc03(wxCommandEvent& event) { (void)event; }
    virtual void HookFunc04(wxCommandEvent& event) { (void)event; }
    virtual void HookFunc05(wxCommandEvent& event) { (void)event; }

protected:
    // Objects are deleted through their own class, never through the interface.
    ~HookItem_cls() = default;
};

// A registered hook: one of the five members above.
typedef void (HookItem_cls::*HookFunc_t)(wxCommandEvent& event);
