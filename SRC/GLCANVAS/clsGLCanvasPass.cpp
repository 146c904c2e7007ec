// One render pass of a canvas (bind, project, place the eye, draw the scene), the camera
// passepartout, and the shadow maps of a blur step.
#include <GL/gl.h>

#include <algorithm>

#include "CORE/clsClassProvider.h"
#include "CORE/clsTensorMath.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsHittest.h"
#include "GLCANVAS/clsView3D.h"
#include "GLCANVAS/clsWideCamera.h"
#include "GLSL/clsShaderCtrl.h"
#include "GRAPHIC/clsImageIO.h"
#include "MYGL/clsCubeMapping.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLInfo.h"
#include "MYGL/clsGLPerspective.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "SCENEOBJ/DRAW/clsCameraDraw.h"
#include "SCENEOBJ/DRAW/clsFocalBlurPropDraw.h"
#include "SCENEOBJ/DRAW/clsLightSourceDraw.h"
#include "SCENEOBJ/DRAW/clsSceneObjCtrlDraw.h"
#include "SCENEOBJ/DRAW/clsStereoPropDraw.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "SCENEOBJ/clsLightSource.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsWorld.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

// Does the work of a single pass for PaintMain: BeginFBOAndSetStatus binds and clears a buffer and
// sets its projection, then PaintMainKernel places the eye through SetModelViewForEachFBO and
// draws the scene with DrawEachFBO, adding two stencil passes for shadow volumes. ClearBuffer
// picks the clear colour, DrawProtoProcess draws a camera's passe-partout into a finished target,
// and MakeShadowMap renders the depth maps of each shadow light before the parts of a blur step
// are drawn. The poses set by SetModelViewForEachFBO are handed to the scene drawing, and the
// shadow buffer's current step decides whether guides and light glyphs are drawn.
wxString GLCanvas_cls::GetStrBGClr(StructDrawLoopIndex index, int sbIni)
{
    return index.shadow == sbIni ? "GLBG" : "Black";
}

// Alpha type 1 clears with alpha 0 for a transparent background; any other type clears opaque.
void GLCanvas_cls::ClearBuffer(wxString colour, bool colourOnly)
{
    ColorProvider_cls* colours = GetPCColorProvider();
    const bool transparent = colours && colours->mCGLBGAlphaType.GetBodyINT() == 1;
    if (colours) {
        if (transparent)
            colours->SetGLClearColor(colour, false, 0.0f);
        else
            colours->SetGLClearColor(colour, true, 1.0f);
    }
    // The background is replaced by the fog colour when fog is on and set to overwrite it, keeping
    // the same alpha rule.
    if (colour == L"GLBG") {
        SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
        World_cls* world = static_cast<World_cls*>(scene ? scene->GetPCWorld() : nullptr);
        if (world && world->mpCFogProp && world->GetFogType() != 0 && world->mpCFogProp->mCFogOverwrite.GetBodyBOOL()) {
            float fog[4];
            world->GetFogColor(fog);
            glClearColor(fog[0], fog[1], fog[2], transparent ? 0.0f : 1.0f);
        }
    }
    // A colour-only clear leaves the depth, stencil and accumulation buffers as they were.
    glClear(colourOnly ? GL_COLOR_BUFFER_BIT
                       : (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_ACCUM_BUFFER_BIT));
}

// The buffer is made, with a depth attachment for the depth pass, before it is bound; an empty
// background name binds it without clearing. Matrix mode is left on modelview for the caller.
void GLCanvas_cls::BeginFBOAndSetStatus(FBO_cls* fbo, wxString background, bool ortho, double sizeOrtho,
                                        double angle, double zNear, double zFar, int ensembleStep, bool depth)
{
    fbo->MakeFBO(true, depth);
    if (!background.IsEmpty()) {
        fbo->Begin(true, false);
        ClearBuffer(background);
    } else {
        fbo->Begin(false, false);
    }
    DefaultMatrix();
    glEnable(GL_NORMALIZE);
    GLExtentions_cls().ClampColor(GL_FALSE);
    fbo->SetProjection();
    if (ortho) {
        fbo->SetOrtho(sizeOrtho, zNear, zFar);
    } else {
        float dx = 0, dy = 0;
        // Each ensemble sample shifts the frustum by its own subpixel offset; orthographic passes
        // get no shift.
        if (EnsembleCtrl_cls* ens = GetPCEnsembleCtrl()) ens->GetSubpixelOffset(ensembleStep, dx, dy);
        fbo->SetFrustum(angle, zNear, zFar, dx, dy);
    }
    glMatrixMode(GL_MODELVIEW);
}

