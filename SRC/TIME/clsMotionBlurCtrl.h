// Motion blur: one frame rendered at several slightly later moments and averaged. Holds the
// settings block "MotionBlurCtrl" and the index of the time sample being rendered (which the
// clock reads to place that sample in time). The buffer the samples are added up in belongs to
// its drawing part (TIME/DRAW/clsMotionBlurCtrlDraw.h).
#pragma once
#include <memory>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsDrawPart.h"

class MotionBlurCtrl_cls : public ConfListContainer_cls, public ClassProvider_cls {
public:
    MotionBlurCtrl_cls();

    void SetToDefaultParam();

    // "BlurQuality=" when motion blur is on, else 1; never below 1.
    int GetBlurSampleNum();
    // "BlurQuality=" as a divisor: a project value below 1 counts as 1.
    int GetBlurQualitySafe();
    void SetBlurStep(int step) { mnBlurStep = step; }
    int GetBlurStep() const { return mnBlurStep; }

    ConfItemBOOL_cls mCUseMotionBlur;
    ConfItemBOOL_cls mCUseGammaForBlur;
    ConfItemINT_cls mCBlurQuality;
    ConfItemFLOAT_cls mCBlurLength;
    int mnBlurStep = 0;                    // index of the time sample being rendered
    std::unique_ptr<DrawPart_cls> mpCDraw;  // the accumulation buffer, made on first use
};
