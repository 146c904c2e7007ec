/*
 * Holds the world's render attribute with one keyed group, "Ensemble", mirrored into the conf item
 * "EnsembleSampleFactor=". The ensemble controller finds this attribute on the scene's visible
 * world and reads the group's value at the current time.
 */
#include "SCENEOBJ/clsRenderProp.h"

#include <vector>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsSceneObjCtrl.h"
#include "TIME/clsEnsembleCtrl.h"
#include "TIME/clsTimeCtrl.h"

RenderProp_cls::RenderProp_cls() : Attribute_cls("RenderProp_cls", "RenderProp")
{
    SetToDefaultParam();
}

void RenderProp_cls::SetToDefaultParam()
{
    // The list is cleared first, so calling this again does not register the item twice.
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
    // Without a time controller, the value at time 0 is used.
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    ParamGroup_cls* g = GetPCParamGroup("Ensemble");
    if (!g) return;
    const std::vector<double> v = g->GetVInterpolatedValue(t, false, nullptr, false);
    // An empty result leaves the mirror at its previous value.
    if (!v.empty()) mCEnsembleSampleFactor.SetBodyFromData(v[0]);
}

double EnsembleCtrl_cls::GetSampleFactor()
{
    // The factor lives on the render attribute of the scene's world; no world, factor 1.
    SceneObjCtrl_cls* scene = GetPCSceneObjCtrl();
    SceneObj_cls* world = scene ? scene->GetPCWorld() : nullptr;
    Attribute_cls* render = world ? world->GetPCAttributeFromAttribName("RenderProp_cls", 0) : nullptr;
    ParamGroup_cls* group = render ? render->GetPCParamGroup("Ensemble") : nullptr;
    // Any missing link in the chain (scene, world, attribute or group) gives the factor 1.0.
    if (!group) return 1.0;
    TimeCtrl_cls* time = GetPCTimeCtrl();
    const std::vector<double> v = group->GetVInterpolatedValue(time ? time->GetCurrentNT(false) : 0.0, true, nullptr, false);
    return v.empty() ? 1.0 : v[0];
}
