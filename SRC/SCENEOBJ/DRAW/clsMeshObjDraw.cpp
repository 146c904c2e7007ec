#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"

#include <GL/gl.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsTextureProvider.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"
#include "SCENEOBJ/DRAW/clsMeshBase2Draw.h"
#include "SCENEOBJ/DRAW/clsOutlineDraw.h"
#include "SCENEOBJ/clsCrossSection.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsMeshObj.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"

Material_cls* MeshObjDraw_cls::GetPCDrawMaterial(MeshObj_cls& mesh)
{
    return mesh.mpCMaterial->GetPCLinked("Primitive_cls::MeshObj_cls::HeightField_cls::Isosurface_cls");
}

void MeshObjDraw_cls::CheckVBO(MeshObj_cls& mesh)
{
    if (mesh.mStrVBOPath.length() == mesh.mStrLoadedPath.length() && mesh.mStrVBOPath == mesh.mStrLoadedPath)
        return;
    MeshBase2Draw_cls::Of(mesh.mCMesh).SetVBO(true);
    mesh.mStrVBOPath = mesh.mStrLoadedPath;
}

void MeshObjDraw_cls::GLDraw(MeshObj_cls& mesh, int lightNumber, int sampleIndex, int compositePass, int selection)
{
    if (mesh.mCPath.GetBodySTR() == "None") return;
    mesh.CheckLoad();
    CheckVBO(mesh);
    if (mesh.mCMesh.GetNumVertex() == 0) return;
    glEnable(GL_DEPTH_TEST);
    Material_cls* material = GetPCDrawMaterial(mesh);
    const bool wireframe = material->mCWireframe.GetBodyBOOL();
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    if (!wireframe && volumes && volumes->mSVState == 1) {
        if (!volumes->IsSkip(material->GetAlpha(), sampleIndex, &mesh, 0)) GLDrawSV(mesh);
        return;
    }
    MeshBase2Draw_cls& store = MeshBase2Draw_cls::Of(mesh.mCMesh);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    if (TextureProvider_cls* textures = ClassProvider_cls::GetPCTextureProvider()) textures->BindBlankTexture(true, 0);
    glEnable(GL_BLEND);
    MaterialOptionDraw_cls::SetBlendFunc(*material);
    MaterialOptionDraw_cls::SetDepthMask(*material);

    std::vector<float> outline;
    if (wireframe && selection != 0) {
        outline = OutlineDraw_cls::GetSelectionColor(selection);
    } else {
        if (wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        if (material->mCShaderType.GetBodyINT() == 6) {
            GLDrawCrossSection(mesh, material, lightNumber, sampleIndex, compositePass, selection);
        } else {
            MaterialDraw_cls::BeginShader(*material, lightNumber, sampleIndex, true);
            MaterialDraw_cls::SetGLMaterialSetting(*material);
            const float alpha = material->GetAlpha(), shininess = material->GetShininess();
            glDisable(GL_CULL_FACE);
            store.GLDraw(!mesh.mCMesh.mVUV.empty(), mesh.mCUseMaterial.GetBodyBOOL(), alpha, shininess, false);
            MaterialDraw_cls::EndShader(*material);
        }
        if (wireframe) {
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            outline = material->GetVColor("Diffuse");
        } else if (selection != 0) {
            outline = OutlineDraw_cls::GetSelectionColor(selection);
        }
    }
    if (!outline.empty()) {
        OutlineDraw_cls::Draw(*material, outline, sampleIndex, true, [&store]() {
            store.Draw(0, 1, true);
            VBOBaseObject_cls::FinishClientState();
        });
    }
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void MeshObjDraw_cls::GLDrawSV(MeshObj_cls& mesh)
{
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    if (!mesh.mCCastShadow.GetBodyBOOL() || !volumes) return;
    MeshBase2Draw_cls& store = MeshBase2Draw_cls::Of(mesh.mCMesh);
    volumes->DrawVolumeSides([&store]() { store.Draw(1, 1, true); });
    VBOBaseObject_cls::FinishClientState();
}

void MeshObjDraw_cls::GLDrawCrossSection(MeshObj_cls& mesh, Material_cls* material, int, int sampleIndex,
                                         int compositePass, int)
{
    VolumeBox_cls* volume = VolumeBoxDraw_cls::BeginCrossSection(mesh, 1, material, sampleIndex, compositePass);
    if (!volume) return;
    // The vertex positions serve as texture coordinates.
    MeshBase2Draw_cls::Of(mesh.mCMesh).GLDraw(true, false, material->GetAlpha(), material->GetShininess(), true);
    VolumeBoxDraw_cls::EndCrossSection(*volume);
}
