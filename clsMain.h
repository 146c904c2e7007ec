// The main controller: owns the main frames, the queue of pending panel refreshes and the
// working directory recorded at start-up.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <vector>

#include "CORE/clsConfListContainer.h"

class FrameMain_cls;

// Its settings list "MainConfList" is read and written by the project reader.
class Main_cls : public ConfListContainer_cls {
public:
    Main_cls();
    ~Main_cls();

    // Queues a "::"-joined text of panel tags for refresh on the next idle event;
    // a text already pending is not queued twice.
    void UpdatePanels(wxString tags);
    // Broadcasts a notification word ("DeleteObject", "SelectObject" ...) and its argument to
    // the panels of every main frame at once.
    void ProcAfterMath(wxString word, wxString argument);

    // Reads a project file through the project reader and clears the undo history; 0 when
    // the file cannot be read, and then nothing changes.
    int OpenProjectMain(wxString path, bool flag);
    // Writes the project; 0 when saving failed, the old file then being left as it was.
    int SaveProjectMain(wxString path, int flag);

    std::vector<FrameMain_cls*> mVpCFrameMain;  // in creation order
    wxString mstrStartDir;                      // working directory at start-up
    wxArrayString mastrPendingUpdate;
};
