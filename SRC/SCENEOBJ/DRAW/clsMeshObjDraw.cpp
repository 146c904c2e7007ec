#include "SCENEOBJ/DRAW/clsMeshObjDraw.h"

#include <GL/gl.h>

#include <vector>

#include "CORE/clsClassProvider.h"
#include "GLSL/clsShaderCtrl.h"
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
#include "SCENEOBJ/clsWavefrontMaterial.h"

namespace {
// What the last mesh of the run left set.
struct MeshRun {
    bool mbOpen = false;
    bool mbProgramKept = false;  // its object program is still current
    ObjectShaderKey_cls mCShader;
    bool mbProductsKept = false;  // that program may have mCMaterial's products written in
    bool mbMaterialKnown = false;  // the front material holds mCMaterial
    GLMaterialValues_cls mCMaterial;
    bool mbBlankBound = false;  // the white texture is bound on unit 0
    bool mbCullKept = false;     // back faces are culled and stay so for the next mesh
};
MeshRun gRun;
}  // namespace

bool MeshObjDraw_cls::msbRunKeepsState = true;

void MeshObjDraw_cls::BeginRun()
{
    BreakRun();
    gRun.mbOpen = msbRunKeepsState;
}

void MeshObjDraw_cls::BreakRun()
{
    MeshBase2Draw_cls::ReleaseKeptVertexArray();
    if (gRun.mbProgramKept && gRun.mCShader.mShaderType != 0)
        if (ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl()) shaders->EndShader();
    gRun.mbProgramKept = false;
    gRun.mbMaterialKnown = false;
    gRun.mbBlankBound = false;
    // What follows the run finds culling off, as after a mesh drawn alone.
    if (gRun.mbCullKept) glDisable(GL_CULL_FACE);
    gRun.mbCullKept = false;
}

void MeshObjDraw_cls::EndRun()
{
    BreakRun();
    gRun.mbOpen = false;
}

Material_cls* MeshObjDraw_cls::GetPCDrawMaterial(MeshObj_cls& mesh)
{
    // Made once: every mesh asks for its material every frame.
    static const wxString accepted("Primitive_cls::MeshObj_cls::HeightField_cls::Isosurface_cls");
    return mesh.mpCMaterial->GetPCLinked(accepted);
}

void MeshObjDraw_cls::CheckVBO(MeshObj_cls& mesh)
{
    if (mesh.mStrVBOPath.length() == mesh.mStrLoadedPath.length() && mesh.mStrVBOPath == mesh.mStrLoadedPath)
        return;
    // Copies of one file draw from one upload.
    MeshBase2Draw_cls::Of(mesh.mCMesh).SetVBO(true, true);
    mesh.mStrVBOPath = mesh.mStrLoadedPath;
}

