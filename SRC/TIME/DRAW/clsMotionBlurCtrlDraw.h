// The GL part of motion blur: the buffer the time samples are added up in, and the
// accumulation through the exposure program that the ensemble control shares.
#pragma once
#include "CORE/clsDrawPart.h"

class FBO_cls;
class MotionBlurCtrl_cls;

class MotionBlurCtrlDraw_cls : public DrawPart_cls {
public:
    // The control's drawing part, made on first use and deleted with the control.
    static MotionBlurCtrlDraw_cls& Of(MotionBlurCtrl_cls& ctrl);
    explicit MotionBlurCtrlDraw_cls(MotionBlurCtrl_cls& ctrl) : mrCCtrl(ctrl) {}
    ~MotionBlurCtrlDraw_cls() override;

    // The render loop's calls around its blur steps (GUI thread, GL context current).
    void PrepareBuffer(FBO_cls* target);
    void BlurLoopEnd(FBO_cls* target, int sampleNum);
    void DrawOnBuffer(FBO_cls* sample, int sampleNum);
    void FinishBlurLoop(FBO_cls* target);
    void DrawFromBuffer(FBO_cls* target);
    void ClearFBOBuffer();

    MotionBlurCtrl_cls& mrCCtrl;
    FBO_cls* mpCFBO = nullptr;  // accumulation buffer, made on first use
};

// Accumulation shared by the blur and the ensemble controls.
// Creates or resizes the square buffer and builds it with the given colour depth.
void PrepareAccumBuffer(FBO_cls*& accum, int size, int colorDepth);
// Adds the sample's colour texture, weighted 1/sampleNum, over the whole buffer (a quad of
// quadSize pixels, texture shifted by du, dv); the first sample clears the buffer first.
void AddSampleToBuffer(FBO_cls* accum, FBO_cls* sample, int sampleNum, bool clear, bool gamma,
                       bool unclamp, int quadSize, float du, float dv);
// Replaces the target's image by the buffer's mean.
void CopyMeanToTarget(FBO_cls* accum, FBO_cls* target, bool gamma);
