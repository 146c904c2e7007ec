// The main frame. Worker threads and Lua report errors to it by posting menu event 6184
// whose string is the error text; the frame logs it and refreshes the console panels.
#pragma once
#include <wx/frame.h>

enum {
    ID_MENU_IDLE_TICK = 6000,
    ID_MENU_DATA_READ = 6044,
    ID_MENU_LOG = 6184,
};

class FrameMain_cls : public wxFrame {
public:
    FrameMain_cls(wxWindow* parent, const wxString& title, const wxPoint& pos, const wxSize& size);
    ~FrameMain_cls() override;

    void OnMenuLog(wxCommandEvent& event);
    // A data reader finished a frame: the timeline redraws its loaded-frame strips.
    void OnMenuFromSubThread(wxCommandEvent& event);
};

// What PostLogToFrameMain (declared with the registry, CORE/clsClassProvider.h) does once the
// main controller has linked it: posts (queues) the text as event 6184 to the first main
// frame; safe from any thread. Does nothing when no main frame exists.
void PostLogToFrameMainNow(const wxString& text);
// The same for PostDataReadToFrameMain (menu event 6044) and SetStatusTextOfFrameMain.
void PostDataReadToFrameMainNow();
void SetStatusTextOfFrameMainNow(const wxString& text);
void ShowMessageOfFrameMainNow(const wxString& text, const wxString& caption);
