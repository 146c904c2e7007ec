/*
 * Reverses n bytes in place; n of 0 or 1 changes nothing.
 */
#include "CORE/clsMyEndian.h"

#include <algorithm>

void MyEndian::SwapByte(void* p, unsigned int n)
{
    unsigned char* b = static_cast<unsigned char*>(p);
    std::reverse(b, b + n);
}
