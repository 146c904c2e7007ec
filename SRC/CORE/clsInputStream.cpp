/*
 * Each GetLine cuts the first line off the held text; the last line may lack a newline.
 */
#include "CORE/clsInputStream.h"

wxString InputStream_cls::GetLine()
{
    size_t pos = mstrText.find('\n');
    if (pos == wxString::npos) {
        wxString line;
        line.swap(mstrText);
        return line;
    }
    wxString line = mstrText.substr(0, pos);
    mstrText.erase(0, pos + 1);
    return line;
}
