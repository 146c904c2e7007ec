/*
 * Turns a surface material's settings into GL state. GetGLMaterialValues reads the colours and
 * SetGLMaterial writes them to the front face, and SetGLMaterialSetting does both and then
 * culling. GetShaderKey and BeginShader read the same fields to pick an object program and its
 * values from the shader type, and EndShader closes it. Both the values and the key have equality,
 * so two uses can be compared field by field.
 */
#include "SCENEOBJ/DRAW/clsMaterialDraw.h"

#include <GL/gl.h>

#include <algorithm>

#include "GLSL/clsShaderCtrl.h"
#include "SCENEOBJ/clsMaterial.h"

bool GLMaterialValues_cls::operator==(const GLMaterialValues_cls& o) const
{
    // Floats are compared exactly, all four channels of each colour.
    return std::equal(mAmbient, mAmbient + 4, o.mAmbient) && std::equal(mDiffuse, mDiffuse + 4, o.mDiffuse) &&
           std::equal(mSpecular, mSpecular + 4, o.mSpecular) && mShininess == o.mShininess;
}

bool ObjectShaderKey_cls::operator==(const ObjectShaderKey_cls& o) const
{
    // The toon fields stay 0 unless the shader type is 3, so they never split the keys of other
    // types.
    return mShaderType == o.mShaderType && mTextureMode == o.mTextureMode && mDissolve == o.mDissolve &&
           mLightNumber == o.mLightNumber && mEnsembleIndex == o.mEnsembleIndex && mbFlat == o.mbFlat &&
           mToonThreshold == o.mToonThreshold && mToonBoldness == o.mToonBoldness;
}

GLMaterialValues_cls MaterialDraw_cls::GetGLMaterialValues(Material_cls& material, const float* knownAlpha)
{
    GLMaterialValues_cls v;
    v.mShininess = 0.0f;
    // The material's alpha travels with the ambient colour.
    material.GetColorInfo(v.mAmbient, v.mDiffuse, v.mSpecular, v.mShininess, knownAlpha ? nullptr : &v.mAmbient[3]);
    // With a known alpha nothing is evaluated for it: the pointer is null and the given value is
    // written here.
    if (knownAlpha) v.mAmbient[3] = *knownAlpha;
    // Diffuse and specular alpha are forced to 1 whatever GetColorInfo wrote, so only the ambient
    // alpha carries transparency.
    v.mDiffuse[3] = 1.0f;
    v.mSpecular[3] = 1.0f;
    return v;
}

void MaterialDraw_cls::SetGLMaterial(const GLMaterialValues_cls& v)
{
    glMaterialfv(GL_FRONT, GL_AMBIENT, v.mAmbient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, v.mDiffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, v.mSpecular);
    glMaterialfv(GL_FRONT, GL_SHININESS, &v.mShininess);
}

void MaterialDraw_cls::SetGLMaterialSetting(Material_cls& material)
{
    SetGLMaterial(GetGLMaterialValues(material));
    SetCulling(material);
}

ObjectShaderKey_cls MaterialDraw_cls::GetShaderKey(Material_cls& material, int lightNumber, int ensembleIndex,
                                                   bool forceTexture)
{
    // What BeginShader reads.
    ObjectShaderKey_cls key;
    key.mShaderType = (int)material.mCShaderType.GetBodyINT();
    // This is the same texture rule as BeginShader's, so the key matches what begins.
    key.mTextureMode = (forceTexture || material.DoesUseTexture()) ? 1 : 0;
    key.mDissolve = (int)material.mCShaderDissolve.GetBodyINT();
    key.mLightNumber = lightNumber;
    key.mEnsembleIndex = ensembleIndex;
    key.mbFlat = material.mCShaderFlat.GetBodyBOOL();
    if (key.mShaderType == 3) {
        key.mToonThreshold = (float)material.mCToonThreshold.GetBodyDOUBLE();
        key.mToonBoldness = (float)material.mCToonBoldness.GetBodyDOUBLE();
    }
    return key;
}

void MaterialDraw_cls::SetCulling(Material_cls& material)
{
    // With "CullBack" off, the culling state is left as it was found. This method never disables
    // it.
    if (!material.mCCullBack.GetBodyBOOL()) return;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void MaterialDraw_cls::BeginShader(Material_cls& material, int lightNumber, int ensembleIndex, bool forceTexture,
                                   bool productsKept)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders) return;
    const int textureMode = (forceTexture || material.DoesUseTexture()) ? 1 : 0;
    const int dissolve = (int)material.mCShaderDissolve.GetBodyINT();
    // One ensemble feeds the Gouraud, Phong and Toon programs. The normal program (type 4) takes
    // only flatness.
    ShaderParamEnsemble_cls ensemble(ensembleIndex, dissolve, lightNumber, textureMode);
    switch (material.mCShaderType.GetBodyINT()) {
    case 1: {
        ObjectGouraudParam_cls p;
        p.CopyFrom(ensemble);
        shaders->BeginObjectGouraud(&p);
        break;
    }
    case 2: {
        ObjectPhongParam_cls p;
        p.CopyFrom(ensemble);
        p.mbFlat = material.mCShaderFlat.GetBodyBOOL();
        // The Phong program is always told to use the texture's alpha.
        p.mUseTexAlpha = 1;
        p.mbProductsKept = productsKept;
        shaders->BeginObjectPhong(&p);
        break;
    }
    case 3: {
        ObjectToonParam_cls p;
        p.CopyFrom(ensemble);
        p.mEdgeThreshold = (float)material.mCToonThreshold.GetBodyDOUBLE();
        p.mBoldness = (float)material.mCToonBoldness.GetBodyDOUBLE();
        p.mbFlat = material.mCShaderFlat.GetBodyBOOL();
        shaders->BeginObjectToon(&p);
        break;
    }
    case 4: {
        ObjectNormalParam_cls p;
        p.mbFlat = material.mCShaderFlat.GetBodyBOOL();
        shaders->BeginObjectProjectNormal(&p);
        break;
    }
    default: break;  // classic, custom and cross section draw without an object program
    }
}

void MaterialDraw_cls::EndShader(Material_cls& material)
{
    if (material.mCShaderType.GetBodyINT() == 0) return;
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}

void MaterialDraw_cls::BeginLineShader(Material_cls& material, int ensembleIndex)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders) return;
    LineBasicParam_cls p;
    p.mEnsembleIndex = ensembleIndex;
    p.mDissolveMode = (int)material.mCShaderDissolve.GetBodyINT();
    shaders->BeginLineBasic(&p);
}

void MaterialDraw_cls::EndLineShader(Material_cls& material)
{
    (void)material;
    // The material is not read; this ends whatever program is current.
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}
