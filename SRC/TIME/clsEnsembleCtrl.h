// Ensemble sampling: one frame rendered several times at the same moment with the projection
// shifted by a fraction of a pixel, and averaged. Holds the settings block "EnsembleCtrl" and
// the index of the sample being rendered; the sample count also drives dithered transparency.
// The buffer the samples are added up in belongs to its drawing part
// (TIME/DRAW/clsEnsembleCtrlDraw.h).
#pragma once
#include <memory>

#include "CORE/clsClassProvider.h"
#include "CORE/clsConfListContainer.h"
#include "CORE/clsDrawPart.h"

class EnsembleCtrl_cls : public ConfListContainer_cls, public ClassProvider_cls {
public:
    EnsembleCtrl_cls();

    void SetToDefaultParam();

    // "EnsembleSampleNum=" times the world's sample factor when on, else 1; never below 1.
    int GetEnsembleSampleNum();
    // Jitter of sample step in pixels: a 2 by 2 grid of half pixels below 16 samples, a 4 by 4
    // grid of quarter pixels from 16 on.
    void GetSubpixelOffset(int step, float& x, float& y);
    void SetEnsembleStep(int step) { mnEnsembleStep = step; }
    int GetEnsembleStep() const { return mnEnsembleStep; }

    ConfItemBOOL_cls mCUseEnsemble;
    ConfItemBOOL_cls mCEnsembleHalf;
    ConfItemINT_cls mCEnsembleSampleNum;
    ConfItemBOOL_cls mCUseGammaForEnsemble;
    int mnEnsembleStep = 0;                 // index of the sample being rendered
    std::unique_ptr<DrawPart_cls> mpCDraw;  // the accumulation buffer, made on first use

private:
    // The keyframed factor of the world's render property; 1 without a world. Defined with
    // the render property (SCENEOBJ/clsRenderProp.cpp), which owns it.
    double GetSampleFactor();
};
