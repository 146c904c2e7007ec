// Byte-order reversal for big-endian files (DF3 volumes). The group swaps are defined here so
// that loops over whole arrays inline and vectorise them.
#pragma once
#include <cstdint>
#include <cstring>

class MyEndian {
public:
    // Reverses the order of the first n bytes in place.
    void SwapByte(void* p, unsigned int n);
    // Swaps the bytes of each of eight 16-bit values (16 bytes).
    void SwapByte2x8(void* p)
    {
        uint16_t v[8];
        std::memcpy(v, p, sizeof v);
        for (uint16_t& x : v) x = __builtin_bswap16(x);
        std::memcpy(p, v, sizeof v);
    }
    // Reverses the bytes of each of eight 32-bit values (32 bytes).
    void SwapByte4x8(void* p)
    {
        uint32_t v[8];
        std::memcpy(v, p, sizeof v);
        for (uint32_t& x : v) x = __builtin_bswap32(x);
        std::memcpy(p, v, sizeof v);
    }
};
