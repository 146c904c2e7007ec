// The GL side of the surface material: its colours as the front-face GL material at the
// current time, back-face culling, and the object and line programs of its shader type.
#pragma once

class Material_cls;

// The front-face GL material a surface material gives.
struct GLMaterialValues_cls {
    float mAmbient[4];
    float mDiffuse[4];
    float mSpecular[4];
    float mShininess;
    bool operator==(const GLMaterialValues_cls& o) const;
};

// What an object program is begun with: equal keys begin the same program with the same values.
struct ObjectShaderKey_cls {
    int mShaderType = 0;
    int mTextureMode = 0;
    int mDissolve = 0;
    int mLightNumber = 0;
    int mEnsembleIndex = 0;
    bool mbFlat = false;
    float mToonThreshold = 0.0f;
    float mToonBoldness = 0.0f;
    bool operator==(const ObjectShaderKey_cls& o) const;
};

class MaterialDraw_cls {
public:
    // Ambient (with the material's alpha), diffuse, specular and shininess; culls back faces
    // when "CullBack=" is on.
    static void SetGLMaterialSetting(Material_cls& material);
    // With `knownAlpha` the alpha already read this frame is taken instead of evaluated again.
    static GLMaterialValues_cls GetGLMaterialValues(Material_cls& material, const float* knownAlpha = nullptr);
    static void SetGLMaterial(const GLMaterialValues_cls& values);
    static ObjectShaderKey_cls GetShaderKey(Material_cls& material, int lightNumber, int ensembleIndex,
                                            bool forceTexture);
    static void SetCulling(Material_cls& material);
    // Begins the object program of "ShaderType=" (none for classic, custom and cross section).
    // productsKept: the light and front material are set already and stay so while the program
    // is current, so their products may be written into it.
    static void BeginShader(Material_cls& material, int lightNumber, int ensembleIndex, bool forceTexture,
                            bool productsKept = false);
    static void EndShader(Material_cls& material);
    static void BeginLineShader(Material_cls& material, int ensembleIndex);
    static void EndLineShader(Material_cls& material);
};
