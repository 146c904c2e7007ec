#include "TIME/clsMotionBlurCtrl.h"

#include <GL/gl.h>

#include <climits>

#include "GLSL/clsShaderCtrl.h"
#include "GLSL/clsShaderParams.h"
#include "MYGL/clsFBO.h"
#include "MYGL/clsGLExtention.h"

MotionBlurCtrl_cls::MotionBlurCtrl_cls()
{
    SetToDefaultParam();
}

MotionBlurCtrl_cls::~MotionBlurCtrl_cls()
{
    ClearFBOBuffer();
}

void MotionBlurCtrl_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    list.Clear();
    list.SetTag("MotionBlurCtrl");
    const wxString tag = "VIEW3D::PROPERTY_RENDER";
    list.Add(&mCUseMotionBlur, "UseMotionBlur=", "0", tag);
    list.Add(&mCUseGammaForBlur, "UseGammaForBlur=", "1", tag);
    list.Add(&mCBlurLength, "BlurLength=", "0.5", tag);
    list.Add(&mCBlurQuality, "BlurQuality=", "4", tag);
}

int MotionBlurCtrl_cls::GetBlurQualitySafe()
{
    long long q = mCBlurQuality.GetBodyINT();
    if (q < 1) return 1;
    if (q > INT_MAX) return INT_MAX;
    return (int)q;
}

int MotionBlurCtrl_cls::GetBlurSampleNum()
{
    if (!mCUseMotionBlur.GetBodyBOOL()) return 1;
    return GetBlurQualitySafe();
}

void MotionBlurCtrl_cls::PrepareBuffer(FBO_cls* target)
{
    if (!target) return;
    PrepareAccumBuffer(mpCFBO, target->mWidthFBO, target->mColorDepth);
}

void MotionBlurCtrl_cls::BlurLoopEnd(FBO_cls* target, int sampleNum)
{
    DrawOnBuffer(target, sampleNum);
}

void MotionBlurCtrl_cls::DrawOnBuffer(FBO_cls* sample, int sampleNum)
{
    if (!mpCFBO || !sample) return;
    AddSampleToBuffer(mpCFBO, sample, sampleNum, mnBlurStep == 0, mCUseGammaForBlur.GetBodyBOOL(),
                      false, sample->mWidth, 0.0f, 0.0f);
}

void MotionBlurCtrl_cls::FinishBlurLoop(FBO_cls* target)
{
    DrawFromBuffer(target);
    mnBlurStep = 0;
}

void MotionBlurCtrl_cls::DrawFromBuffer(FBO_cls* target)
{
    CopyMeanToTarget(mpCFBO, target, mCUseGammaForBlur.GetBodyBOOL());
}

void MotionBlurCtrl_cls::ClearFBOBuffer()
{
    delete mpCFBO;
    mpCFBO = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Accumulation

void PrepareAccumBuffer(FBO_cls*& accum, int size, int colorDepth)
{
    if (!accum) {
        accum = new FBO_cls(size, size, nullptr, "");
    } else {
        accum->SetGeometryFBO(size, size);
    }
    accum->SetColorDepth(colorDepth);
    accum->MakeFBO(true, false);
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
    glBlendFunc(GL_ONE, dstFactor);
    source->DrawOnScreen2D(quadSize, quadSize, quadSize, quadSize, 0, 0, true, du, dv, GL_DECAL);
    if (shader) shader->EndShader();
    glPopAttrib();
    dest->End();
}

void AddSampleToBuffer(FBO_cls* accum, FBO_cls* sample, int sampleNum, bool clear, bool gamma,
                       bool unclamp, int quadSize, float du, float dv)
{
    if (!accum || !sample) return;
    if (sampleNum < 1) sampleNum = 1;
    DrawThroughExposure(accum, clear, sample, 1.0f / (float)sampleNum, gamma ? 2.2f : 1.0f, GL_ONE,
                        unclamp, quadSize, du, dv);
}

void CopyMeanToTarget(FBO_cls* accum, FBO_cls* target, bool gamma)
{
    // Nothing was added (no buffer was ever prepared): the target keeps its own image.
    if (!accum || !target) return;
    DrawThroughExposure(target, true, accum, 1.0f, gamma ? 0.4545f : 1.0f, GL_ZERO, false,
                        target->mWidth, 0.0f, 0.0f);
}
