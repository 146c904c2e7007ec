#include "CORE/clsHalton.h"

namespace {
// Radical inverse of i: its digits in the base mirrored behind the point, in single precision.
float RadicalInverse(int i, int base)
{
    float sum = 0.0f;
    float factor = 1.0f / (float)base;
    while (i > 0) {
        sum += (float)(i % base) * factor;
        i /= base;
        factor /= (float)base;
    }
    return sum;
}
}  // namespace

Halton_cls::Halton_cls()
{
    int n = 0;
    for (int i = 1; n < 256; i++) {
        float x = RadicalInverse(i, 7), y = RadicalInverse(i, 3), z = RadicalInverse(i, 5);
        mfX[n] = x;
        mfY[n] = y;
        mfZ[n] = z;
        if (x * x + y * y + z * z <= 1.0f) n++;  // keep only points inside the unit ball
    }
}
