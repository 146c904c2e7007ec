/*
 * Builds the glare filter with three plain items, three one-value keyed groups and a three-member
 * group "Enh./Fade" starting at 1.0, 0.9 and 0.0, plus its factory.
 */
#include "FILTER/clsGlare.h"

#include "FILTER/clsFilterTable.h"

Glare_cls::Glare_cls(wxString name) : FilterBase_cls("Glare_cls", name)
{
    mCConfList.Add(&mCType, "Type=", "0", mscUpdateTag);
    mCConfList.Add(&mCQuality, "Quality=", "3", mscUpdateTag);
    mCConfList.Add(&mCNumber, "Number=", "3", mscUpdateTag);
    AddOneDimParam("Width", "W", 0.01);
    AddOneDimParam("Offset", "O", 0.0);
    AddOneDimParam("Crit", "C", 0.7);
    InitializeAndPushParam(GetPCNewParamGroup("Enh./Fade", "En", "Fa", ""), 1.0, 0.9, 0.0);
}

FilterBase_cls* NewFilterOfKind(Glare_cls*, const wxString& name)
{
    return new Glare_cls(name);
}

