/*
 * Averages the ensemble control's jittered samples into one image through the shared accumulation
 * buffer. PrepareBuffer sizes the buffer from a sample, each step's DrawOnBuffer adds that sample,
 * and FinishEnsembleLoop writes the mean over the target.
 */
#include "TIME/DRAW/clsEnsembleCtrlDraw.h"

#include "MYGL/clsFBO.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsTimeCtrl.h"

EnsembleCtrlDraw_cls& EnsembleCtrlDraw_cls::Of(EnsembleCtrl_cls& ctrl)
{
    if (!ctrl.mpCDraw) ctrl.mpCDraw.reset(new EnsembleCtrlDraw_cls(ctrl));
    return static_cast<EnsembleCtrlDraw_cls&>(*ctrl.mpCDraw);
}

void EnsembleCtrlDraw_cls::PrepareBuffer(FBO_cls* sample, bool doubled)
{
    if (!sample) return;
    PrepareAccumBuffer(sample->mWidthFBO * (doubled ? 2 : 1), sample->mColorDepth);
}

void EnsembleCtrlDraw_cls::EnsembleLoopEnd(FBO_cls* sample, int sampleNum, int step, bool jitter)
{
    DrawOnBuffer(sample, sampleNum, step, jitter);
}

void EnsembleCtrlDraw_cls::DrawOnBuffer(FBO_cls* sample, int sampleNum, int step, bool jitter)
{
    if (!mpCFBO || !sample) return;
    float du = 0.0f;
    float dv = 0.0f;
    if (jitter && sample->mWidth > 0) {
        // Read back shifted by half the jitter the sample was rendered with.
        float x = 0.0f;
        float y = 0.0f;
        mrCCtrl.GetSubpixelOffset(step, x, y);
        // The offset is a fraction of a pixel, so dividing by the width turns it into a texture
        // shift: x = 0.5 on a 512-wide sample gives du = -0.25/512.
        du = -0.5f * x / (float)sample->mWidth;
        dv = -0.5f * y / (float)sample->mWidth;
    }
    // Only the loop's first step clears the buffer. The quad spans the buffer's width, so a
    // half-size sample is stretched over a doubled buffer.
    AddSampleToBuffer(sample, sampleNum, mrCCtrl.mnEnsembleStep == 0,
                      mrCCtrl.mCUseGammaForEnsemble.GetBodyBOOL(), true, mpCFBO->mWidth, du, dv);
}

void EnsembleCtrlDraw_cls::FinishEnsembleLoop(FBO_cls* target)
{
    if (!TimeCtrl_cls::IsForceAbort()) DrawFromBuffer(target);
    // Resetting the step here makes the next loop's first sample clear the buffer.
    mrCCtrl.mnEnsembleStep = 0;
}

void EnsembleCtrlDraw_cls::DrawFromBuffer(FBO_cls* target)
{
    CopyMeanToTarget(target, mrCCtrl.mCUseGammaForEnsemble.GetBodyBOOL());
}
