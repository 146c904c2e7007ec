// A stopwatch for long jobs (recording, rendering, export): the elapsed time and the projected
// total duration of the job from the share already done, as texts like "1hour5min3sec".
// GUI thread only.
#pragma once
#include <wx/stopwatch.h>
#include <wx/string.h>

class ExpectTime_cls {
public:
    ExpectTime_cls();
    // Restarts the stopwatch unless a measurement is already running.
    void StartSWIfNotYet();
    // Ends the measurement; the next StartSWIfNotYet starts a new one.
    void StopSW();
    wxString GetStrCurrentLapseTime();
    // progress: percent done (0 to 100). The projected duration of the whole job from its
    // start, or "estimating..." below 0.2 percent.
    wxString GetStrExpectedFinishTime(double progress);

    // Whole seconds as "[Nday][Nhour][Nmin]Nsec", zero parts other than the seconds left out.
    static wxString GetStrDuration(int sec);

protected:
    wxStopWatch mSW;
    bool mbRunning;
};
