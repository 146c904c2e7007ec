// The GL part of ensemble sampling: the buffer the jittered samples are added up in.
#pragma once
#include "TIME/DRAW/clsMotionBlurCtrlDraw.h"

class FBO_cls;
class EnsembleCtrl_cls;

class EnsembleCtrlDraw_cls : public AccumBufferDraw_cls {
public:
    // The control's drawing part, made on first use and deleted with the control.
    static EnsembleCtrlDraw_cls& Of(EnsembleCtrl_cls& ctrl);
    explicit EnsembleCtrlDraw_cls(EnsembleCtrl_cls& ctrl) : mrCCtrl(ctrl) {}

    // The render loop's calls around its ensemble steps (GUI thread, GL context current).
    // With doubled set the buffer is twice the sample width (samples rendered at half size).
    void PrepareBuffer(FBO_cls* sample, bool doubled);
    void EnsembleLoopEnd(FBO_cls* sample, int sampleNum, int step, bool jitter);
    void DrawOnBuffer(FBO_cls* sample, int sampleNum, int step, bool jitter);
    // Skips the copy-back while an abort is requested.
    void FinishEnsembleLoop(FBO_cls* target);
    void DrawFromBuffer(FBO_cls* target);

    EnsembleCtrl_cls& mrCCtrl;
};
