// The frame loop of a canvas: paint handling, the nest of render loops, the output with its
// overlays, and the recording of finished frames.
#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/log.h>
#include <wx/translation.h>

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CORE/clsClassProvider.h"
#include "FILTER/DRAW/clsFilterCtrlDraw.h"
#include "FILTER/clsFilterCtrl.h"
#include "MYGL/clsBufferSize.h"
#include "GLCANVAS/clsGLButton.h"
#include "GLCANVAS/clsGLCanvas.h"
#include "GLCANVAS/clsHittest.h"
#include "GLCANVAS/clsImageComposer.h"
#include "GLCANVAS/clsNavigator.h"
#include "GLCANVAS/clsStereogram.h"
#include "GLCANVAS/clsView3D.h"
#include "GLCANVAS/clsWideCamera.h"
#include "GLSL/clsShaderCtrl.h"
#include "GRAPHIC/clsImageIO.h"
#include "GRAPHIC/clsImageOutput.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLPerspective.h"
#include "MYGL/clsGLStrings2D.h"
#include "MYGL/clsShadowBufferCtrl.h"
#include "MYGL/clsShadowMapCtrl.h"
#include "MYGL/clsShadowVolumeCtrl.h"
#include "SCENEOBJ/clsCamera.h"
#include "SCENEOBJ/clsCameraProp.h"
#include "SCENEOBJ/clsStereoProp.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "SCENEOBJ/clsWorld.h"
#include "TIME/DRAW/clsEnsembleCtrlDraw.h"
#include "TIME/DRAW/clsMotionBlurCtrlDraw.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"
#include "WIDGETCTRL/EX/clsMouseCtrl.h"

// Renders each repaint of the canvas. OnPaint keeps paints from nesting and Paint binds the
// window, while PaintMain runs the nested loops over eyes, composites, blur steps, wide-camera
// parts, passes, shadow steps and ensemble samples, drawing each pass through BeginFBOAndSetStatus
// and PaintMainKernel. The finished buffer is filtered, or merged as a stereogram, then drawn
// fitted on the window with the navigator, buttons and loupe over it before the buffers are
// swapped. During a recording the output is also copied into record buffers, which ProcSaveImage
// saves and frees after the swap. RefreshEX and ClearQueue set and clear the requests that decide
// whether a paint renders anew.
void GLCanvas_cls::RefreshEX()
{
    // Set before Refresh so that the paint which follows runs the render loops instead of showing
    // what the buffers already hold; ClearQueue drops it again once that frame is swapped.
    mbRequestRedraw = true;
    Refresh(true, nullptr);
}

// Called after the swap at the end of PaintMain, so each redraw or hit-test request serves exactly
// one frame.
void GLCanvas_cls::ClearQueue()
{
    mbRequestRedraw = false;
    mbRequestHitTest = false;
    mbHitTestAdditive = false;
}

// Releases the guard that OnPaint sets; OnPaint calls it only after the frame and any camera
// repair are done.
void GLCanvas_cls::FinishPaint(wxPaintEvent&)
{
    mbPainting = false;
}

void GLCanvas_cls::OnPaint(wxPaintEvent& event)
{
    // Returns before the guard is set, so a hidden canvas leaves mbPainting as it was.
    if (!IsShown()) return;
    // A visible width of zero is taken as a size not yet measured, so UpdateSize runs before the
    // frame reads it.
    if (miVisibleWidth == 0) UpdateSize();
    if (mbPainting) {
        // A paint asked for by the toolkit while a long frame runs is dropped.
        wxLogMessage("Drawing");
        wxLogMessage("\n");
        return;
    }
    // Set before Paint so that any paint event arriving before FinishPaint is dropped by the check
    // above.
    mbPainting = true;
    Paint();
    if (mpCView3D && mpCView3D->mCFollow.GetBodyBOOL() && !mbInertia) RepairCamera();
    FinishPaint(event);
}

