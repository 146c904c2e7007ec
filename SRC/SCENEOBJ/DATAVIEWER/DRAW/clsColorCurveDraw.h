// The GL part of a colour curve: its 1-D texture of 1025 texels (four 16-bit channels), built
// when the curve's signature changed or no texture exists, and bound for drawing. GUI thread,
// with a GL context current.
#pragma once

class ColorCurve_cls;

class ColorCurveDraw_cls {
public:
    // Makes sure the texture exists for these arguments; a new texture is left bound on the
    // active unit with GL_TEXTURE_1D enabled.
    static void PrepareTexture(ColorCurve_cls& curve, bool repeat, float alphaFactor, bool remap);
    // Binds the texture on unit 0..4 (others: the active unit), nearest filtering, repeat or
    // clamp; leaves unit 0 active.
    static void BindTexture(ColorCurve_cls& curve, int unit, bool repeat);
    static void ClearTexture(ColorCurve_cls& curve);
};
