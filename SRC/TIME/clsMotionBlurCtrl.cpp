/*
 * Fills the motion-blur settings with their defaults and turns the raw "BlurQuality=" item into a
 * sample count, clamped to 1 to INT_MAX so it can serve as a divisor.
 */
#include "TIME/clsMotionBlurCtrl.h"

#include <climits>

#include "CORE/clsConfItemRow.h"

MotionBlurCtrl_cls::MotionBlurCtrl_cls()
{
    SetToDefaultParam();
}

void MotionBlurCtrl_cls::SetToDefaultParam()
{
    ResetConfList(mCConfList, "MotionBlurCtrl", "VIEW3D::PROPERTY_RENDER", {
        {&mCUseMotionBlur, "UseMotionBlur=", "0"},
        {&mCUseGammaForBlur, "UseGammaForBlur=", "1"},
        {&mCBlurLength, "BlurLength=", "0.5"},
        {&mCBlurQuality, "BlurQuality=", "4"},
    });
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
    // With blur off a frame is one sample, whatever the quality says.
    if (!mCUseMotionBlur.GetBodyBOOL()) return 1;
    return GetBlurQualitySafe();
}
