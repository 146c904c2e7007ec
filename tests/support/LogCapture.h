// Collects every wx log message while it is the active target; restores the old one on exit.
#pragma once
#include <wx/log.h>

#include <ostream>

#include "support/PrintWx.h"
#include <vector>


namespace hvtest {

class LogCapture : public wxLog {
public:
    LogCapture() { mOld = wxLog::SetActiveTarget(this); }
    ~LogCapture() override { wxLog::SetActiveTarget(mOld); }
    std::vector<wxString> mMessages;
    std::vector<wxLogLevel> mLevels;  // the level of each message

    // All messages joined, for searching.
    wxString All() const
    {
        wxString s;
        for (const wxString& m : mMessages) s += m;
        return s;
    }

protected:
    // The record itself, without the time stamp that the formatter would add.
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        mMessages.push_back(msg);
        mLevels.push_back(level);
    }

private:
    wxLog* mOld = nullptr;
};

}  // namespace hvtest
