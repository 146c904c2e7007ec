#include "CORE/clsMyEndian.h"

#include <algorithm>

void MyEndian::SwapByte(void* p, unsigned int n)
{
    unsigned char* b = static_cast<unsigned char*>(p);
    std::reverse(b, b + n);
}

void MyEndian::SwapByte2x8(void* p)
{
    unsigned char* b = static_cast<unsigned char*>(p);
    for (int i = 0; i < 8; i++) std::swap(b[2 * i], b[2 * i + 1]);
}

void MyEndian::SwapByte4x8(void* p)
{
    unsigned char* b = static_cast<unsigned char*>(p);
    for (int i = 0; i < 8; i++) std::reverse(b + 4 * i, b + 4 * i + 4);
}