void GLCanvas_cls::Paint()
{
    // The context is made current before any GL call; the paint DC, built and dropped at once,
    // validates the damaged region, as wxWidgets expects of a paint handler, without drawing
    // through it.
    SetGLContext(true);
    { wxPaintDC validate(this); }
    InitializeGLCommonIfNot();
    InitializeGLIfNot();
    // The default framebuffer and a viewport over the whole client area are set, whatever a
    // previous frame left bound, so the clear below and later window drawing land on the window.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    int cw, ch;
    GetClientSize(&cw, &ch);
    glViewport(0, 0, cw, ch);
    // A view clears the window where it draws its picture onto it (PaintMain): cleared here, the
    // window would cost the software renderer a pass of its own when the first buffer is bound.
    if (!mpCView3D) ClearBuffer("MaskBG", true);
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Read before PaintMain, so that a stop made during the frame (direction falling to zero) can
    // be told apart from a time control that was never playing.
    const bool playing = time && time->mnPlayDirection != 0;
    PaintMain();
    // The gauge is filled once the frame ends; a forced abort then overrides the status.
    SetGaugeOfFrameMain(100, true);
    if (TimeCtrl_cls::IsForceAbort()) SetStatusAbortedOfFrameMain();
    // A recording or export waits in the idle loop for the step this paint recorded or
    // exported, and a stop made here (a snapshot saved, a refusal) has panels to refresh; a
    // paint brings no idle event of itself, so without this they would wait for the next input.
    if (time && (time->IsStepDoneForIdle() || (playing && time->mnPlayDirection == 0))) wxWakeUpIdle();
}

// True when any of the three filters that read a depth image is valid; PaintMain then adds a
// second, depth-only pass per part into mpCFBODepth.
bool GLCanvas_cls::DoesUseDepthBuffer()
{
    FilterCtrl_cls* filters = GetPCFilterCtrl();
    if (!filters) return false;
    return filters->IsVaildFilterExist("FocalBlur_cls") || filters->IsVaildFilterExist("SSAO_cls") ||
           filters->IsVaildFilterExist("FilterDepth_cls");
}

// At least 1, so the composite loop of PaintMain runs once even when the time control reports zero
// or less; with no time control, one composite.
int GLCanvas_cls::GetImageCompositeNum()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    return time ? std::max(1, time->GetImageCompositeNum()) : 1;
}

// Shadow map and shadow volume sampling exclude each other, map first, and each needs at least two
// shadow steps: with sbNum 1 both stay off even when enabled. Example: both enabled and sbNum 3
// give shadowMap true and shadowVolume false.
void GLCanvas_cls::GetSampling(bool* ensemble, bool* shadowMap, bool* shadowVolume, bool* blur,
                               int* ensembleNum, int* blurNum, int* sbIni, int* sbNum)
{
    EnsembleCtrl_cls* ens = GetPCEnsembleCtrl();
    MotionBlurCtrl_cls* mb = GetPCBlurCtrl();
    *ensemble = ens && ens->mCUseEnsemble.GetBodyBOOL();
    *blur = mb && mb->mCUseMotionBlur.GetBodyBOOL();
    *ensembleNum = ens ? ens->GetEnsembleSampleNum() : 1;
    *blurNum = mb ? mb->GetBlurSampleNum() : 1;
    // With no shadow buffer control, sbIni is 0 and sbNum is 1, which keeps both shadow modes off
    // below.
    ShadowMapCtrl_cls* sm = GetPCShadowMapCtrl();
    ShadowVolumeCtrl_cls* sv = GetPCShadowVolumeCtrl();
    ShadowBufferCtrl_cls* sb = GetPCShadowBufferCtrl();
    const bool useMap = sm && sm->mCUseShadowMap.GetBodyBOOL();
    const bool useVolume = sv && sv->mCUseShadowVolume.GetBodyBOOL();
    // The light counts matter only with shadows (one sample, the first, without): each count
    // walks every object of the scene, every frame.
    SceneObjCtrl_cls* scene = (useMap || useVolume) ? GetPCSceneObjCtrl() : nullptr;
    const int lights = scene ? scene->GetActiveLightNumRoot(false) : 0;
    const int shadowLights = scene ? scene->GetActiveLightNumRoot(true) : 0;
    *sbIni = sb ? sb->GetShadowBufferSampleIni(useVolume, useMap, lights, shadowLights) : 0;
    *sbNum = sb ? sb->GetShadowBufferSampleNum(useVolume, useMap, lights, shadowLights) : 1;
    *shadowMap = useMap && *sbNum >= 2;
    *shadowVolume = !*shadowMap && useVolume && *sbNum >= 2;
}

// Counts the finished steps of the part, shadow and ensemble loops in their nesting order, in 64
// bits so that the product cannot overflow. Example: 2 parts, 3 shadow steps, 4 samples give 24 in
// all; at part 1, shadow 0, sample 2, done is (1*3+0)*4+2 = 14, so 14*100/24 = 58. A total of zero
// or less gives 0.
int GLCanvas_cls::GetPercent(StructDrawLoopIndex index, int partNum, int sbNum, int ensembleNum)
{
    const long long total = (long long)partNum * sbNum * ensembleNum;
    if (total <= 0) return 0;
    const long long done = ((long long)index.part * sbNum + index.shadow) * ensembleNum + index.ensemble;
    return (int)(done * 100 / total);
}

