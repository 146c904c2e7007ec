// The colours of one GL light from a light material at the current time.
#pragma once

class MaterialLight_cls;

class MaterialLightDraw_cls {
public:
    // Ambient, diffuse and specular times "Strength", alpha 1; inside a shadow-volume pass
    // only the ambient colour lights.
    static void SetGLLightSetting(MaterialLight_cls& material, int light);
};