void MeshObjDraw_cls::GLDraw(MeshObj_cls& mesh, int lightNumber, int sampleIndex, int compositePass, int selection,
                             bool knownOpaque, Material_cls* knownMaterial)
{
    if (mesh.mCPath.mstrBody == L"None") return;  // read in place: asked of every mesh every frame
    mesh.CheckLoad();
    CheckVBO(mesh);
    if (mesh.mCMesh.GetNumVertex() == 0) return;
    glEnable(GL_DEPTH_TEST);
    // Links are followed by name: the scene that found the mesh opaque has followed them.
    Material_cls* material = knownMaterial ? knownMaterial : GetPCDrawMaterial(mesh);
    const bool wireframe = material->mCWireframe.GetBodyBOOL();
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    // Only a plain surface keeps the run's state; anything else starts from nothing kept.
    const bool inRun = gRun.mbOpen && selection == 0 && !wireframe && material->mCShaderType.GetBodyINT() != 6 &&
                       !(volumes && volumes->mSVState == 1);
    if (!inRun) BreakRun();
    if (!wireframe && volumes && volumes->mSVState == 1) {
        if (!volumes->IsSkip(material->GetAlpha(), sampleIndex, &mesh, 0)) GLDrawSV(mesh);
        return;
    }
    MeshBase2Draw_cls& store = MeshBase2Draw_cls::Of(mesh.mCMesh);
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    if (!(inRun && gRun.mbBlankBound))
        if (TextureProvider_cls* textures = ClassProvider_cls::GetPCTextureProvider()) textures->BindBlankTexture(true, 0);
    gRun.mbBlankBound = inRun;
    const bool textured = HasTexture(mesh);
    // Blending an opaque fragment only copies it: leave the read of the buffer out.
    if ((knownOpaque || IsOpaque(mesh, *material, textured)) && selection == 0 && !wireframe)
        glDisable(GL_BLEND);
    else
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
        } else if (inRun) {
            const ObjectShaderKey_cls key = MaterialDraw_cls::GetShaderKey(*material, lightNumber, sampleIndex, textured);
            // A mesh found opaque for this frame was found so with its alpha at exactly 1.
            static const float opaqueAlpha = 1.0f;
            const GLMaterialValues_cls values =
                MaterialDraw_cls::GetGLMaterialValues(*material, knownOpaque ? &opaqueAlpha : nullptr);
            // The file's own colours are set during the draw; otherwise the material stays as set
            // here, and a program with its products written in serves only that material.
            const bool fileColours = mesh.mCUseMaterial.GetBodyBOOL();
            const bool sameMaterial = gRun.mbMaterialKnown && gRun.mCMaterial == values;
            const bool kept = gRun.mbProgramKept && gRun.mCShader == key && gRun.mbProductsKept == !fileColours &&
                              (fileColours || sameMaterial);
            if (!kept) BreakRun();
            if (!(gRun.mbMaterialKnown && gRun.mCMaterial == values)) MaterialDraw_cls::SetGLMaterial(values);
            if (!kept) {
                MaterialDraw_cls::BeginShader(*material, lightNumber, sampleIndex, textured, !fileColours);
                gRun.mCShader = key;
                gRun.mbProgramKept = true;
                gRun.mbProductsKept = !fileColours;
            }
            // Switching culling on and off around every mesh would make the renderer check its
            // state again before each draw.
            const bool cull = material->mCCullBack.GetBodyBOOL();
            if (cull && !gRun.mbCullKept)
                MaterialDraw_cls::SetCulling(*material);
            else if (!cull && gRun.mbCullKept)
                glDisable(GL_CULL_FACE);
            gRun.mbCullKept = cull;
            // The material's alpha and shininess as just read for the front material.
            store.GLDraw(!mesh.mCMesh.mVUV.empty(), fileColours, values.mAmbient[3], values.mShininess, false,
                         &gRun.mbBlankBound, true);
            // The file's own colours are set on both faces over the material.
            gRun.mbMaterialKnown = !fileColours;
            gRun.mCMaterial = values;
        } else {
            MaterialDraw_cls::BeginShader(*material, lightNumber, sampleIndex, textured);
            MaterialDraw_cls::SetGLMaterialSetting(*material);
            const float alpha = material->GetAlpha(), shininess = material->GetShininess();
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
    if (!gRun.mbCullKept) glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

bool MeshObjDraw_cls::HasTexture(MeshObj_cls& mesh)
{
    const WavefrontMaterialCtrl_cls& library = mesh.mCMesh.mCWavefrontMaterial;
    if (!library.mstrOverwriteTexPath.empty()) return true;
    // Either path set is the texture (GetStrTexDiffuse, without copying it).
    for (const WavefrontMaterialItem_cls& item : library.mVMaterial)
        if (!item.mstrOverwriteTexPath.empty() || !item.mstrTexPath.empty()) return true;
    return false;
}

bool MeshObjDraw_cls::IsOpaque(MeshObj_cls& mesh, Material_cls& material, bool textured)
{
    // The Phong programs give the material's ambient alpha, times the texture's when textured.
    if (textured || material.DoesUseTexture() || material.mCShaderType.GetBodyINT() != 2 ||
        material.mCShaderDissolve.GetBodyINT() != 0)
        return false;
    if (material.mbPremultipliedBlend || material.mCAdditive.GetBodyBOOL()) return false;
    const float alpha = material.GetAlpha();
    if (alpha != 1.0f) return false;  // above 1 the blend would not copy either
    if (!mesh.mCUseMaterial.GetBodyBOOL()) return true;
    for (const WavefrontMaterialItem_cls& item : mesh.mCMesh.mCWavefrontMaterial.mVMaterial)
        if (item.mfAmbient[3] * alpha != 1.0f) return false;
    return true;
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
