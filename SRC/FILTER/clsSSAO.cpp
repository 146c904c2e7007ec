#include "FILTER/clsSSAO.h"

SSAO_cls::SSAO_cls(wxString name) : FilterBase_cls("SSAO_cls", name)
{
    mCConfList.Add(&mCQuality, "Quality=", "3", mscUpdateTag);
    mCConfList.Add(&mCFactor, "Factor=", "0.5", mscUpdateTag);
    mCConfList.Add(&mCRadius, "Radius=", "1", mscUpdateTag);
    mCConfList.Add(&mCType, "Type=", "0", mscUpdateTag);
    InitializeAndPushParam(GetPCNewParamGroup("BaseColor", "R", "G", "B"), 0.0, 0.0, 0.0);
}
