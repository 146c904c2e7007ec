/*
 * Draws an isosurface for one scene pass: an optional outline box, then the linked volume box
 * prepared for the pass's sample and composite, and then one of three outcomes. While an export
 * runs, the frame is exported. In shadow-volume state 1 a non-wireframe surface draws only its
 * shadow volume. Otherwise the surface is drawn with its material. The marching-cube extraction
 * reruns on every draw that gets past the export, and MarchingCubeDraw_cls::SetVBO decides whether
 * the block stores need uploading again. GLDrawSV and the lit path both map the extractor's [0, 1]
 * coordinates into the object's [-1, 1] cube.
 */
#include "SCENEOBJ/DATAVIEWER/DRAW/clsIsosurfaceDraw.h"

#include <GL/gl.h>

#include "CORE/clsClassProvider.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsVBOBaseObject.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsMarchingCubeDraw.h"
#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/DATAVIEWER/clsMarchingCube.h"
#include "SCENEOBJ/DATAVIEWER/clsVolumeBox.h"
#include "SCENEOBJ/DRAW/clsBoxDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsMaterial.h"

void IsosurfaceDraw_cls::GLDraw(Isosurface_cls& iso, const SceneDrawPass_cls& pass, int status, int lights)
{
    // The pass's data and guide flags choose surface and box, and its ensemble index becomes the
    // sample.
    GLDraw(iso, pass.mbData, pass.mbGuide, lights, pass.mEnsemble, pass.mComposite, status);
}

void IsosurfaceDraw_cls::GLDraw(Isosurface_cls& iso, bool drawSurface, bool drawBox, int lights, int sample,
                                int composite, int status)
{
    if (drawBox) BoxDraw_cls::GLDrawBox(status);
    if (!drawSurface) return;
    VolumeBox_cls* box = iso.GetPCLinkedVolume();
    if (box) box->PrepareDraw(sample, composite, true);
    if (iso.IsExportRunning()) {
        // Written once a step, however often it is drawn, from the voxels just prepared for
        // it; marked done for playback only when written. Without a box or its data the run
        // stops: waiting would wait for ever.
        iso.ExportSnap();
        return;
    }
    // Past the export, a volume is required, because extraction reads its current voxel data.
    if (!box) return;
    Material_cls* material =
        iso.mpCMaterial->GetPCLinked("Primitive_cls::MeshObj_cls::HeightField_cls::Isosurface_cls");
    const bool wireframe = material->mCWireframe.GetBodyBOOL();
    const bool useVBO = iso.mCUseVBO.GetBodyBOOL();
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    // Adjacency is built into the stores only while shadow volumes are on, since the shadow
    // program draws triangles with adjacency.
    const bool adjacency = volumes && volumes->mCUseShadowVolume.GetBodyBOOL();
    MarchingCube_cls& mc = *iso.mpCMarchingCube;
    // Only an "Optimize" value of exactly 1 turns the flag on; 0, 2 or any other value leaves it
    // off.
    mc.ConstructVertices(box->mpCCurrent, iso.GetLevel(), iso.mCOptimize.GetBodyINT() == 1);

    if (useVBO) {
        MarchingCubeDraw_cls::SetVBO(mc, adjacency);
        // In this state a non-wireframe surface casts its volume, unless IsSkip rules it out for
        // its alpha and sample. It never draws its lit surface here.
        if (volumes && volumes->mSVState == 1 && !wireframe) {
            if (!volumes->IsSkip(material->GetAlpha(), sample, &iso, 0)) GLDrawSV(iso);
            return;
        }
    } else if (volumes && volumes->mSVState == 1 && !wireframe) {
        // Shadow volumes need the blocks' buffers: immediate drawing casts none.
        return;
    }
    if (wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glEnable(GL_BLEND);
    MaterialOptionDraw_cls::SetBlendFunc(*material);
    MaterialOptionDraw_cls::SetDepthMask(*material);
    MaterialDraw_cls::BeginShader(*material, lights, sample, false);
    MaterialDraw_cls::SetGLMaterialSetting(*material);
    glEnable(GL_LIGHTING);
    glPushMatrix();
    // The translation is applied after the scale, so x maps to 2x - 1: extractor 0 becomes -1 and
    // 1 becomes 1.
    glTranslatef(-1.0f, -1.0f, -1.0f);
    glScalef(2.0f, 2.0f, 2.0f);
    MarchingCubeDraw_cls::GLDraw(mc, useVBO);
    glPopMatrix();
    glDisable(GL_TEXTURE_2D);
    MaterialDraw_cls::EndShader(*material);
    if (wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Culling and blending are left off and depth writes on for whatever draws next, whatever the
    // material set.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void IsosurfaceDraw_cls::GLDrawSV(Isosurface_cls& iso)
{
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    // An object that casts no shadow, or a scene without a shadow controller, draws nothing here.
    if (!iso.mCCastShadow.GetBodyBOOL() || !volumes) return;
    MarchingCube_cls& mc = *iso.mpCMarchingCube;
    glPushMatrix();
    glTranslatef(-1.0f, -1.0f, -1.0f);
    glScalef(2.0f, 2.0f, 2.0f);
    volumes->DrawVolumeSides([&mc]() {
        for (int b = 0; b < MarchingCube_cls::msNumBlock; b++) MarchingCubeDraw_cls::GLDrawSV(mc, b);
    });
    // The client state is finished once, after every block has been drawn.
    VBOBaseObject_cls::FinishClientState();
    glPopMatrix();
}
