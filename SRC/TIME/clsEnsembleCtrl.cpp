#include "TIME/clsEnsembleCtrl.h"

#include <climits>
#include <cmath>

#include "MYGL/clsFBO.h"
#include "TIME/clsMotionBlurCtrl.h"
#include "TIME/clsTimeCtrl.h"

EnsembleCtrl_cls::EnsembleCtrl_cls()
{
    SetToDefaultParam();
}

EnsembleCtrl_cls::~EnsembleCtrl_cls()
{
    ClearFBOBuffer();
}

void EnsembleCtrl_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    list.Clear();
    list.SetTag("EnsembleCtrl");
    const wxString tag = "VIEW3D::PROPERTY_RENDER";
    list.Add(&mCUseEnsemble, "UseEnsemble=", "0", tag);
    list.Add(&mCEnsembleHalf, "EnsembleHalf=", "0", tag);
    list.Add(&mCEnsembleSampleNum, "EnsembleSampleNum=", "4", tag);
    list.Add(&mCUseGammaForEnsemble, "UseGammaForEnsemble=", "1", tag);
}

double EnsembleCtrl_cls::GetSampleFactor()
{
    // The factor lives on the world object of the scene; no scene, no world.
    return 1.0;
}

int EnsembleCtrl_cls::GetEnsembleSampleNum()
{
    if (!mCUseEnsemble.GetBodyBOOL()) return 1;
    const float n = (float)mCEnsembleSampleNum.GetBodyINT() * (float)GetSampleFactor();
    // A count below 1 (a small factor, or 0 from a project) would leave the render loop with
    // no sample to average: at least one is rendered.
    if (!(n >= 1.0f)) return 1;
    if (n >= 2147483520.0f) return INT_MAX;
    return (int)n;
}

void EnsembleCtrl_cls::GetSubpixelOffset(int step, float& x, float& y)
{
    if (GetEnsembleSampleNum() <= 15) {
        x = (float)(step % 2) * 0.5f;
        y = (float)((step / 2) % 2) * 0.5f;
    } else {
        x = (float)(step % 4) * 0.25f;
        y = (float)((step / 4) % 4) * 0.25f;
    }
}

void EnsembleCtrl_cls::PrepareBuffer(FBO_cls* sample, bool doubled)
{
    if (!sample) return;
    PrepareAccumBuffer(mpCFBO, sample->mWidthFBO * (doubled ? 2 : 1), sample->mColorDepth);
}

void EnsembleCtrl_cls::EnsembleLoopEnd(FBO_cls* sample, int sampleNum, int step, bool jitter)
{
    DrawOnBuffer(sample, sampleNum, step, jitter);
}

void EnsembleCtrl_cls::DrawOnBuffer(FBO_cls* sample, int sampleNum, int step, bool jitter)
{
    if (!mpCFBO || !sample) return;
    float du = 0.0f;
    float dv = 0.0f;
    if (jitter && sample->mWidth > 0) {
        // Read back shifted by half the jitter the sample was rendered with.
        float x = 0.0f;
        float y = 0.0f;
        GetSubpixelOffset(step, x, y);
        du = -0.5f * x / (float)sample->mWidth;
        dv = -0.5f * y / (float)sample->mWidth;
    }
    AddSampleToBuffer(mpCFBO, sample, sampleNum, mnEnsembleStep == 0,
                      mCUseGammaForEnsemble.GetBodyBOOL(), true, mpCFBO->mWidth, du, dv);
}

void EnsembleCtrl_cls::FinishEnsembleLoop(FBO_cls* target)
{
    if (!TimeCtrl_cls::msbForceAbort) DrawFromBuffer(target);
    mnEnsembleStep = 0;
}

void EnsembleCtrl_cls::DrawFromBuffer(FBO_cls* target)
{
    CopyMeanToTarget(mpCFBO, target, mCUseGammaForEnsemble.GetBodyBOOL());
}

void EnsembleCtrl_cls::ClearFBOBuffer()
{
    delete mpCFBO;
    mpCFBO = nullptr;
}