void GLCanvas_cls::PaintMainKernel(wxStopWatch&, int eyeType, int cameraType, StructDrawLoopIndex& index,
                                   int ensembleNum, float* M, float* Minv, bool shadowVolume)
{
    // A forced abort draws nothing and sets index.ensemble to the sample count, which ends the
    // caller's ensemble loop.
    if (TimeCtrl_cls::IsForceAbort()) {
        index.ensemble = ensembleNum;
        return;
    }
    SetModelViewForEachFBO(eyeType, index, cameraType);
    float P[16], Pinv[16];
    // The modelview just set is read back, and its inverse goes to the shadow maps.
    glGetFloatv(GL_MODELVIEW_MATRIX, P);
    std::copy(P, P + 16, Pinv);
    GetInvMatrix4x4(P, Pinv);
    if (ShadowMapCtrl_cls* sm = GetPCShadowMapCtrl()) sm->SetViewMatrixInv(Pinv);
    if (ShaderCtrl_cls* shaders = GetPCShaderCtrl()) shaders->PrepareViewportInfo();
    if (ImageIO_cls* io = GetPCImageIO()) io->PrepareViewportInfo();
    DrawEachFBO(index.ensemble, index.composite, M, Minv, P, Pinv, mbOrtho, false);
    ShadowVolumeCtrl_cls* sv = GetPCShadowVolumeCtrl();
    // Volume shadows run only from shadow step 1 on: a stencil pass, then a pass for the shadowed
    // area, wrapped in a push and pop of their state.
    if (shadowVolume && sv && index.shadow != 0) {
        sv->PushState();
        sv->SetStencilState();
        DrawEachFBO(index.ensemble, index.composite, M, Minv, P, Pinv, false, false);
        sv->SetShadowedArea();
        DrawEachFBO(index.ensemble, index.composite, M, Minv, P, Pinv, false, false);
        sv->PopState();
    }
}

void GLCanvas_cls::SetModelViewForEachFBO(int eyeType, StructDrawLoopIndex index, int cameraType)
{
    SetModelViewForEachFBO(eyeType, index.eye, index.part, index.ensemble, cameraType);
}

void GLCanvas_cls::SetModelViewForEachFBO(int eyeType, int eye, int part, int ensembleStep, int cameraType)
{
    // Both poses are copied afresh on each call, so the stereo, lens and wide-camera turns never
    // build up from one pass to the next.
    mCDrawPose = mCGLCamera;
    mCDrawPoseNext = mCGLCameraNext;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    const double tNext = time ? time->GetNextNT(false) : 0.0;
    Camera_cls* camera = GetPCCamera();
    if (camera) {
        // Stereo eyes, then the lens samples of the focal blur, turn both poses.
        if (eyeType != 0) {
            if (StereoProp_cls* stereo = camera->mpCStereoProp) {
                StereoPropDraw_cls::StereoRotate(*stereo, mCDrawPose, eye, t);
                StereoPropDraw_cls::StereoRotate(*stereo, mCDrawPoseNext, eye, tNext);
            }
        }
        if (mpCView3D && mpCView3D->IsUseCamera()) {
            if (FocalBlurProp_cls* blur = camera->mpCFocalBlurProp) {
                FocalBlurPropDraw_cls::BlurRotate(*blur, mCDrawPose, ensembleStep, t);
                FocalBlurPropDraw_cls::BlurRotate(*blur, mCDrawPoseNext, ensembleStep, tNext);
            }
        }
    }
    double tilt = 0;
    // Tilt applies only when the view uses the camera and the camera has its properties.
    if (camera && mpCView3D && mpCView3D->IsUseCamera()) tilt = (camera->mpCCameraProp ? camera->mpCCameraProp->mCTiltAngle.GetBodyDOUBLE() : 0.0);
    if (WideCamera_cls* wide = GetPCWideCamera()) {
        wide->ModifyCamera(&mCDrawPose, part, cameraType, tilt);
        wide->ModifyCamera(&mCDrawPoseNext, part, cameraType, tilt);
    }
    glMatrixMode(GL_MODELVIEW);
    GLPerspective_cls::SetModelView(mCDrawPose.mPosition, mCDrawPose.mDirection);
}

void GLCanvas_cls::DrawEachFBO(int ensembleStep, int composite, float* M, float* Minv, float* P, float* Pinv,
                               bool ortho, bool picking)
{
    if (!mpCView3D) return;
    glEnable(GL_DEPTH_TEST);
    const float lineWidth = (float)mpCView3D->mCLineWidth.GetBodyDOUBLE();
    glLineWidth(lineWidth);
    // Pivot and grid are left out of picking passes.
    if (!picking) {
        if (mpCView3D->mCPivot.GetBodyBOOL()) DrawPivot();
        if (mpCView3D->mCDispGrid.GetBodyBOOL()) DrawGrid();
    }
    ShadowBufferCtrl_cls* sb = GetPCShadowBufferCtrl();
    // Guides and light or camera glyphs are drawn only on the first shadow step, or always when
    // there is no shadow buffer control.
    const bool first = !sb || sb->IsFirstStep();
    const bool guides = mpCView3D->mCDispGuideObj.GetBodyBOOL() && first;
    const bool glyphs = mpCView3D->mCDispLightCam.GetBodyBOOL() && first;
    const bool data = mpCView3D->mCDisplayData.GetBodyBOOL();
    glDisable(GL_FOG);
    if (ShaderCtrl_cls* shaders = GetPCShaderCtrl()) shaders->mFogMode = 0;
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    GLInfo_cls* info = GetPCGLInfo();
    // All lights up to the reported maximum, or 8 without one, are disabled, then only LIGHT0 is
    // enabled before the scene assigns its lights.
    const int maxLights = info && info->mMaxLightNum > 0 ? info->mMaxLightNum : 8;
    for (int i = 0; i < maxLights; ++i) glDisable(GL_LIGHT0 + i);
    glEnable(GL_LIGHT0);
    int nextLight = GL_LIGHT0;
    glLineWidth(2 * lineWidth);
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    if (scene)
        SceneObjCtrlDraw_cls::GLDrawObjects(*scene, guides, glyphs, data, nextLight, ensembleStep, composite,
                                            mCDrawPose, mCDrawPoseNext, M, Minv, P, Pinv, mpCHittest, ortho, picking);
    CheckGLError("END OBJECT DRAW");
}

