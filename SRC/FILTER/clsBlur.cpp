/*
 * Builds the blur filter's items and its keyed width group, makes the filter by kind, and counts
 * its passes per frame.
 */
#include "FILTER/clsBlur.h"

#include "FILTER/clsFilterTable.h"

Blur_cls::Blur_cls(wxString name) : FilterBase_cls("Blur_cls", name)
{
    mCConfList.Add(&mCType, "Type=", "0", mscUpdateTag);
    mCConfList.Add(&mCKernel, "Kernel=", "1", mscUpdateTag);
    mCConfList.Add(&mCQuality, "Quality=", "3", mscUpdateTag);
    mCConfList.Add(&mCUseGamma, "UseGamma=", "1", mscUpdateTag);
    AddOneDimParam("Width", "W", 0.01);
}

FilterBase_cls* NewFilterOfKind(Blur_cls*, const wxString& name)
{
    return new Blur_cls(name);
}

int Blur_cls::GetIterNum()
{
    // Type 2 gives two directions; for example, type 2 with gamma on gives 4 passes, and type 0
    // with gamma off gives 1.
    const int directions = mCType.GetBodyINT() == 2 ? 2 : 1;
    return mCUseGamma.GetBodyBOOL() ? directions * 2 : directions;
}

