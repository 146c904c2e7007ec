// The application's log target: every flushed message is kept in a buffer (read and cleared by
// the console) instead of being shown in a dialog.
#pragma once
#include <wx/arrstr.h>
#include <wx/log.h>

class wxLogGuiEX : public wxLogGui {
public:
    // Messages kept at most; the oldest go first, so a chatty run cannot grow without bound.
    static constexpr size_t LOG_KEEP_MAX = 10000;

    wxLogGuiEX();
    ~wxLogGuiEX() override;

    void Flush() override;
    wxArrayString GetLog() const { return mAstrLog; }
    void ClearBuffer() { mAstrLog.clear(); }

    wxArrayString mAstrLog;
};