// The blur step is not part of the gauge string.
wxString GLCanvas_cls::GetStrGauge(StructDrawLoopIndex index)
{
    return wxString::Format("st=%d:comp=%d:SB=%d:en=%d:fbo=%d", index.eye, index.composite,
                            index.shadow, index.ensemble, index.part);
}

void GLCanvas_cls::SetGauge(StructDrawLoopIndex index, int partNum, int sbNum, int ensembleNum)
{
    SetGaugeMessageOfFrameMain(GetStrGauge(index));
    SetGaugeOfFrameMain(GetPercent(index, partNum, sbNum, ensembleNum), false);
}

// Frees a buffer unless its name is one of those the canvas or filters keep across frames.
// mpCFBOOutput may be mpCFBORenderOut itself, and filter results may be kept buffers, so every
// output passes through here rather than being deleted directly. Null is ignored.
void GLCanvas_cls::DeleteBufferIfTemporal(FBO_cls* fbo)
{
    if (!fbo) return;
    const wxString& name = fbo->mstrName;
    if (name == "mpCFBORenderOut" || name == "mpCFBOforNavigatorLayer" || name == "mpCStereoBuffer0" ||
        name == "mpCStereoBuffer1" || name == FilterCtrlDraw_cls::mscPassBufferName)
        return;
    delete fbo;
}

// Run after each blur step's passe-partout and before BlurLoopEnd, so that the blur's combining
// and all later drawing start with depth test, blending and lighting off and a white current
// colour.
void GLCanvas_cls::ClearGLStatusAtBlurLoopEnd()
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4f(1, 1, 1, 1);
}