void GLCanvas_cls::DrawProtoProcess(FBO_cls* target, int cameraType)
{
    if (!target) return;
    Camera_cls* camera = GetPCCamera();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const bool recording = time && time->mbRecording;
    // Without a passe-partout to draw, binding the target would only clear its stencil.
    if (!((cameraType == 0 || cameraType == 1) && mpCView3D && mpCView3D->IsUseCamera() && !recording && camera))
        return;
    target->Begin(false, false);
    glLineWidth((float)mpCView3D->mCLineWidth.GetBodyDOUBLE());
    if (cameraType == 0)
        CameraDraw_cls::GLDrawPassepartout(*camera, GetViewAngle());
    else
        CameraDraw_cls::GLDrawPassepartoutOrtho(*camera, mdSizeOrtho);
    target->End();
}

void GLCanvas_cls::MakeShadowMap(int sbIni, int sbNum, int composite, int ensembleNum)
{
    ShadowMapCtrl_cls* sm = GetPCShadowMapCtrl();
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // A fixed shadow map keeps the maps made earlier.
    if (!sm || !scene || sm->mCFixShadowMap.GetBodyBOOL()) return;
    sm->ClearDepthTextre();
    // One map per shadow step: sbIni 1 and sbNum 4 give three maps, for active shadow lights 0 to
    // 2, capped at MAP_MAX.
    const int mapNum = sbNum - sbIni;
    sm->SetMapNum(mapNum);
    sm->mMakingShadowMap = 1;
    const int sampleNum = std::min(ensembleNum, (int)ShadowMapCtrl_cls::SAMPLE_MAX);
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    for (int i = 0; i < mapNum && i < ShadowMapCtrl_cls::MAP_MAX; ++i) {
        SceneObj_cls* object = scene->GetPCActiveLightRoot(i, true);
        if (!object) continue;
        LightSource_cls* light = static_cast<LightSource_cls*>(object);
        const bool parallel = light->mCType.GetBodyINT() == 0;
        const bool cube = light->UsesCubeMap();
        const int faces = cube ? 6 : 1;
        sm->ClearFBOforSM();
        // Each light's map buffers are cleared and prepared; a light whose preparation fails gets
        // no map.
        if (!sm->PrepareFBOforSM(i, cube)) continue;
        // Samples are capped at SAMPLE_MAX; a forced abort stops the samples of the current light.
        for (int k = 0; k < sampleNum && !TimeCtrl_cls::IsForceAbort(); ++k) {
            for (int f = 0; f < faces; ++f) {
                FBO_cls* map = LightSourceDraw_cls::BeginShadowMap(*light, this, i);
                if (!map) continue;
                double L[16], R[16];
                LoadIdentity(L);
                light->GetMatrix16(L, nt, nullptr);
                float hx, hy, hz;
                light->GetHalton(hx, hy, hz, k);
                // Each sample shifts the light by its Halton offset; parallel lights are also
                // turned by a quarter of it.
                L[12] += hx;
                L[13] += hy;
                L[14] += hz;
                LoadIdentity(R);
                CubeMapping_cls::GetModifiedMatrix16(R, f);
                if (parallel) {
                    RotateX(R, 0.25 * hx);
                    RotateY(R, 0.25 * hy);
                    RotateZ(R, 0.25 * hz);
                }
                Multiply(L, R);  // R = L x R
                ZfwdToXfwd(R);
                double view[16];
                LoadIdentity(view);
                // The inverse of the light frame, after the axis swap, is the view matrix this
                // face is drawn with.
                GetInvMatrix4x4(R, view);
                GLPerspective_cls::SetModelView(view);
                float V[16], Vinv[16];
                glGetFloatv(GL_MODELVIEW_MATRIX, V);
                std::copy(V, V + 16, Vinv);
                GetInvMatrix4x4(V, Vinv);
                // The light view matrix is stored from face 0 only.
                if (f == 0) sm->SetLightViewMatrix(i, V);
                if (ShaderCtrl_cls* shaders = GetPCShaderCtrl()) shaders->PrepareViewportInfo();
                DrawEachFBO(k, composite, V, Vinv, V, Vinv, parallel, false);
                map->End();
                sm->CopyDepthComponent(i, cube, f, k);
            }
            CheckAbortionOfFrameMain();
        }
    }
    sm->mMakingShadowMap = 0;
}
