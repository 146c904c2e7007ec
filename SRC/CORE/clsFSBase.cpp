/*
 * Counts substring matches, overlaps included: each search restarts one past the last match, so
 * "aaa" holds "aa" twice.
 */
#include "CORE/clsFSBase.h"

int FSBase_cls::CountString(wxString text, wxString part) const
{
    if (part.empty()) return 0;
    int count = 0;
    size_t pos = text.find(part);
    while (pos != wxString::npos) {
        count++;
        pos = text.find(part, pos + 1);
    }
    return count;
}