void GLCanvas_cls::PaintMain()
{
    // Paint has already cleared the window when there is no view, so returning here leaves it
    // blank.
    if (!mpCView3D) return;
    wxStopWatch watch;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    EnsembleCtrl_cls* ens = GetPCEnsembleCtrl();
    MotionBlurCtrl_cls* mb = GetPCBlurCtrl();
    ShadowBufferCtrl_cls* sb = GetPCShadowBufferCtrl();
    ShadowMapCtrl_cls* sm = GetPCShadowMapCtrl();
    WideCamera_cls* wide = GetPCWideCamera();

    const bool useDepth = DoesUseDepthBuffer();
    const int bufferSize = mpCView3D->GetBufferSize();
    Camera_cls* camera = GetPCCamera();
    const int type = GetCameraType();
    const double renderAngle = WideCamera_cls::GetDegreeV(type, GetViewAngle());
    // Number of buffers the wide camera renders separately and then gathers into one; partSize is
    // the size of each.
    const int partNum = WideCamera_cls::GetFBONum(type);
    int partSize = mpCView3D->GetBufferSize1st();

    bool useEnsemble, useShadowMap, useShadowVolume, useBlur;
    int ensembleNum, blurNum, sbIni, sbNum;
    GetSampling(&useEnsemble, &useShadowMap, &useShadowVolume, &useBlur, &ensembleNum, &blurNum, &sbIni, &sbNum);
    const bool half = useEnsemble && ens && ens->mCEnsembleHalf.GetBodyBOOL();
    int renderSize = bufferSize;
    // Half-size ensemble rendering: a single part renders the whole frame at half size, while with
    // several parts only each part shrinks and the gathered target keeps its full size. Example:
    // bufferSize 1024 and one part give a 512x512 render.
    if (half) {
        if (partNum == 1)
            renderSize = bufferSize / 2;
        else
            partSize /= 2;
    }
    // Geometry is set before MakeFBO so that the buffer matches this frame's render size.
    mpCFBORenderOut->SetGeometryFBO(renderSize, renderSize);
    mpCFBORenderOut->MakeFBO(true, false);
    if (useDepth) {
        mpCFBODepth->SetGeometryFBO(renderSize, renderSize);
        mpCFBODepth->SetColorDepth(8);
    }
    std::vector<double> clip = GetVMinMax();
    // Fallbacks of 0.01 and 1000 apply when GetVMinMax returns fewer than two values.
    double zNear = clip.size() > 0 ? clip[0] : 0.01, zFar = clip.size() > 1 ? clip[1] : 1000;
    int vw, vh, cw, ch;
    GetWindowSize(&vw, &vh, &cw, &ch);
    mpCStrings2D->SetWindowGeometry(cw, ch);

    // A static of World_cls is shared by every world, so this frame's shadow step count is
    // published before any pass draws.
    World_cls::msSBSampleNum = sbNum;
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* active = scene ? scene->GetPCActive() : nullptr;
    // Without a gizmo to draw, the output needs no copy to draw it on.
    const bool navigatorDrawn = IsNavigatorDrawn(active);
    // Samplers switched off for this frame have their buffers cleared here, so nothing from an
    // earlier frame's accumulation lingers.
    if (!useEnsemble && ens) EnsembleCtrlDraw_cls::Of(*ens).ClearFBOBuffer();
    if (!useBlur && mb) MotionBlurCtrlDraw_cls::Of(*mb).ClearFBOBuffer();
    if (!useShadowMap && sm) sm->ClearFBOforSM();

    const int eyeNum = GetStereoNum();
    const int eyeType = eyeNum == 2 ? GetEyeType() : 0;
    ImageOutput_cls* output = GetPCImageOutput();
    const int stereoOutput = output ? (int)output->mCStereoOutput.GetBodyINT() : 0;
    // Two record images only in stereo, and only with stereo output 1 or eye type 3 (drawn as scan
    // lines); any other stereo frame records the single merged picture.
    const int recordNum = eyeNum == 2 && (stereoOutput == 1 || eyeType == 3) ? 2 : 1;
    const int compositeNum = GetImageCompositeNum();
    // The composite buffer is used only with exactly two composites: pass 0 stores the target in
    // it and pass 1 overlaps it back onto the target.
    if (compositeNum == 2) {
        mpCFBOComposite->SetGeometryFBO(renderSize, renderSize);
        mpCFBOComposite->MakeFBO(true, false);
    }
    mbOrtho = type == 1;
    {
        // When recording through a camera, the ortho size comes from the camera; otherwise it is
        // the distance from view to pivot times the view angle in radians. Example: distance 10
        // and angle 30 give about 5.24.
        const bool recording = time && time->mbRecording;
        if (camera && mpCView3D->IsUseCamera() && recording) {
            mdSizeOrtho = camera->GetSizeOrthoL();
        } else {
            Position_cls view = mpCView3D->GetPositionView(), pivot = mpCView3D->GetPositionPivot();
            double a[3] = {view.x, view.y, view.z}, b[3] = {pivot.x, pivot.y, pivot.z};
            mdSizeOrtho = GetDistance(a, b) * GetViewAngle() * 3.14159 / 180.0;
        }
    }
    // An orthographic volume reaches as far behind the eye as in front of it.
    if (mbOrtho) zNear = -zFar;
    // Only a paint that renders records: one that shows the last rendering again (an expose)
    // would record it as the present step.
    FBO_cls* record[2] = {mbRequestRedraw ? GetPCNewFBOForRecord(bufferSize) : nullptr, nullptr};
    // A second record buffer is made only when the first one exists, so both exist, or only the
    // first, or neither.
    if (record[0] && recordNum == 2) record[1] = GetPCNewFBOForRecord(bufferSize);
    // The layer frame depends on whether this frame is being recorded.
    const std::vector<float> passepartout = GetVLayerFrame(record[0] != nullptr, type, vw, vh);
    if (wide) wide->SetRenderPartParam(partSize, 16, partNum, useEnsemble);
    // Both stereo buffers are sized for this frame before either eye renders.
    if (eyeNum == 2) {
        for (FBO_cls* eye : mpCStereoBuffer) {
            eye->SetGeometryFBO(renderSize, renderSize);
            eye->MakeFBO(true, false);
        }
    }
    // Pass 0 draws colour; pass 1, present only when a filter needs depth, draws into mpCFBODepth.
    const int passNum = useDepth ? 2 : 1;
    if (sb) sb->mbSwitchOn = useShadowMap || useShadowVolume;

    // The nest of loops, outermost first.
    for (int e = 0; e < eyeNum; ++e) {
        // In stereo each eye has its own buffer; otherwise everything goes into mpCFBORenderOut.
        FBO_cls* target = eyeNum == 2 ? mpCStereoBuffer[e] : mpCFBORenderOut;
        // With no redraw requested, the composites and every loop inside them are skipped: the eye
        // buffer keeps its last rendering and only the filtering below runs again.
        for (int c = 0; mbRequestRedraw && c < compositeNum; ++c) {
            for (int b = 0; b < blurNum; ++b) {
                if (b == 0 && useBlur) MotionBlurCtrlDraw_cls::Of(*mb).PrepareBuffer(target);
                if (mb) mb->SetBlurStep(b);
                SetCameraInfo();
                float M[16], Minv[16];
                {
                    // The pose is normalised and orthogonalised on a copy, so M and Minv come from
                    // a rigid frame while mCGLCamera is left untouched; the push and pop leave the
                    // GL modelview as it was.
                    PositionAndDirection_cls pose = mCGLCamera;
                    pose.mDirection.NormalizeAndOrthogonalize();
                    glMatrixMode(GL_MODELVIEW);
                    glPushMatrix();
                    glLoadIdentity();
                    GLPerspective_cls::SetModelView(pose.mPosition, pose.mDirection);
                    glGetFloatv(GL_MODELVIEW_MATRIX, M);
                    glPopMatrix();
                    std::copy(M, M + 16, Minv);
                    GetInvMatrix4x4(M, Minv);
                }
                // Shadow maps are built once per blur step, before any part is drawn; -1 marks
                // that no map is current.
                if (useShadowMap)
                    MakeShadowMap(sbIni, sbNum, c, ensembleNum);
                else if (sm)
                    sm->mCurrentMap = -1;
                for (int p = 0; p < partNum; ++p) {
                    for (int q = 0; q < passNum; ++q) {
                        // The colour pass draws into the wide camera's buffer for part p, or into
                        // the target itself; the depth pass always draws into mpCFBODepth. A
                        // missing buffer skips the pass.
                        FBO_cls* passBuffer = q == 0 ? (wide ? wide->GetPCFBO(type, p, target, useEnsemble) : target) : mpCFBODepth;
                        if (!passBuffer) continue;
                        const bool colour = q == 0;
                        // The depth pass runs a single step and a single sample with no sampling
                        // buffers; only the colour pass walks the shadow steps from sbIni and the
                        // ensemble samples.
                        const int firstStep = colour ? sbIni : 0;
                        const int stepEnd = colour ? sbNum : 1;
                        const int passEnsemble = colour ? ensembleNum : 1;
                        const bool passEnsembleOn = colour && useEnsemble;
                        const bool shadowSampling = colour && (useShadowMap || useShadowVolume);
                        for (int s = firstStep; s < stepEnd; ++s) {
                            // shadowSampling implies sb is set: without it sbNum is 1 and both
                            // shadow modes stay off.
                            if (s == firstStep && shadowSampling) sb->PrepareBuffer(passBuffer, half);
                            if (sb) sb->SetShadowBufferStep(s, firstStep);
                            StructDrawLoopIndex index;
                            index.eye = e;
                            index.composite = c;
                            index.blur = b;
                            index.part = p;
                            index.shadow = s;
                            // The first shadow step clears to the background colour, later steps
                            // to black.
                            const wxString background = GetStrBGClr(index, firstStep);
                            for (int n = 0; n < passEnsemble; ++n) {
                                index.ensemble = n;
                                if (useShadowMap && colour) sm->BindShadowMap(s, n);
                                if (n == 0 && passEnsembleOn) EnsembleCtrlDraw_cls::Of(*ens).PrepareBuffer(passBuffer, half);
                                if (ens) ens->SetEnsembleStep(n);
                                // Binds and, given a background name, clears the buffer, then sets
                                // its projection, jittered by the ensemble sample's subpixel
                                // offset when perspective.
                                BeginFBOAndSetStatus(passBuffer, background, mbOrtho, mdSizeOrtho, renderAngle, zNear,
                                                     zFar, n, q == 1);
                                if (wide) wide->ModifyViewportIfNeeded(type, p);
                                PaintMainKernel(watch, eyeType, type, index, passEnsemble, M, Minv,
                                                colour && useShadowVolume);
                                passBuffer->End();
                                // The gauge is updated only when some loop has more than one step,
                                // so a single-sample frame skips the string formatting.
                                if (partNum != 1 || (colour && stepEnd - firstStep != 1) || ensembleNum != 1)
                                    SetGauge(index, partNum, stepEnd, passEnsemble);
                                CheckAbortionOfFrameMain();
                                if (passEnsembleOn) EnsembleCtrlDraw_cls::Of(*ens).EnsembleLoopEnd(passBuffer, passEnsemble, n, true);
                                // On a forced abort PaintMainKernel sets index.ensemble to
                                // passEnsemble, so n leaves the loop after this step; otherwise
                                // index.ensemble equals n and nothing changes.
                                n = index.ensemble;  // an abort ends the samples
                            }
                            if (passEnsembleOn) EnsembleCtrlDraw_cls::Of(*ens).FinishEnsembleLoop(passBuffer);
                            if (shadowSampling) sb->ShadowLoopEnd(passBuffer);
                        }
                        if (shadowSampling) sb->FinishSBLoop(passBuffer);
                    }
                }
                // Parts are gathered into the target only after all of them are drawn.
                if (partNum != 1 && wide) wide->GatherPart(target, type, GetViewAngle());
                // The passe-partout is drawn into the target at each blur step, before the blur
                // combines it.
                DrawProtoProcess(target, type);
                ClearGLStatusAtBlurLoopEnd();
                if (useBlur) MotionBlurCtrlDraw_cls::Of(*mb).BlurLoopEnd(target, blurNum);
            }
            if (useBlur) MotionBlurCtrlDraw_cls::Of(*mb).FinishBlurLoop(target);
            if (compositeNum == 2) {
                ImageComposer_cls* composer = GetPCImageComposer();
                if (composer && c == 0) composer->StoreInBuffer(mpCFBOComposite, target);
                if (composer && c == 1) composer->OverlapBuffer(target, mpCFBOComposite);
            }
        }
        // Each eye is filtered on its own, and the results are kept for the merge below.
        if (eyeNum == 2 && GetPCFilterCtrl())
            mpCFBOFiltered[e] = FilterCtrlDraw_cls::Of(*GetPCFilterCtrl()).GetNewPCFilterProcessed(
                mpCStereoBuffer[e], passepartout, mCGLCamera, camera, mpCFBODepth,
                navigatorDrawn, e);
    }

    // Output and display.
    Stereogram_cls* stereo = GetPCStereogram();
    if (eyeNum == 2) {
        // A new merged buffer is made each stereo frame; its empty name lets
        // DeleteBufferIfTemporal free it at the end of the frame.
        mpCFBOOutput = new FBO_cls(bufferSize, bufferSize, &mpCFBOCurrent, "");
        mpCFBOOutput->MakeFBO(true, false);
        // Merged once before the navigator is drawn, so a single record of a stereo frame holds
        // the picture without the gizmo; it is merged again below once the navigator is drawn.
        if (stereo) stereo->MergeStereogram(mpCFBOFiltered, mpCFBOOutput, eyeType);
    } else {
        FilterCtrl_cls* filters = GetPCFilterCtrl();
        // Without a filter control, the output is the render buffer itself, which
        // DeleteBufferIfTemporal then keeps.
        mpCFBOOutput = filters ? FilterCtrlDraw_cls::Of(*filters).GetNewPCFilterProcessed(mpCFBORenderOut, passepartout, mCGLCamera, camera, mpCFBODepth,
                                                                  navigatorDrawn, 0)
                               : mpCFBORenderOut;
    }
    // A zero view height falls back to an aspect of 1.
    const double aspect = vh > 0 ? (double)vw / vh : 1.0;
    const int fit = WideCamera_cls::GetFitIndex(type, aspect);
    // Records are filled before the navigator is drawn, so saved images never carry it.
    if (record[0]) PrepareFBOForRecord(record, fit, recordNum);

    if (eyeNum == 2) {
        for (FBO_cls* filtered : mpCFBOFiltered) DrawNavigator(filtered, active, renderAngle, zNear, zFar);
        if (stereo) stereo->MergeStereogram(mpCFBOFiltered, mpCFBOOutput, eyeType);
    } else {
        DrawNavigator(mpCFBOOutput, active, renderAngle, zNear, zFar);
    }
    // Centres the view vertically in the client area: client height 600 and view height 500 give
    // an offset of 50.
    const int offset = (int)((ch - vh) * 0.5);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Nothing on the window is drawn with a depth test, and the stereo scan lines clear their
    // own stencil: the colour is all the window needs cleared.
    ClearBuffer("MaskBG", true);
    if (eyeNum == 2 && eyeType == 3) {
        if (stereo) stereo->DrawScanLineOnScreen(mpCFBOFiltered, cw, ch, fit, offset);
    } else if (mpCFBOOutput) {
        // Drawn as a decal on white, every fragment has alpha 1: blending would only read the
        // window back.
        glPushAttrib(GL_CURRENT_BIT);
        glColor4f(1, 1, 1, 1);
        mpCFBOOutput->DrawOnScreen2DFit(cw, ch, fit, true, offset);
        glPopAttrib();
    }
    // The filtered buffers are freed unless kept, and the pointers are nulled so that no later
    // frame reads them.
    if (eyeNum == 2) {
        DeleteBufferIfTemporal(mpCFBOFiltered[0]);
        DeleteBufferIfTemporal(mpCFBOFiltered[1]);
        mpCFBOFiltered[0] = mpCFBOFiltered[1] = nullptr;
    }
    DeleteBufferIfTemporal(mpCFBOOutput);
    mpCFBOOutput = nullptr;
    CheckGLError("PAINT END");

    // The navigator image is built from a normalised copy of the camera pose.
    PositionAndDirection_cls indicatorPose = mCGLCamera;
    indicatorPose.mDirection.NormalizeAndOrthogonalize();
    mpCNavigator->MakeImage(indicatorPose);

    // The loupe needs the scene drawn again around the mouse even without a hit-test request.
    if (mpCView3D->mCLoupe.GetBodyBOOL() || mbRequestHitTest) {
        MouseNormalized_cls mouse(mpCMouse, wxSize(vw, vh));
        const double x = mouse.mCurrentX, y = mouse.mCurrentY;
        // Mouse coordinates are mapped with only the longer side scaled by the aspect. Example:
        // aspect 2, x 0.4 and y 0.5 give cx 0.7 and cy 0.625.
        const double cx = 0.5 * x * (aspect <= 1 ? aspect : 1.0) + 0.5;
        const double cy = 0.5 * y / (aspect >= 1 ? aspect : 1.0) + 0.5;
        mpCHittest->HitTestBegin(mCGLCamera, renderAngle, cx, cy, mbRequestHitTest);
        // Drawn in picking mode only when a hit test was requested; the loupe alone draws
        // normally.
        DrawEachFBO(0, 0, nullptr, nullptr, nullptr, nullptr, mbOrtho, mbRequestHitTest);
        SceneObj_cls* hit = mpCHittest->HitTestEnd(mbRequestHitTest);
        // The hit object is selected by name, added to the selection when the request was
        // additive.
        if (hit && scene) scene->Select(hit->GetStrName(), mbHitTestAdditive, true, true);
    }

    // The window is rebound after the hit test, and the overlays are drawn in a 2D matrix sized to
    // the view.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLPerspective_cls::Push2DMatrix(vw, vh);
    // The buttons are not drawn while the number panel is shown.
    if (!mpCView3D->mCNumPanelShown.GetBodyBOOL()) {
        mpCGLButton->SetCanvasSize(cw, ch);
        mpCGLButton->DrawButton(false);
    }
    mpCNavigator->Draw(cw, ch, 48, 48);
    if (mpCView3D->mCLoupe.GetBodyBOOL()) mpCHittest->Draw(cw, ch, 128, 128);
    GLPerspective_cls::Pop2DMatrix();
    CheckGLError("DRAW ON SCREEN");
    DrawMessage();
    DrawDragginMessage();
    glFlush();
    SwapBuffers();
    // Requests are cleared only after the swap, so a request made during this frame is served by
    // this frame, not by the next.
    ClearQueue();
    // Images are saved after the swap, so the window shows the frame before any file is written.
    ProcSaveImage(recordNum, record, eyeType, stereoOutput);
}

