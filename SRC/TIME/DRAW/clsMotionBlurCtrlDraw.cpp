/*
 * Averages the motion blur control's time samples in one offscreen buffer and writes their mean
 * back over a target. AccumBufferDraw_cls owns that square FBO, which PrepareAccumBuffer makes or
 * resizes and ClearFBOBuffer or the destructor frees; the ensemble part shares it. Each sample is
 * blended in additively with weight 1/count, and the first one clears the buffer. CopyMeanToTarget
 * then replaces the target's image with the sum.
 */
#include "TIME/DRAW/clsMotionBlurCtrlDraw.h"

#include <GL/gl.h>

#include "GLSL/clsShaderCtrl.h"
#include "GLSL/clsShaderParams.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLExtention.h"
#include "TIME/clsMotionBlurCtrl.h"

MotionBlurCtrlDraw_cls& MotionBlurCtrlDraw_cls::Of(MotionBlurCtrl_cls& ctrl)
{
    if (!ctrl.mpCDraw) ctrl.mpCDraw.reset(new MotionBlurCtrlDraw_cls(ctrl));
    return static_cast<MotionBlurCtrlDraw_cls&>(*ctrl.mpCDraw);
}

AccumBufferDraw_cls::~AccumBufferDraw_cls()
{
    ClearFBOBuffer();
}

void AccumBufferDraw_cls::ClearFBOBuffer()
{
    // Nulling the pointer lets PrepareAccumBuffer make a new buffer later, and a repeated call
    // does no harm.
    delete mpCFBO;
    mpCFBO = nullptr;
}

void MotionBlurCtrlDraw_cls::PrepareBuffer(FBO_cls* target)
{
    if (!target) return;
    PrepareAccumBuffer(target->mWidthFBO, target->mColorDepth);
}

void MotionBlurCtrlDraw_cls::BlurLoopEnd(FBO_cls* target, int sampleNum)
{
    DrawOnBuffer(target, sampleNum);
}

void MotionBlurCtrlDraw_cls::DrawOnBuffer(FBO_cls* sample, int sampleNum)
{
    if (!mpCFBO || !sample) return;
    AddSampleToBuffer(sample, sampleNum, mrCCtrl.mnBlurStep == 0, mrCCtrl.mCUseGammaForBlur.GetBodyBOOL(),
                      false, sample->mWidth, 0.0f, 0.0f);
}

void MotionBlurCtrlDraw_cls::FinishBlurLoop(FBO_cls* target)
{
    DrawFromBuffer(target);
    // Going back to step 0 means the next loop's first sample clears the buffer instead of adding
    // to the old sum.
    mrCCtrl.mnBlurStep = 0;
}

void MotionBlurCtrlDraw_cls::DrawFromBuffer(FBO_cls* target)
{
    CopyMeanToTarget(target, mrCCtrl.mCUseGammaForBlur.GetBodyBOOL());
}

// ---------------------------------------------------------------------------------------------
// Accumulation

void AccumBufferDraw_cls::PrepareAccumBuffer(int size, int colorDepth)
{
    if (!mpCFBO) {
        mpCFBO = new FBO_cls(size, size, nullptr, "");
    } else {
        mpCFBO->SetGeometryFBO(size, size);
    }
    mpCFBO->SetColorDepth(colorDepth);
    mpCFBO->MakeFBO(true, false);
}

// Draws the source's colour texture over the destination through the exposure program, with
// the current colour's alpha as weight and the blend (GL_ONE, dstFactor).
static void DrawThroughExposure(FBO_cls* dest, bool clear, FBO_cls* source, float weight, float gamma,
                                GLenum dstFactor, bool unclamp, int quadSize, float du, float dv)
{
    dest->Begin(clear, false);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    if (unclamp) {
        if (GLExtentions_cls* ext = ClassProvider_cls::GetPCGLExtentions()) ext->ClampColor(0);
    }
    glColor4f(1.0f, 1.0f, 1.0f, weight);
    glEnable(GL_TEXTURE_2D);
    ExposureParams_cls params;
    params.mGamma = gamma;
    ShaderCtrl_cls* shader = ClassProvider_cls::GetPCShaderCtrl();
    if (shader) shader->BeginExposure(&params);
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    // With GL_ONE as the destination factor each draw adds to what is there; with GL_ZERO it
    // replaces it.
    glBlendFunc(GL_ONE, dstFactor);
    source->DrawOnScreen2D(quadSize, quadSize, quadSize, quadSize, 0, 0, true, du, dv, GL_DECAL);
    if (shader) shader->EndShader();
    glPopAttrib();
    dest->End();
}

void AccumBufferDraw_cls::AddSampleToBuffer(FBO_cls* sample, int sampleNum, bool clear, bool gamma, bool unclamp,
                                            int quadSize, float du, float dv)
{
    if (!mpCFBO || !sample) return;
    // A count below 1 is taken as 1, so the weight stays finite. With 4 samples each adds 0.25 of
    // itself, and the four sum to their mean.
    if (sampleNum < 1) sampleNum = 1;
    DrawThroughExposure(mpCFBO, clear, sample, 1.0f / (float)sampleNum, gamma ? 2.2f : 1.0f, GL_ONE,
                        unclamp, quadSize, du, dv);
}

void AccumBufferDraw_cls::CopyMeanToTarget(FBO_cls* target, bool gamma)
{
    // Nothing was added (no buffer was ever prepared): the target keeps its own image.
    if (!mpCFBO || !target) return;
    // 0.4545 is about 1/2.2, which undoes the 2.2 gamma the samples were added with.
    DrawThroughExposure(target, true, mpCFBO, 1.0f, gamma ? 0.4545f : 1.0f, GL_ZERO, false,
                        target->mWidth, 0.0f, 0.0f);
}
