/*
 * Keeps an owned list of hook registrations and passes a command event to each one whose event
 * type matches and whose control id matches, with -1 matching any control.
 */
#include "WIDGETCTRL/MULTIINPUT/clsHookCtrl.h"

void HookCtrl_cls::SetHookItem(HookItem_cls* item, HookFunc_t func, int eventType, int id, wxString tag)
{
    mVpCHookItem.push_back(std::unique_ptr<Registration>(new Registration{item, func, id, eventType, tag}));
}

void HookCtrl_cls::CheckHook(wxCommandEvent& event)
{
    // Indexed, because a hook may register further hooks while this runs.
    for (size_t i = 0; i < mVpCHookItem.size(); ++i) {
        Registration* r = mVpCHookItem[i].get();
        if (r->mEventType != (int)event.GetEventType()) continue;
        if (r->mID != -1 && r->mID != event.GetId()) continue;
        // The tag is written into the event before each call, so every later match overwrites the
        // string an earlier receiver saw.
        event.SetString(r->mstrTag);
        if (r->mpCHookItem && r->mpFunc) (r->mpCHookItem->*(r->mpFunc))(event);
    }
}
