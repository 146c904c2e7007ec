// The GL colour of a custom grid from its material's groups.
#pragma once

class MaterialCustomGrid_cls;

class MaterialCustomGridDraw_cls {
public:
    // "Emission" at t with "AlphaFactor" as alpha when asked, else alpha 1.
    static void SetGLColor(MaterialCustomGrid_cls& material, double t, bool useAlpha);
};
