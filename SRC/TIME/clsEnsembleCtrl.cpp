#include "TIME/clsEnsembleCtrl.h"

#include <climits>
#include <cmath>
#include <vector>

#include "CORE/clsConfItemRow.h"

EnsembleCtrl_cls::EnsembleCtrl_cls()
{
    SetToDefaultParam();
}

void EnsembleCtrl_cls::SetToDefaultParam()
{
    ResetConfList(mCConfList, "EnsembleCtrl", "VIEW3D::PROPERTY_RENDER", {
        {&mCUseEnsemble, "UseEnsemble=", "0"},
        {&mCEnsembleHalf, "EnsembleHalf=", "0"},
        {&mCEnsembleSampleNum, "EnsembleSampleNum=", "4"},
        {&mCUseGammaForEnsemble, "UseGammaForEnsemble=", "1"},
    });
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
