// The GL side of the material options: blend function and depth mask. Neither enables
// blending; the drawer does.
#pragma once

class MaterialOption_cls;

class MaterialOptionDraw_cls {
public:
    // Premultiplied blending first, then additive, else alpha blending.
    static void SetBlendFunc(MaterialOption_cls& option);
    // Alpha blending whatever the switches say (cross sections).
    static void SetAlphaBlendFunc(MaterialOption_cls& option);
    static void SetDepthMask(MaterialOption_cls& option);
};
