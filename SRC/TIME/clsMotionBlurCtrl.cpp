#include "TIME/clsMotionBlurCtrl.h"

#include <climits>

MotionBlurCtrl_cls::MotionBlurCtrl_cls()
{
    SetToDefaultParam();
}

void MotionBlurCtrl_cls::SetToDefaultParam()
{
    ConfItemList_cls& list = mCConfList;
    list.Clear();
    list.SetTag("MotionBlurCtrl");
    const wxString tag = "VIEW3D::PROPERTY_RENDER";
    list.Add(&mCUseMotionBlur, "UseMotionBlur=", "0", tag);
    list.Add(&mCUseGammaForBlur, "UseGammaForBlur=", "1", tag);
    list.Add(&mCBlurLength, "BlurLength=", "0.5", tag);
    list.Add(&mCBlurQuality, "BlurQuality=", "4", tag);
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
    if (!mCUseMotionBlur.GetBodyBOOL()) return 1;
    return GetBlurQualitySafe();
}
