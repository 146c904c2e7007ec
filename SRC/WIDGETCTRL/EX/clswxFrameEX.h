// A floating tool window that hides instead of closing, and the controller that creates it on
// first use, refreshes it and brings it to the front.
#pragma once
#include <wx/frame.h>

#include "WIDGETCTRL/EX/clsWidgetCommon.h"

class wxFrameEX : public wxFrame, public WidgetCommon_cls {
public:
    wxFrameEX(wxWindow* parent, int id, const wxString& title, const wxPoint& pos, const wxSize& size,
              wxBitmap icon, long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxFrameNameStr);
    ~wxFrameEX() override;

    // Bound by the derived frame: hides a kept frame, destroys any other.
    void OnClose(wxCloseEvent& event);
    // Fits the frame to its sizer and moves it onto the display.
    void ResizeFrame();

    bool mbKeepOnClose = true;
};

class FrameEXController_cls {
public:
    FrameEXController_cls() = default;
    virtual ~FrameEXController_cls() = default;

    virtual void InitGUI() = 0;
    virtual void UpdatePanels(wxString tag) = 0;

    void OpenWindow();
    bool IsGUIShownOnScreen();

    wxFrameEX* mpCFrame = nullptr;  // not owned: the frame lives in the window tree
};
