// A view window onto a value range: the part of the range, given as fractions, that a drawing
// area shows. Rulers and curve editors map through it, all in single precision.
#pragma once

class ParamDrawBase_cls {
public:
    ParamDrawBase_cls() = default;

    void SetXViewRange(float min, float max)
    {
        mfXViewMin = min;
        mfXViewMax = max;
    }
    void SetYViewRange(float min, float max)
    {
        mfYViewMin = min;
        mfYViewMax = max;
    }
    float GetMappedX(float u) const { return (u - mfXViewMin) / (mfXViewMax - mfXViewMin); }
    float GetMappedXInv(float v) const { return (mfXViewMax - mfXViewMin) * v + mfXViewMin; }
    float GetMappedY(float u) const { return (u - mfYViewMin) / (mfYViewMax - mfYViewMin); }

    float mfXViewMin = 0;
    float mfXViewMax = 1;
    // Set by owners that draw vertically, before their first draw.
    float mfYViewMin = 0;
    float mfYViewMax = 1;
};
