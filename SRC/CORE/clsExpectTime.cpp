#include "CORE/clsExpectTime.h"

#include <climits>

namespace {
// Seconds from milliseconds, kept in the int range so that the text never turns negative.
int SecFromMs(long long ms)
{
    long long s = ms / 1000;
    if (s < 0) return 0;
    return s > INT_MAX ? INT_MAX : (int)s;
}
}  // namespace

ExpectTime_cls::ExpectTime_cls() : mbRunning(false) { mSW.Start(0); }

void ExpectTime_cls::StartSWIfNotYet()
{
    if (mbRunning) return;
    mSW.Start(0);
    mbRunning = true;
}

void ExpectTime_cls::StopSW() { mbRunning = false; }

wxString ExpectTime_cls::GetStrDuration(int sec)
{
    int m = sec / 60, h = m / 60, d = h / 24;
    wxString str;
    if (sec > 86399) str += wxString::Format("%dday", d);
    if (h % 24 != 0) str += wxString::Format("%dhour", h % 24);
    if (m % 60 != 0) str += wxString::Format("%dmin", m % 60);
    str += wxString::Format("%dsec", sec % 60);
    return str;
}

wxString ExpectTime_cls::GetStrCurrentLapseTime()
{
    long long ms = mSW.TimeInMicro().GetValue() / 1000;
    return GetStrDuration(SecFromMs(ms));
}

wxString ExpectTime_cls::GetStrExpectedFinishTime(double progress)
{
    // Written so that a NaN progress also gives no estimate.
    if (!(progress >= 0.2)) return "estimating...";
    long long elapsed = mSW.TimeInMicro().GetValue() / 1000;
    double total = (double)elapsed / progress * 100.0;
    if (total > 9.0e18) total = 9.0e18;  // keeps the conversion defined
    return GetStrDuration(SecFromMs((long long)total));
}