// Returns a buffer only while recording with an active view, and flags the record view as ready;
// the caller owns the buffer, which ProcSaveImage deletes.
FBO_cls* GLCanvas_cls::GetPCNewFBOForRecord(int size)
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!time || !time->mbRecording || !mpCView3D || !mpCView3D->IsActive()) return nullptr;
    FBO_cls* record = new FBO_cls(size, size, &mpCFBOCurrent, "");
    record->MakeFBO(true, false);
    time->mbRecordViewReady = true;
    return record;
}

// Each record is cleared to the background and the source drawn over it, fitted, through the
// ClampAlpha shader with blending on; two records take the two filtered eyes, one record takes
// mpCFBOOutput.
void GLCanvas_cls::PrepareFBOForRecord(FBO_cls** record, int fit, int recordNum)
{
    ShaderCtrl_cls* shaders = GetPCShaderCtrl();
    for (int k = 0; k < recordNum; ++k) {
        FBO_cls* image = record[k];
        FBO_cls* source = recordNum == 2 ? mpCFBOFiltered[k] : mpCFBOOutput;
        if (!image || !source) continue;
        image->Begin(true, false);
        ClearBuffer("GLBG");
        glEnable(GL_BLEND);
        if (shaders) shaders->BeginShader("ClampAlpha", nullptr);
        source->DrawOnScreen2DFit(image->mWidthFBO, image->mHeightFBO, fit, false, 0);
        if (shaders) shaders->EndShader();
        glDisable(GL_BLEND);
        image->End();
    }
}

