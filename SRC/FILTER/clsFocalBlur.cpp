/*
 * Builds the focal-blur filter with three plain items and no keyed group, defines its kind's
 * factory and computes the width ratio handed to its programs.
 */
#include "FILTER/clsFocalBlur.h"

#include "FILTER/clsFilterTable.h"

FocalBlur_cls::FocalBlur_cls(wxString name) : FilterBase_cls("FocalBlur_cls", name)
{
    mCConfList.Add(&mCQuality, "Quality=", "3", mscUpdateTag);
    mCConfList.Add(&mCType, "Type=", "1", mscUpdateTag);
    mCConfList.Add(&mCUseGamma, "UseGamma=", "1", mscUpdateTag);
}

FilterBase_cls* NewFilterOfKind(FocalBlur_cls*, const wxString& name)
{
    return new FocalBlur_cls(name);
}

float FocalBlur_cls::GetWidthRatio(float widthBase, float focalDistance)
{
    if (focalDistance == 0.0f) return 0.0f;
    return widthBase / focalDistance;
}

