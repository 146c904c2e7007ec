/*
 * Draws a primitive object by sending its type to one of the shared unit-shape buffers that
 * ClassProvider_cls hands out. GLDraw is the entry point. It may draw only the camera box, or feed
 * the stencil in the shadow-volume state, or draw the volume cross-section. Otherwise it sets the
 * material's program, blending, texture frame and texture-space matrix around GLDrawEachType, then
 * adds the selection outline. The texture frame comes from the time controller and may be changed
 * by a SequenceRemap modifier. Culling, blending, depth mask and the texture matrix are reset at
 * the end of the draw.
 */
#include "SCENEOBJ/DRAW/clsPrimitiveDraw.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "CORE/clsClassProvider.h"
#include "MODIFIER/clsSequenceRemap.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "MYGL/clsVBOCameraBox.h"
#include "MYGL/clsVBOCone.h"
#include "MYGL/clsVBOCube.h"
#include "MYGL/clsVBOCylinder.h"
#include "MYGL/clsVBOEmpty.h"
#include "MYGL/clsVBOPlane.h"
#include "MYGL/clsVBOSphere.h"
#include "SCENEOBJ/DATAVIEWER/DRAW/clsVolumeBoxDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialOptionDraw.h"
#include "SCENEOBJ/DRAW/clsMaterialTextureDraw.h"
#include "SCENEOBJ/DRAW/clsOutlineDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjDraw.h"
#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SIMDATA/clsImageSequence.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

Material_cls* PrimitiveDraw_cls::GetPCDrawMaterial(Primitive_cls& primitive)
{
    // Uses the same class list as MeshObjDraw_cls::GetPCDrawMaterial, so meshes and primitives
    // follow material links alike.
    return primitive.mpCMaterial->GetPCLinked("Primitive_cls::MeshObj_cls::HeightField_cls::Isosurface_cls");
}

void PrimitiveDraw_cls::GLDrawBox()
{
    if (VBOCameraBox_cls* box = ClassProvider_cls::GetPCVBOCameraBox()) box->Draw();
}

void PrimitiveDraw_cls::GLDrawEachType(Primitive_cls& primitive, bool showGuides, int uvSet, int mode)
{
    // Type 0 draws only as a guide, with lighting off, and types 1 to 5 each draw their shared
    // shape. Any other type draws nothing.
    switch (primitive.mCType.GetBodyINT()) {
    case 0:
        if (!showGuides) break;
        glDisable(GL_LIGHTING);
        if (VBOEmpty_cls* empty = ClassProvider_cls::GetPCVBOEmpty()) empty->Draw();
        break;
    case 1:
        if (VBOCube_cls* cube = ClassProvider_cls::GetPCVBOCube()) cube->Draw(mode, uvSet);
        break;
    case 2:
        if (VBOSphere_cls* sphere = ClassProvider_cls::GetPCVBOSphere()) sphere->Draw(mode, uvSet, primitive.GetSphereDepth());
        break;
    case 3:
        if (VBOPlane_cls* plane = ClassProvider_cls::GetPCVBOPlane()) plane->Draw(mode, uvSet);
        break;
    case 4:
        if (VBOCone_cls* cone = ClassProvider_cls::GetPCVBOCone()) cone->Draw(mode, uvSet);
        break;
    case 5:
        if (VBOCylinder_cls* cylinder = ClassProvider_cls::GetPCVBOCylinder()) cylinder->Draw(mode, uvSet);
        break;
    default:
        break;
    }
    // Called for every type, even when nothing was drawn, so the client state is finished the same
    // way each time.
    VBOBaseObject_cls::FinishClientState();
}

void PrimitiveDraw_cls::GLDrawSV(Primitive_cls& primitive)
{
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    if (!primitive.mCCastShadow.GetBodyBOOL() || !volumes) return;
    // Mode 1 gives the adjacency triangles the volume sides need. Guides are off here, so a type 0
    // primitive casts no volume.
    volumes->DrawVolumeSides([&primitive]() { GLDrawEachType(primitive, false, 0, 1); });
}

