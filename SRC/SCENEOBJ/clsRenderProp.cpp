#include "SCENEOBJ/clsRenderProp.h"

#include <vector>

#include "PARAMETER/clsParamGroup.h"
#include "TIME/clsTimeCtrl.h"

RenderProp_cls::RenderProp_cls() : Attribute_cls("RenderProp_cls", "RenderProp")
{
    SetToDefaultParam();
}

void RenderProp_cls::SetToDefaultParam()
{
    mCConfList.Clear();
    mCConfList.SetTag("RenderProp");
    mCConfList.Add(&mCEnsembleSampleFactor, "EnsembleSampleFactor=", "1", "VIEW3D::PROPERTY_OBJECT");
    InitializeAndPushParam(GetPCNewParamGroup("Ensemble", "fac", "", ""), 1.0, 0.0, 0.0);
}

void RenderProp_cls::SyncProp(wxString owner)
{
    SyncronizeParamAndConf(owner, "Ensemble", mCEnsembleSampleFactor);
}

void RenderProp_cls::SetPropInfo()
{
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    ParamGroup_cls* g = GetPCParamGroup("Ensemble");
    if (!g) return;
    const std::vector<double> v = g->GetVInterpolatedValue(t, false, nullptr, false);
    if (!v.empty()) mCEnsembleSampleFactor.SetBodyFromData(v[0]);
}
