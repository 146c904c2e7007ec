#include "PARAMETER/clsKeyFrame.h"

#include <stdlib.h>
#include <wchar.h>

#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>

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

void KeyFrame_cls::Serialize(wxString& out)
{
    out << StrG(mdX) << "::" << (mbSelected ? 1 : 0) << "::" << StrG(mdValue) << "::"
        << wxString::Format("%lld", mnType) << "::" << StrG(mdEaseFactor) << "\n";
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
    // Default float notation with precision 6 is "%g".
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << std::setprecision(6) << value;
    return wxString(os.str());
}

double KeyFrame_cls::ToDouble(const wxString& text)
{
    return NumberText_cls::ToDouble(text);
}

long long KeyFrame_cls::ToLongLong(const wxString& text)
{
    return NumberText_cls::ToLongLong(text);
}
