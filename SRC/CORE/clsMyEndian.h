// Byte-order reversal for big-endian files (DF3 volumes).
#pragma once

class MyEndian {
public:
    // Reverses the order of the first n bytes in place.
    void SwapByte(void* p, unsigned int n);
    // Swaps the bytes of each of eight 16-bit values (16 bytes).
    void SwapByte2x8(void* p);
    // Reverses the bytes of each of eight 32-bit values (32 bytes).
    void SwapByte4x8(void* p);
};