wxSize GLCanvas_cls::GetSaveSize()
{
    return GetOutputImageSize();
}

// False when a provider is missing, no record is given or the file sequence check fails; the file
// name is built from the current step and the eye (0 for mono, 1 and 2 for the stereo eyes).
bool GLCanvas_cls::SaveImageFromFBO(FBO_cls* record, int eye)
{
    ImageIO_cls* io = GetPCImageIO();
    ImageOutput_cls* output = GetPCImageOutput();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!io || !output || !time || !record || !output->CheckFileSequence()) return false;
    const wxString path = output->GetModifiedStr(time->GetCurrentStep(), eye);
    return io->SaveImageFromFBO(record, GetSaveSize(), path, output->mCImageAlpha.GetBodyINT() != 0);
}

// Both eye buffers are written into one file, named as eye 0.
bool GLCanvas_cls::SaveImageFromFBOScanLine(FBO_cls** record)
{
    ImageIO_cls* io = GetPCImageIO();
    ImageOutput_cls* output = GetPCImageOutput();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    if (!io || !output || !time || !record[0] || !record[1] || !output->CheckFileSequence()) return false;
    const wxString path = output->GetModifiedStr(time->GetCurrentStep(), 0);
    return io->SaveImageFromFBOScanLine(record, GetSaveSize(), path);
}

