/*
 * Plans and runs the per-light shadow steps of one frame. The step range comes from the scene's
 * valid and shadow-casting light counts, PrepareBuffer sizes the accumulation target from the
 * frame, ShadowLoopEnd adds each step's frame image into it, and FinishSBLoop draws the sum back
 * into the frame. SetShadowBufferStep has to be called before each step so that IsFirstStep can
 * tell DrawOnBuffer to clear the sum on the first one. Both directions share one exposure draw,
 * and both skip their work once an abort is requested.
 */
#include "MYGL/clsShadowBufferCtrl.h"

#include <GL/gl.h>

#include "CORE/clsClassProvider.h"
#include "GLSL/clsShaderCtrl.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLExtention.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsTimeCtrl.h"

ShadowBufferCtrl_cls::ShadowBufferCtrl_cls() {}

ShadowBufferCtrl_cls::~ShadowBufferCtrl_cls()
{
    ClearFBOBuffer();
}

int ShadowBufferCtrl_cls::GetShadowBufferSampleIni(bool useVolume, bool useMap, int lightNum,
                                                   int shadowLightNum)
{
    // Without shadow volumes or maps a frame is a single step, 0 to 1.
    if (!useVolume && !useMap) return 0;
    const int l = lightNum < 1 ? 1 : lightNum;
    const int s = shadowLightNum < 0 ? 0 : shadowLightNum;
    // Step 0 draws the lights without shadows, so it is skipped when every light casts: 3 lights
    // with 3 casters start at 1, and 3 lights with 1 caster start at 0.
    return l == s ? 1 : 0;
}

int ShadowBufferCtrl_cls::GetShadowBufferSampleNum(bool useVolume, bool useMap, int,
                                                   int shadowLightNum)
{
    if (!useVolume && !useMap) return 1;
    // One step per caster after step 0: 1 caster gives end 2, so steps 0 and 1, or just step 1
    // when that caster is the only light.
    return (shadowLightNum < 0 ? 0 : shadowLightNum) + 1;
}

// The scene's valid lights (1 without any) and its shadow-casting ones.
static void SceneLights(int& lights, int& shadowLights)
{
    SceneObjCtrl_cls* scene = ClassProvider_cls::GetPCSceneObjCtrl();
    // Without a scene the counts are 1 light and no casters, which gives the single step 0.
    lights = scene ? scene->GetActiveLightNumRoot(false) : 1;
    shadowLights = scene ? scene->GetActiveLightNumRoot(true) : 0;
}

int ShadowBufferCtrl_cls::GetShadowBufferSampleIni(bool useVolume, bool useMap)
{
    int lights, shadowLights;
    SceneLights(lights, shadowLights);
    return GetShadowBufferSampleIni(useVolume, useMap, lights, shadowLights);
}

int ShadowBufferCtrl_cls::GetShadowBufferSampleNum(bool useVolume, bool useMap)
{
    int lights, shadowLights;
    SceneLights(lights, shadowLights);
    return GetShadowBufferSampleNum(useVolume, useMap, lights, shadowLights);
}

void ShadowBufferCtrl_cls::SetShadowBufferStep(int step, int first)
{
    mCurrentStep = step;
    mFirstStep = first;
}

bool ShadowBufferCtrl_cls::PrepareBuffer(FBO_cls* frame, bool twice)
{
    if (!frame) return false;
    // A frame 512 wide gives a 512 x 512 target, or 1024 x 1024 with twice.
    const int size = twice ? frame->mWidthFBO * 2 : frame->mWidthFBO;
    if (!mpCFBOBuffer)
        mpCFBOBuffer = new FBO_cls(size, size, nullptr, "");
    else
        mpCFBOBuffer->SetGeometryFBO(size, size);
    mpCFBOBuffer->SetColorDepth(frame->mColorDepth);
    return mpCFBOBuffer->MakeFBO(true, false);
}

void ShadowBufferCtrl_cls::ShadowLoopEnd(FBO_cls* frame)
{
    if (!TimeCtrl_cls::IsForceAbort()) DrawOnBuffer(frame);
}

void ShadowBufferCtrl_cls::FinishSBLoop(FBO_cls* frame)
{
    if (!TimeCtrl_cls::IsForceAbort()) DrawFromBuffer(frame);
    // Reset even after an abort, so no first-step index outlives the loop.
    mFirstStep = 0;
}

namespace {
// Draws the texture over the whole n x n square of the begun target through the exposure
// program: added to what is there (gamma 2.2) or replacing it (gamma 0.4545).
void DrawThroughExposure(ShaderCtrl_cls* shaders, TextureBase_cls* from, int n, bool add)
{
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    // Unclamped colour lets the running sum grow past 1 before it is mapped back.
    if (add) GLExtentions_cls().ClampColor(GL_FALSE);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_TEXTURE_2D);
    ExposureParams_cls params;
    params.mGamma = add ? 2.2f : 0.4545f;
    shaders->BeginExposure(&params);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    if (add)
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    else
        glBlendFunc(GL_ONE, GL_ZERO);
    // noBlend is true so that the draw keeps the blend set here instead of switching to its own
    // alpha blend.
    from->DrawOnScreen2D(n, n, n, n, 0, 0, true, 0, 0, GL_DECAL);
    shaders->EndShader();
    glPopAttrib();
}
}  // namespace

void ShadowBufferCtrl_cls::DrawOnBuffer(FBO_cls* frame)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    // Without a usable sum or a frame image there is nothing to add; the buffers log why.
    if (!frame || !frame->IsUsable() || !mpCFBOBuffer || !mpCFBOBuffer->IsUsable() || !shaders) return;
    // Transparent black, so the first step's clear starts the sum from zero.
    glClearColor(0, 0, 0, 0);
    mpCFBOBuffer->Begin(IsFirstStep(), false);  // the first step starts the sum
    DrawThroughExposure(shaders, frame, mpCFBOBuffer->mWidth, true);
    mpCFBOBuffer->End();
}

void ShadowBufferCtrl_cls::DrawFromBuffer(FBO_cls* frame)
{
    ShaderCtrl_cls* shaders = ClassProvider_cls::GetPCShaderCtrl();
    if (!frame || !frame->IsUsable() || !mpCFBOBuffer || !mpCFBOBuffer->IsUsable() || !shaders) return;
    glClearColor(0, 0, 0, 0);
    frame->Begin(true, false);
    // Gamma 0.4545 is about 1/2.2, the inverse of the adding pass.
    DrawThroughExposure(shaders, mpCFBOBuffer, frame->mWidth, false);
    frame->End();
}

void ShadowBufferCtrl_cls::ClearFBOBuffer()
{
    delete mpCFBOBuffer;
    mpCFBOBuffer = nullptr;
}
