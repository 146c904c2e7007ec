#include "SIMDATA/READTHREAD/clsParticleTextScan.h"

#include <climits>
#include <string>

#include "CORE/clsNumberText.h"

namespace {

// Powers of ten that a double holds exactly.
const double GPow10[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool IsScanDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double ParticleTextScan_cls::ParseDoubleSlow(const char* p, const char* end)
{
    // strtod on a zero-terminated copy of the word; no number contains a blank, so the word
    // is all the conversion could read.
    const char* q = p;
    while (q < end && !IsSpace(*q) && *q != 0) q++;
    char small[96];
    size_t len = (size_t)(q - p);
    if (len < sizeof(small)) {
        std::memcpy(small, p, len);
        small[len] = 0;
        return NumberText_cls::ToDouble(small);
    }
    std::string word(p, len);
    return NumberText_cls::ToDouble(word.c_str());
}

double ParticleTextScan_cls::ParseDouble(const char* p, const char* end)
{
    while (p < end && IsSpace(*p)) p++;
    if (p >= end) return 0.0;
    const char* start = p;
    bool neg = false;
    if (*p == '+' || *p == '-') {
        neg = *p == '-';
        p++;
    }
    if (p >= end) return 0.0;
    // Words strtod reads in other ways (infinities, NaN, hexadecimal) go to strtod itself.
    char c = *p;
    if (c == 'i' || c == 'I' || c == 'n' || c == 'N') return ParseDoubleSlow(start, end);
    if (c == '0' && p + 1 < end && (p[1] == 'x' || p[1] == 'X')) return ParseDoubleSlow(start, end);

    // Decimal: up to 19 significant digits exactly in a 64-bit integer and a decimal
    // exponent; when both fit a double exactly, one multiplication or division gives the
    // correctly rounded result, as strtod does. Anything else goes to strtod.
    uint64_t m = 0;
    int digits = 0;
    int exp10 = 0;
    bool any = false;
    bool lost = false;
    while (p < end && *p == '0') {
        any = true;
        p++;
    }
    while (p < end && IsScanDigit(*p)) {
        any = true;
        if (digits < 19) {
            m = m * 10 + (uint64_t)(*p - '0');
            digits++;
        } else {
            exp10++;
            if (*p != '0') lost = true;
        }
        p++;
    }
    if (p < end && *p == '.') {
        p++;
        while (p < end && IsScanDigit(*p)) {
            any = true;
            if (m == 0 && *p == '0') {
                exp10--;
            } else if (digits < 19) {
                m = m * 10 + (uint64_t)(*p - '0');
                digits++;
                exp10--;
            } else if (*p != '0') {
                lost = true;
            }
            p++;
        }
    }
    if (!any) return 0.0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        bool eneg = false;
        if (q < end && (*q == '+' || *q == '-')) {
            eneg = *q == '-';
            q++;
        }
        if (q < end && IsScanDigit(*q)) {
            int e = 0;
            while (q < end && IsScanDigit(*q)) {
                if (e < 100000) e = e * 10 + (*q - '0');
                q++;
            }
            exp10 += eneg ? -e : e;
        }
    }
    if (m == 0) return neg ? -0.0 : 0.0;
    if (!lost && m <= (1ULL << 53) && exp10 >= -22 && exp10 <= 22) {
        double r = (double)m;
        r = exp10 >= 0 ? r * GPow10[exp10] : r / GPow10[-exp10];
        return neg ? -r : r;
    }
    return ParseDoubleSlow(start, end);
}

long long ParticleTextScan_cls::ParseLong(const char* p, const char* end)
{
    while (p < end && IsSpace(*p)) p++;
    bool neg = false;
    if (p < end && (*p == '+' || *p == '-')) {
        neg = *p == '-';
        p++;
    }
    // Accumulated as a negative number so that LLONG_MIN needs no special case.
    long long v = 0;
    bool over = false;
    while (p < end && IsScanDigit(*p)) {
        int d = *p - '0';
        if (!over) {
            if (v < (LLONG_MIN + d) / 10) over = true;
            else v = v * 10 - d;
        }
        p++;
    }
    if (over) return neg ? LLONG_MIN : LLONG_MAX;
    if (neg) return v;
    return v == LLONG_MIN ? LLONG_MAX : -v;
}
