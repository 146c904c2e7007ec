/*
 * Parses numbers through the C locale, so a dot is always the decimal point.
 */
#include "CORE/clsNumberText.h"

#include <locale.h>
#include <stdlib.h>
#include <wchar.h>

static locale_t CLocale()
{
    // Created once on first use and kept for the whole run.
    static locale_t loc = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return loc;
}

double NumberText_cls::ToDouble(const wxString& text)
{
    return wcstod_l(text.wc_str(), nullptr, CLocale());
}

double NumberText_cls::ToDouble(const char* text, char** end)
{
    return strtod_l(text, end, CLocale());
}

long long NumberText_cls::ToLongLong(const wxString& text)
{
    // Base 10; trailing text is ignored and out-of-range values clamp as wcstoll does.
    return wcstoll(text.wc_str(), nullptr, 10);
}
