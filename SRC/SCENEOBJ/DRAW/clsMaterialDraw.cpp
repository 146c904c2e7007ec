#include "SCENEOBJ/DRAW/clsMaterialDraw.h"

#include <GL/gl.h>

#include "GLSL/clsShaderCtrl.h"
#include "SCENEOBJ/clsMaterial.h"

void MaterialDraw_cls::SetGLMaterialSetting(Material_cls& material)
{
    float ambient[4], diffuse[4], specular[4], shininess = 0.0f;
    material.GetColorInfo(ambient, diffuse, specular, shininess);
    // The material's alpha travels with the ambient colour.
    ambient[3] = material.GetAlpha();
    diffuse[3] = 1.0f;
    specular[3] = 1.0f;
    glMaterialfv(GL_FRONT, GL_AMBIENT, ambient);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, diffuse);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT, GL_SHININESS, &shininess);
    SetCulling(material);
}

void MaterialDraw_cls::SetCulling(Material_cls& material)
{
    if (!material.mCCullBack.GetBodyBOOL()) return;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
}

void MaterialDraw_cls::BeginShader(Material_cls& material, int lightNumber, int ensembleIndex, bool forceTexture)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!shaders) return;
    const int textureMode = (forceTexture || material.DoesUseTexture()) ? 1 : 0;
    const int dissolve = (int)material.mCShaderDissolve.GetBodyINT();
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
        p.mUseTexAlpha = 1;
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
    if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
}
