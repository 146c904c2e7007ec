// Keys for a pop-up menu, pressed once it is open.
#pragma once
#include <wx/eventfilter.h>
#include <wx/timer.h>

#include <vector>

#include "WIDGETCTRL/WidgetTestUtil.h"

// Presses keys once a pop-up menu is open (the menu takes them); on a busy machine the menu
// may open late, so the keys wait for it rather than for a fixed time.
struct MenuKeys : public wxEventFilter {
    MenuKeys(wtest::Mouse& m, std::vector<int> keys) : mouse(m), mKeys(std::move(keys))
    {
        wxEvtHandler::AddFilter(this);
        timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (mbOpen && mNext < mKeys.size()) mouse.mSim.Char(mKeys[mNext++]);
        });
        timer.Start(120);
    }
    ~MenuKeys() override
    {
        timer.Stop();
        wxEvtHandler::RemoveFilter(this);
    }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_MENU_OPEN) mbOpen = true;
        return Event_Skip;
    }
    bool Done() const { return mNext >= mKeys.size(); }
    // Pumps until every key went to the menu (at most a long while: a menu that never opens).
    void Wait()
    {
        for (int waited = 0; !Done() && waited < 10000; waited += 50) wtest::Pump(50);
        wtest::Pump(100);
    }
    wtest::Mouse& mouse;
    std::vector<int> mKeys;
    size_t mNext = 0;
    bool mbOpen = false;
    wxTimer timer;
};
