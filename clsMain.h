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

    std::vector<FrameMain_cls*> mVpCFrameMain;  // in creation order
    wxString mstrStartDir;                      // working directory at start-up
    wxArrayString mastrPendingUpdate;
};
