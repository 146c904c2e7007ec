#include "FILTER/clsFocalBlur.h"

FocalBlur_cls::FocalBlur_cls(wxString name) : FilterBase_cls("FocalBlur_cls", name)
{
    mCConfList.Add(&mCQuality, "Quality=", "3", mscUpdateTag);
    mCConfList.Add(&mCType, "Type=", "1", mscUpdateTag);
    mCConfList.Add(&mCUseGamma, "UseGamma=", "1", mscUpdateTag);
}
