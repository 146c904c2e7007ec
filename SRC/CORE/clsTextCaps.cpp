/*
 * Refuses names longer than the name cap, warning with the giving command, the name's first 40
 * characters and both lengths.
 */
#include "CORE/clsTextCaps.h"

#include <wx/intl.h>
#include <wx/log.h>

bool TextCaps_cls::IsNameRefused(const wxString& name, const wxString& command)
{
    // A name of exactly mscnName characters still passes.
    if (name.length() <= mscnName) return false;
    wxLogWarning(_("%s: the name beginning \"%s\" has %llu characters, more than the %llu a name can take; the "
                   "line is left out.\n"),
                 command, name.Left(40), (unsigned long long)name.length(), (unsigned long long)mscnName);
    return true;
}
