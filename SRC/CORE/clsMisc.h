// Small stateless helpers: rounding by mode, tolerant comparison, a wrapping remainder,
// swaps and a name-list search.
#pragma once
#include <wx/arrstr.h>
#include <wx/string.h>

#include <cstddef>
#include <new>
#include <vector>

class Misc_cls {
public:
    void Swap(int* a, int* b);
    void Swap(long long& a, long long& b);
    // Exact, case-sensitive comparison of whole strings.
    bool DoesExistInArray(wxArrayString& list, wxString const& text);
    // Mode 0 nearest (halves round up), 1 floor, 2 ceiling; any other mode gives 0.
    int Round(double x, int mode);
    // Truncation toward zero that stays defined beyond the target's range (clamped) and for
    // NaN (0): for coordinates computed from user ranges.
    static int TruncToInt(double x);
    static long long TruncToInt64(double x);
    double Max(double a, double b);
    double Min(double a, double b);
    // b - eps < a < b + eps, both bounds excluded.
    bool IsNearlySame(double a, double b, double eps);
    bool IsNearlySame(float a, float b, float eps);
    // a mod b in [0, b) for b > 0; a divisor of 0 counts as 1.
    int Surplus(int a, int b);
    // Indices and counts from project text or the clipboard: only a whole base-10 number in
    // the int range counts (blanks around it allowed); index is untouched otherwise.
    static bool ParseIndex(const wxString& text, int& index);
    // UTF-8 bytes from a file as text. The toolkit's decoder lets through sequences that name
    // no character (beyond U+10FFFF, surrogates); they become U+FFFD here, since such a text
    // could not be turned back into a file name or bytes. Empty when the bytes are no UTF-8.
    static wxString FromUTF8Text(const char* bytes, size_t size);
    // Narrow text (keys and values written in the code) as wxString gives it: 7-bit text is
    // widened directly, without the locale's converter, which costs more than the copy.
    static wxString FromNarrow(const char* text);
    // text == wxString(narrow), without making the string for 7-bit text.
    static bool IsSameAsNarrow(const wxString& text, const char* narrow);
    // Offers the whole 2 MB pages inside a large buffer not yet written to the kernel for
    // huge pages (advice only). Where a page fault costs much, as in some virtual machines,
    // filling a fresh buffer page by page costs more than reading the data into it.
    static void AdviseHugePages(void* data, size_t bytes);
    // new (std::nothrow) T[n] for an array written whole right after, offered for huge pages
    // first; null when memory runs out.
    template <class T>
    static T* NewFresh(size_t n)
    {
        T* p = new (std::nothrow) T[n];
        AdviseHugePages(p, n * sizeof(T));
        return p;
    }
    // v.reserve(n), where new storage is offered for huge pages before anything is written to
    // it: for vectors of many MB that are filled or resized right after.
    template <class T>
    static void ReserveFresh(std::vector<T>& v, size_t n)
    {
        if (n <= v.capacity()) return;
        v.reserve(n);
        AdviseHugePages(v.data() + v.size(), (v.capacity() - v.size()) * sizeof(T));
    }
};
