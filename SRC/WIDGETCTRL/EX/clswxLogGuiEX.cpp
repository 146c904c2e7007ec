#include "WIDGETCTRL/EX/clswxLogGuiEX.h"

wxLogGuiEX::wxLogGuiEX() = default;

wxLogGuiEX::~wxLogGuiEX() = default;

void wxLogGuiEX::Flush()
{
    wxLog::Flush();  // logs a pending "repeated n times" line first
    for (const wxString& message : m_aMessages) mAstrLog.Add(message);
    Clear();
    if (mAstrLog.size() > LOG_KEEP_MAX) mAstrLog.RemoveAt(0, mAstrLog.size() - LOG_KEEP_MAX);
}
