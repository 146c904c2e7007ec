#include "PARAMETER/clsKeyFrame.h"

#include <stdlib.h>
#include <wchar.h>

#include <charconv>
#include <cmath>

#include "CORE/clsNumberText.h"

KeyFrame_cls::KeyFrame_cls(wxString& line)
{
    ReadStrLine(line);
}

bool KeyFrame_cls::Select(double t, double tolerance, bool flag)
{
    if (!(t - tolerance < mdX && mdX < t + tolerance)) return false;
    mbSelected = flag;
    return true;
}

namespace {

// Default float notation with precision 6, "%g" in the C locale whatever the process locale.
char* PutG(char* p, char* end, double value)
{
    return std::to_chars(p, end, value, std::chars_format::general, 6).ptr;
}

char* PutText(char* p, const char* text)
{
    while (*text) *p++ = *text++;
    return p;
}

}  // namespace

void KeyFrame_cls::Serialize(wxString& out)
{
    // One line per key of every parameter of the scene: made in place, without streams or
    // temporary strings.
    char line[160];
    char* const end = line + sizeof(line);
    char* p = PutG(line, end, mdX);
    p = PutText(p, mbSelected ? "::1::" : "::0::");
    p = PutG(p, end, mdValue);
    p = PutText(p, "::");
    p = std::to_chars(p, end, mnType).ptr;
    p = PutText(p, "::");
    p = PutG(p, end, mdEaseFactor);
    *p++ = '\n';
    wchar_t wide[sizeof(line)];
    const size_t n = (size_t)(p - line);
    for (size_t i = 0; i < n; i++) wide[i] = (wchar_t)(unsigned char)line[i];
    out.append(wide, n);
}

// A time that is not a number would break the ordering every key search relies on.
static double FiniteTime(double x)
{
    return std::isfinite(x) ? x : 0.0;
}

void KeyFrame_cls::ReadStrLine(wxString line)
{
    mdX = FiniteTime(ToDouble(PopStrItemFromStrLine(line, "::")));
    mbSelected = ToLongLong(PopStrItemFromStrLine(line, "::")) != 0;
    mdValue = ToDouble(PopStrItemFromStrLine(line, "::"));
    mnType = ToLongLong(PopStrItemFromStrLine(line, "::"));
    mdEaseFactor = ToDouble(PopStrItemFromStrLine(line, "::"));
}

bool KeyFrame_cls::ReadStrOneLiner(wxString command, wxString value)
{
    if (command == L"SetValue") {
        mdValue = ToDouble(value);
    } else if (command == L"SetX") {
        mdX = FiniteTime(ToDouble(value));
    } else if (command == L"SetType") {
        mnType = ToLongLong(value);
    } else if (command == L"SetEaseFactor") {
        mdEaseFactor = ToDouble(value);
    } else {
        return false;
    }
    return true;
}

wxString KeyFrame_cls::StrG(double value)
{
    char text[40];
    const char* end = PutG(text, text + sizeof(text), value);
    return wxString::FromAscii(text, (size_t)(end - text));
}

double KeyFrame_cls::ToDouble(const wxString& text)
{
    return NumberText_cls::ToDouble(text);
}

long long KeyFrame_cls::ToLongLong(const wxString& text)
{
    return NumberText_cls::ToLongLong(text);
}
