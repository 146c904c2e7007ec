// The start-up thread: creates every service and the default scene and reads the recent-file
// list while the GUI thread builds the first main frame. It reports through a done flag (set
// last, with release order) and its running time in whole milliseconds.
#pragma once
#include <wx/string.h>

#include <atomic>

#include "CORE/clsThreadCommon.h"

class InitializeParallel_cls : public ThreadInstanceBase_cls {
public:
    InitializeParallel_cls() = default;

    // Stores both addresses (owned by the caller) and creates the system thread; false when it
    // cannot be had. Start it with RunOrDoHere, which runs the job inline in that case.
    bool SetParameters(std::atomic<bool>* done, int* milliseconds, wxString recentPath);
    void InitializeParallel();

protected:
    ExitCode Entry() override;

private:
    std::atomic<bool>* mpbDone = nullptr;
    int* mpnMilliseconds = nullptr;
    wxString mstrRecentPath;
};