// With no first record nothing was rendered for recording; the second, normally null, is still
// deleted.
void GLCanvas_cls::ProcSaveImage(int recordNum, FBO_cls** record, int eyeType, int stereoOutput)
{
    if (!record[0]) {
        delete record[1];
        return;
    }
    ImageIO_cls* io = GetPCImageIO();
    TimeCtrl_cls* time = GetPCTimeCtrl();
    // Failures of saves before this recording were told by their writers: not this recording's.
    if (io && time && mnRecordingSaved != time->mnRecordingCount) {
        io->WaitAll(kSavesWaitMs);
        io->TakeFailure(nullptr, nullptr);
    }
    // Remembered here, so that later frames of the same recording skip the wait above.
    if (time) mnRecordingSaved = time->mnRecordingCount;
    bool saved;
    if (recordNum == 1) {
        saved = SaveImageFromFBO(record[0], 0);
    } else if (eyeType == 3 && stereoOutput == 0) {
        saved = SaveImageFromFBOScanLine(record);
    } else {
        saved = SaveImageFromFBO(record[0], 1);
        // The call comes before &&, so the right eye is saved even after the left one fails.
        saved = SaveImageFromFBO(record[1], 2) && saved;
    }
    // Both records are deleted on every path past this point, before any stop is issued.
    delete record[0];
    delete record[1];
    record[0] = record[1] = nullptr;
    if (!time) return;
    if (!saved) {
        // Rendering on would save nothing: stop, and say why.
        ImageOutput_cls* output = GetPCImageOutput();
        const wxString path = output ? output->mCFileFormat.GetBodySTR() : wxString();
        // A recording's reason goes to the log and stays in the status bar, as an export's.
        if (time->mbSnapshotOnly)
            wxLogWarning(wxGetTranslation("The snapshot could not be saved as \"%s\" (no such folder).\n"), path);
        else
            time->StopRunCommand(wxString::Format(
                wxGetTranslation("Recording stopped: the images cannot be saved as \"%s\" (no such folder).\n"), path));
        // Playback is stopped only if a recording is still running after StopRunCommand.
        if (time->mbRecording) time->StopPlayCommand();
        return;
    }
    // The pictures are written on worker threads: a failed one is heard of at a later frame, and
    // those of the last frame are waited for (within a bound), so that it is heard of too.
    const bool last = time->mbSnapshotOnly || time->GetFrameCurrent() >= time->mCWAMax.GetBodyINT();
    if (io && last) io->WaitAll(kSavesWaitMs);
    wxString failed, why;
    if (io && io->TakeFailure(&failed, &why)) {
        // The frames after it would fail alike; those before it are whole.
        if (time->mbSnapshotOnly)
            wxLogWarning(wxGetTranslation("The snapshot \"%s\" could not be saved: %s\n"), failed, why);
        else
            time->StopRunCommand(
                wxString::Format(wxGetTranslation("Recording stopped: \"%s\" could not be saved: %s\n"), failed, why));
        if (time->mbRecording) time->StopPlayCommand();
        return;
    }
    // A successful snapshot stops playback after its one frame.
    if (time->mbSnapshotOnly) time->StopPlayCommand();
}
