// Number scanning for particle text files, on lines held in place in a larger buffer. The
// conversions give exactly what strtod (C locale), strtol and strtoll in base 10 give for the
// text of one line, but never look past the line's end: a line is the bytes [begin, end) with
// its newline and one trailing carriage return left out, and the scanners behave as if the
// line were followed by one space and a zero byte.
//
// Cursor scans follow the fixed rule of the text layout: convert the value at the cursor
// (leading blanks skipped), then move the cursor onto the next space (not moving when it
// already stands on one) and one step further. The cursor never passes end + 1.
#pragma once
#include <cstdint>
#include <cstring>

class ParticleTextScan_cls {
public:
    // strtod of the text from p, bounded by end, as the line would give it.
    static double ParseDouble(const char* p, const char* end);
    // strtol / strtoll (64-bit on this platform) in base 10, saturating like them.
    static long long ParseLong(const char* p, const char* end);

    static float ScanFloat(const char*& cur, const char* end)
    {
        double v = cur < end ? ParseDouble(cur, end) : 0.0;
        Step(cur, end);
        return (float)v;
    }
    static long long ScanLong(const char*& cur, const char* end)
    {
        long long v = cur < end ? ParseLong(cur, end) : 0;
        Step(cur, end);
        return v;
    }
    // The cursor movement of a scan without the conversion (dummy fields).
    static void Step(const char*& cur, const char* end)
    {
        while (cur < end && *cur != ' ') cur++;
        if (cur <= end) cur++;
    }

    // The line that starts at p: its end without newline and trailing carriage return, and
    // where the next line starts (limit when the line is the last one).
    static const char* LineEnd(const char* p, const char* limit, const char** next)
    {
        const char* nl = (const char*)std::memchr(p, '\n', (size_t)(limit - p));
        const char* e = nl ? nl : limit;
        *next = nl ? nl + 1 : limit;
        if (e > p && e[-1] == '\r') e--;
        return e;
    }

    static bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

private:
    static double ParseDoubleSlow(const char* p, const char* end);
};