void PrimitiveDraw_cls::GLDraw(Primitive_cls& primitive, bool showGuides, int lightCount, int sampleIndex,
                               int compositePass, int selection, bool boxOnly)
{
    primitive.PublishType();
    glEnable(GL_DEPTH_TEST);
    // The box path skips the material, the time controller and the outline.
    if (boxOnly) {
        GLDrawBox();
        return;
    }
    Material_cls* material = GetPCDrawMaterial(primitive);
    const bool wireframe = material->mCWireframe.GetBodyBOOL();
    // Texture sequences are checked on sample 0 only, and only while the object is unmarked.
    // DrawOrdinary sets mProcessedMark after drawing, so later copies in the same frame skip the
    // check.
    if (sampleIndex == 0 && primitive.mProcessedMark == 0) material->CheckTextureSequence();
    ShadowVolumeCtrl_cls* volumes = ClassProvider_cls::GetPCShadowVolumeCtrl();
    // In the shadow-volume state a solid primitive only feeds the stencil. A wireframe one falls
    // through to the normal draw.
    if (volumes && volumes->mSVState == 1 && !wireframe) {
        if (!volumes->IsSkip(material->GetAlpha(), sampleIndex, &primitive, 0)) GLDrawSV(primitive);
        return;
    }
    const int mapping = (int)primitive.mpCMaterial->mCMapping.GetBodyINT();
    const long long type = primitive.mCType.GetBodyINT();
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    // Without a time controller the first frame is used, with no interpolation.
    int frame = 0, sub = 0, next = 1;
    double fraction = 0;
    if (time) {
        const double nt = time->GetCurrentNT(false);
        fraction = time->GetFrameFromNT(nt, frame, sub);
        // A remap chooses the image of the texture's sequence; one outside it hides the object.
        if (auto* remap = dynamic_cast<SequenceRemap_cls*>(primitive.GetPCValidModifier("SequenceRemap"))) {
            // At least 1, so an empty sequence still has a range of one image. With 0 files, only
            // a remapped frame of 0 draws.
            const int images = std::max(primitive.mpCMaterial->mpCImageSequence->FileSequence_cls::miFileNum, 1);
            frame = remap->GetRemappedFrame(nt, frame, images);
            fraction = remap->GetInterpFactor(nt, frame, fraction);
            if (frame < 0 || frame >= images) return;
        }
        next = frame + 1;
        // The factor is stored only in composite pass 1, and only for a textured sequence.
        if (compositePass == 1 && primitive.mpCMaterial->IsTextureEnabled() &&
            primitive.mpCMaterial->mCTextureSequence.GetBodyBOOL())
            time->StoreInterpFactorForComposit(fraction);
        if (primitive.mCUseImageInterp.GetBodyBOOL()) time->AdjustFrameForComposer(&frame, &next, &fraction, compositePass, false);
    }
    ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
    // Sets the current GL colour, which shows wherever lighting is off, as for the type 0 guide.
    if (colours) colours->SetGLColor("GuideObject", true);

    // Any selected primitive gets an outline. A selected wireframe skips the surface and shows
    // only the outline. An unselected wireframe draws its lines through the material and gets no
    // outline.
    bool outline = selection != 0;
    if (selection == 0 || !wireframe) {
        if (wireframe) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        if (material->mCShaderType.GetBodyINT() == 6) {
            GLDrawCrossSection(primitive, showGuides, material, lightCount, sampleIndex, compositePass, selection);
        } else {
            MaterialDraw_cls::BeginShader(*material, lightCount, sampleIndex, false);
            // Blending is switched on for every primitive, whatever its opacity.
            glEnable(GL_BLEND);
            MaterialOptionDraw_cls::SetBlendFunc(*material);
            MaterialOptionDraw_cls::SetDepthMask(*material);
            MaterialDraw_cls::SetGLMaterialSetting(*material);
            MaterialTextureDraw_cls::BindTexture(*material, frame);
            SceneObjDraw_cls::ProcTexSpaceModBegin(primitive);
            glEnable(GL_LIGHTING);
            // A selected empty (type 0) shows only its outline.
            if (!(type == 0 && selection != 0)) GLDrawEachType(primitive, showGuides, mapping, 0);
            glDisable(GL_TEXTURE_2D);
            MaterialDraw_cls::EndShader(*material);
        }
        if (wireframe) {
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            outline = false;
        }
    }
    if (outline) {
        // Polygon offset is applied only to solid types, so the empty guide's lines stay at their
        // own depth.
        OutlineDraw_cls::Draw(*material, OutlineDraw_cls::GetSelectionColor(selection), sampleIndex, type != 0,
                              [&]() { GLDrawEachType(primitive, showGuides, mapping, 0); });
    }
    // Reached on every path, so the texture matrix goes back to identity even where
    // ProcTexSpaceModBegin never ran.
    SceneObjDraw_cls::ProcTexSpaceModEnd();
    // The material may have switched culling on; the next object starts with it off.
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void PrimitiveDraw_cls::GLDrawCrossSection(Primitive_cls& primitive, bool showGuides, Material_cls* material, int,
                                           int sampleIndex, int compositePass, int selection)
{
    const int type = (int)primitive.mCType.GetBodyINT();
    // When BeginCrossSection gives no volume, nothing is drawn and EndCrossSection is not called.
    VolumeBox_cls* volume =
        VolumeBoxDraw_cls::BeginCrossSection(primitive, type, material, sampleIndex, compositePass);
    if (!volume) return;
    // Solid shapes pass their positions as texture coordinates, the plane its UV.
    if (!(type == 0 && selection != 0)) GLDrawEachType(primitive, showGuides, 4, 0);
    VolumeBoxDraw_cls::EndCrossSection(*volume);
}
