/*
 * Converts buffers between 32-bit floats and 16-bit halves word by word. The exponent is rebiased
 * by 112, and the 13 low mantissa bits are rounded away or filled with zeros. Both directions
 * share one copying loop.
 */
#include "CORE/clsHalfFloat.h"

#include <cstdint>
#include <cstring>

namespace {
uint16_t SingleToHalf(uint32_t f)
{
    uint32_t sign = (f >> 16) & 0x8000u;
    uint32_t E = (f >> 23) & 0xFFu;
    uint32_t F = f & 0x7FFFFFu;
    if ((f & 0x7FFFFFFFu) == 0) return (uint16_t)(f >> 16);
    if (E == 0) return (uint16_t)sign;  // single subnormals are far below the half range
    if (E == 255) return (uint16_t)(F != 0 ? 0xFE00u : (sign | 0x7C00u));
    // Rebias from 127 to 15; for 1.0f, E = 127 gives e = 15 and the half 0x3C00.
    int e = (int)E - 112;
    if (e > 30) return (uint16_t)(sign | 0x7C00u);
    if (e >= 1) {
        // Rounds half away from zero; a carry may run into the exponent, up to infinity.
        uint32_t h = sign | ((uint32_t)e << 10) | (F >> 13);
        return (uint16_t)(h + ((f >> 12) & 1u));
    }
    // Too small for a normal half, the value becomes a subnormal whose count is m >> (14 - e),
    // with the implicit bit restored in m.
    uint32_t m = F | 0x800000u;
    int k = 14 - e;
    // Beyond 24 even the rounding bit is gone; at k = 24, a value from 2^-25 upwards still rounds
    // up to the smallest subnormal.
    if (k > 24) return (uint16_t)sign;
    return (uint16_t)(sign | ((m >> k) + ((m >> (k - 1)) & 1u)));
}

uint32_t HalfToSingle(uint16_t h)
{
    uint32_t sign = (uint32_t)(h & 0x8000u) << 16;
    uint32_t exp = (h >> 10) & 0x1Fu;
    uint32_t frac = h & 0x3FFu;
    if ((h & 0x7FFFu) == 0) return (uint32_t)h << 16;
    if (exp == 0) {
        int k = 0;
        // Shifts a subnormal until its leading bit reaches the implicit place; each shift lowers
        // the single exponent by one, so frac = 1 gives 113 - 10.
        while ((frac & 0x400u) == 0) {
            frac <<= 1;
            k++;
        }
        return sign | ((uint32_t)(113 - k) << 23) | ((frac & 0x3FFu) << 13);
    }
    if (exp == 31) return frac != 0 ? 0xFFC00000u : (sign | 0x7F800000u);
    return sign | ((exp + 112) << 23) | (frac << 13);
}
}  // namespace

namespace {
// Converts n words of type In to type Out; memcpy keeps unaligned buffers safe.
template <typename Out, typename In, typename Fn>
void ConvertEach(void* dst, void* src, int n, Fn convert)
{
    unsigned char* d = static_cast<unsigned char*>(dst);
    const unsigned char* s = static_cast<const unsigned char*>(src);
    for (int i = 0; i < n; i++) {
        In in;
        memcpy(&in, s + sizeof(In) * (size_t)i, sizeof(In));
        Out out = convert(in);
        memcpy(d + sizeof(Out) * (size_t)i, &out, sizeof(Out));
    }
}
}  // namespace

void HalfFloat_cls::Singles2Half(void* halves, void* singles, int n)
{
    ConvertEach<uint16_t, uint32_t>(halves, singles, n, SingleToHalf);
}

void HalfFloat_cls::Half2Singles(void* singles, void* halves, int n)
{
    ConvertEach<uint32_t, uint16_t>(singles, halves, n, HalfToSingle);
}
