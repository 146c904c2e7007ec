// Binds a material's texture for one frame: the frame's file through the texture cache with
// the material's filter and wrap, or the white blank texture when the texture is off.
#pragma once

class MaterialTexture_cls;

class MaterialTextureDraw_cls {
public:
    // Enables 2-D texturing either way; returns whether the material's texture is enabled.
    static bool BindTexture(MaterialTexture_cls& texture, int frame);
};
