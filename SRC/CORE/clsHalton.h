// A fixed table of 256 three-dimensional Halton points (bases 7, 3, 5) inside the unit ball,
// for soft shadows, stochastic shadows and focal-blur samples. A registry service.
#pragma once

class Halton_cls {
public:
    Halton_cls();
    // The coordinate of point i modulo 256.
    float GetX(int i) const { return mfX[i & 255]; }
    float GetY(int i) const { return mfY[i & 255]; }
    float GetZ(int i) const { return mfZ[i & 255]; }

private:
    float mfX[256];
    float mfY[256];
    float mfZ[256];
};
