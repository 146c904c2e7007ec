#include "MODIFIER/clsTrimming.h"

#include "CORE/clsClassProvider.h"
#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

Trimming_cls::Trimming_cls(wxString name, wxString owner) : ModifierBase_cls("Trimming_cls", name)
{
    SetConfListTagForSceneObjAttribute(name, owner);
    mCConfList.Add(&mCGlobal, "Global=", "0", "");
    mCConfList.Add(&mCSmooth, "Smooth=", "0", "");
    mCConfList.Add(&mCTrimType, "TrimType=", "0", "");
    mCConfList.Add(&mCSmoothWidth, "SmoothWidth=", "0.1", "");
    mCConfList.Add(&mCThinningFactor, "ThinningFactor=", "0", "");
    for (const char* axis : {"X Min/Max", "Y Min/Max", "Z Min/Max"})
        InitializeAndPushParam(GetPCNewParamGroup(axis, "Min", "Max", ""), 0, 1, 0);
    InitializeAndPushParam(GetPCNewParamGroup("Thinning", "W", "F", ""), 0.1, 0, 0);
}

void Trimming_cls::Execute(double* min, double* max)
{
    if (!IsValid()) return;
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double nt = time ? time->GetCurrentNT(false) : 0.0;
    const char* axes[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
    for (int k = 0; k < 3; k++) {
        ParamGroup_cls* g = GetPCParamGroup(axes[k]);
        if (!g || g->mVCParameter.size() < 2) continue;
        const std::vector<double> v = g->GetVInterpolatedValue(nt, true, nullptr, false);
        if (v.size() < 2) continue;
        min[k] = v[0];
        max[k] = v[1];
    }
}
