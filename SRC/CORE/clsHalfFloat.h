// Conversion between IEEE single precision and half precision (binary16) for half-float
// textures. Buffers are raw memory: n 32-bit floats on one side, n 16-bit words on the other.
#pragma once

class HalfFloat_cls {
public:
    void Singles2Half(void* halves, void* singles, int n);
    void Half2Singles(void* singles, void* halves, int n);
};
