// Motion blur: one frame rendered at several slightly later moments and averaged. Holds the
// settings block "MotionBlurCtrl", the index of the time sample being rendered (which the clock
// reads to place that sample in time) and the buffer the samples are added up in.
#pragma once
#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"

class FBO_cls;

class MotionBlurCtrl_cls : public ConfListContainer_cls, public ClassProvider_cls {
public:
    MotionBlurCtrl_cls();
    ~MotionBlurCtrl_cls();

    void SetToDefaultParam();

    // "BlurQuality=" when motion blur is on, else 1; never below 1.
    int GetBlurSampleNum();
    // "BlurQuality=" as a divisor: a project value below 1 counts as 1.
    int GetBlurQualitySafe();
    void SetBlurStep(int step) { mnBlurStep = step; }
    int GetBlurStep() const { return mnBlurStep; }

    // The render loop's calls around its blur steps (GUI thread, GL context current).
    void PrepareBuffer(FBO_cls* target);
    void BlurLoopEnd(FBO_cls* target, int sampleNum);
    void DrawOnBuffer(FBO_cls* sample, int sampleNum);
    void FinishBlurLoop(FBO_cls* target);
    void DrawFromBuffer(FBO_cls* target);
    void ClearFBOBuffer();

    ConfItemBOOL_cls mCUseMotionBlur;
    ConfItemBOOL_cls mCUseGammaForBlur;
    ConfItemINT_cls mCBlurQuality;
    ConfItemFLOAT_cls mCBlurLength;
    int mnBlurStep = 0;          // index of the time sample being rendered
    FBO_cls* mpCFBO = nullptr;   // accumulation buffer, made on first use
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
