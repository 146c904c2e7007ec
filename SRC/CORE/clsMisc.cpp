#include "CORE/clsMisc.h"

#include <sys/mman.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cwchar>

void Misc_cls::Swap(int* a, int* b)
{
    int t = *a;
    *a = *b;
    *b = t;
}

void Misc_cls::Swap(long long& a, long long& b)
{
    long long t = a;
    a = b;
    b = t;
}

bool Misc_cls::DoesExistInArray(wxArrayString& list, wxString const& text)
{
    for (size_t i = 0; i < list.GetCount(); i++)
        if (list[i] == text) return true;
    return false;
}

int Misc_cls::Round(double x, int mode)
{
    double r;
    switch (mode) {
    case 0: r = floor(x + 0.5); break;
    case 1: r = floor(x); break;
    case 2: r = ceil(x); break;
    default: return 0;
    }
    // A value outside the int range (or NaN) must not reach the conversion, which is undefined.
    if (r != r) return 0;
    if (r < (double)INT_MIN) return INT_MIN;
    if (r > (double)INT_MAX) return INT_MAX;
    return (int)r;
}

int Misc_cls::TruncToInt(double x)
{
    if (x != x) return 0;
    if (x <= (double)INT_MIN) return INT_MIN;
    if (x >= (double)INT_MAX) return INT_MAX;
    return (int)x;
}

long long Misc_cls::TruncToInt64(double x)
{
    // 2^62: far beyond any range a ruler shows, and + 1 on it cannot overflow.
    const double limit = 4611686018427387904.0;
    if (x != x) return 0;
    if (x <= -limit) return -(long long)limit;
    if (x >= limit) return (long long)limit;
    return (long long)x;
}

double Misc_cls::Max(double a, double b) { return a > b ? a : b; }
double Misc_cls::Min(double a, double b) { return a < b ? a : b; }

bool Misc_cls::IsNearlySame(double a, double b, double eps) { return b - eps < a && a < b + eps; }
bool Misc_cls::IsNearlySame(float a, float b, float eps) { return b - eps < a && a < b + eps; }

int Misc_cls::Surplus(int a, int b)
{
    if (b == 0) b = 1;
    if (b == -1) return 0;  // INT_MIN % -1 would trap
    int r = a % b;
    if (r < 0) r += b;
    return r;
}

bool Misc_cls::ParseIndex(const wxString& text, int& index)
{
    wxString t = text;
    t.Trim(true).Trim(false);
    if (t.empty()) return false;
    const wchar_t* begin = t.wc_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long long v = std::wcstoll(begin, &end, 10);
    if (end == begin || *end != L'\0' || errno == ERANGE || v < INT_MIN || v > INT_MAX) return false;
    index = (int)v;
    return true;
}

wxString Misc_cls::FromNarrow(const char* text)
{
    if (!text) return wxString();
    size_t n = 0;
    unsigned char any = 0;
    while (text[n]) any |= (unsigned char)text[n++];
    if (any >= 0x80) return wxString(text);
    wxString wide;
    wide.reserve(n);
    for (size_t i = 0; i < n; ++i) wide.append(1, (wchar_t)(unsigned char)text[i]);
    return wide;
}

bool Misc_cls::IsSameAsNarrow(const wxString& text, const char* narrow)
{
    // The literal is read first: scene objects' class tags are compared with it for every object
    // every frame, and a length that differs answers without reading the tag's characters (a
    // miss to memory each).
    size_t len = 0;
    unsigned char any = 0;
    while (narrow[len]) any |= (unsigned char)narrow[len++];
    // A byte above 0x7F is read as the locale reads it.
    if (any >= 0x80) return text == wxString(narrow);
    if (text.length() != len) return false;
    const wchar_t* w = text.wc_str();
    for (size_t i = 0; i < len; ++i)
        if (w[i] != (wchar_t)(unsigned char)narrow[i]) return false;
    return true;
}

wxString Misc_cls::FromUTF8Text(const char* bytes, size_t size)
{
    wxString text = wxString::FromUTF8(bytes, size);
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 c = (*it).GetValue();
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) *it = wxUniChar(0xFFFD);
    }
    return text;
}

void Misc_cls::AdviseHugePages(void* data, size_t bytes)
{
    const uintptr_t huge = (uintptr_t)2 << 20;
    if (!data || bytes < 2 * huge) return;
    const uintptr_t begin = ((uintptr_t)data + huge - 1) & ~(huge - 1);
    const uintptr_t end = ((uintptr_t)data + bytes) & ~(huge - 1);
#ifdef MADV_HUGEPAGE
    if (end > begin) madvise((void*)begin, end - begin, MADV_HUGEPAGE);
#endif
}
