// The GL part of motion blur: the buffer the time samples are added up in; and the
// accumulation buffer with its exposure-program drawing that the ensemble part shares.
#pragma once
#include "CORE/clsDrawPart.h"

class FBO_cls;
class MotionBlurCtrl_cls;

// A square buffer that samples are added up in, each weighted by 1/count, and whose mean
// replaces a target's image.
class AccumBufferDraw_cls : public DrawPart_cls {
public:
    ~AccumBufferDraw_cls() override;
    void ClearFBOBuffer();

    FBO_cls* mpCFBO = nullptr;  // made on first use

protected:
    // Creates or resizes the buffer and builds it with the given colour depth.
    void PrepareAccumBuffer(int size, int colorDepth);
    // Adds the sample's colour texture, weighted 1/sampleNum, over the whole buffer (a quad of
    // quadSize pixels, texture shifted by du, dv); the first sample clears the buffer first.
    void AddSampleToBuffer(FBO_cls* sample, int sampleNum, bool clear, bool gamma, bool unclamp, int quadSize,
                           float du, float dv);
    // Replaces the target's image by the buffer's mean.
    void CopyMeanToTarget(FBO_cls* target, bool gamma);
};

class MotionBlurCtrlDraw_cls : public AccumBufferDraw_cls {
public:
    // The control's drawing part, made on first use and deleted with the control.
    static MotionBlurCtrlDraw_cls& Of(MotionBlurCtrl_cls& ctrl);
    explicit MotionBlurCtrlDraw_cls(MotionBlurCtrl_cls& ctrl) : mrCCtrl(ctrl) {}

    // The render loop's calls around its blur steps (GUI thread, GL context current).
    void PrepareBuffer(FBO_cls* target);
    void BlurLoopEnd(FBO_cls* target, int sampleNum);
    void DrawOnBuffer(FBO_cls* sample, int sampleNum);
    void FinishBlurLoop(FBO_cls* target);
    void DrawFromBuffer(FBO_cls* target);

    MotionBlurCtrl_cls& mrCCtrl;
};
