// Keys for a pop-up menu, pressed once it is open.
#pragma once
#include <wx/eventfilter.h>
#include <wx/timer.h>

#include <vector>

#include "WIDGETCTRL/WidgetTestUtil.h"

// Presses keys once a pop-up menu is open (the menu takes them), one list per menu of a chain:
// a choice in one menu may open the next from inside its handler, so each list waits until its
// own menu is open. On a busy machine a menu may open late, so the keys wait for it rather than
// for a fixed time.
struct MenuPath : public wxEventFilter {
    MenuPath(wtest::Mouse& m, std::vector<std::vector<int>> menus) : mouse(m), mMenus(std::move(menus))
    {
        wxEvtHandler::AddFilter(this);
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (!mbOpen || Done()) return;
            const std::vector<int>& keys = mMenus[mMenu];
            if (mNext < keys.size()) mouse.mSim.Char(keys[mNext++]);
            if (mNext < keys.size()) return;
            ++mMenu;  // the last key closes this menu; the next list waits for its menu
            mNext = 0;
            mbOpen = false;
        });
        timer.Start(120);
    }
    ~MenuPath() override
    {
        timer.Stop();
        wxEvtHandler::RemoveFilter(this);
    }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN) mbOpen = true;
        return Event_Skip;
    }
    bool Done() const { return mMenu >= mMenus.size(); }
    // Pumps until every key went to its menu (at most a long while: a menu that never opens).
    void Wait()
    {
        for (int waited = 0; !Done() && waited < 10000; waited += 50) wtest::Pump(50);
        wtest::Pump(100);
    }
    wtest::Mouse& mouse;
    std::vector<std::vector<int>> mMenus;
    size_t mMenu = 0, mNext = 0;
    bool mbOpen = false;
    wxTimer timer;
};

// The keys for one pop-up menu.
struct MenuKeys : public MenuPath {
    MenuKeys(wtest::Mouse& m, std::vector<int> keys)
        : MenuPath(m, keys.empty() ? std::vector<std::vector<int>>() : std::vector<std::vector<int>>{std::move(keys)})
    {
    }
    // The keys that take the entry of the index (0 the first): down to it, then Return.
    static std::vector<int> ToEntry(int entry)
    {
        std::vector<int> keys(entry + 1, WXK_DOWN);
        keys.push_back(WXK_RETURN);
        return keys;
    }
};
