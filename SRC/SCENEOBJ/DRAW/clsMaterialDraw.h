// The GL side of the surface material: its colours as the front-face GL material at the
// current time, back-face culling, and the object and line programs of its shader type.
#pragma once

class Material_cls;

class MaterialDraw_cls {
public:
    // Ambient (with the material's alpha), diffuse, specular and shininess; culls back faces
    // when "CullBack=" is on.
    static void SetGLMaterialSetting(Material_cls& material);
    static void SetCulling(Material_cls& material);
    // Begins the object program of "ShaderType=" (none for classic, custom and cross section).
    static void BeginShader(Material_cls& material, int lightNumber, int ensembleIndex, bool forceTexture);
    static void EndShader(Material_cls& material);
    static void BeginLineShader(Material_cls& material, int ensembleIndex);
    static void EndLineShader(Material_cls& material);
};
