// Upward calls from the model to the panels. Model code cannot include the application's
// headers, so the main controller installs these two hooks when it is created; without it
// (headless tools, tests that do not set them) the calls do nothing.
#pragma once
#include <wx/string.h>

class PanelNotify_cls {
public:
    // Queues a "::"-joined text of panel tags for the refresh on the next idle event.
    static void UpdatePanels(const wxString& tags);
    // Broadcasts a notification word and its argument to every panel.
    static void ProcAfterMath(const wxString& word, const wxString& argument);

    static void (*msFuncUpdatePanels)(const wxString& tags);
    static void (*msFuncAfterMath)(const wxString& word, const wxString& argument);
};
