#include "SCENEOBJ/clsWorld.h"

#include <vector>

#include "PARAMETER/clsParamGroup.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsRenderProp.h"
#include "TIME/clsTimeCtrl.h"

int World_cls::msSBSampleNum = 1;

World_cls::World_cls(ParentObj_cls* parent, wxString name) : SceneObj_cls(parent)
{
    mDrawOrder = 3;
    mStrClassTag = "World_cls";
    Initialize(name);
    mpCFogProp = new FogProp_cls;
    mpCRenderProp = new RenderProp_cls;
    mLpCAttribute.push_back(mpCFogProp);
    mLpCAttribute.push_back(mpCRenderProp);
    // Tagged after the name from the start: under the attributes' own tags ("FogProp",
    // "RenderProp") two worlds would take each other's commands, and a world renamed before
    // it was saved would not find its settings in its own block again.
    SyncConfListTag();
}

static void GroupColor(FogProp_cls* fog, const char* group, float* rgba)
{
    TimeCtrl_cls* time = ClassProvider_cls::GetPCTimeCtrl();
    const double t = time ? time->GetCurrentNT(false) : 0.0;
    ParamGroup_cls* g = fog ? fog->GetPCParamGroup(group) : nullptr;
    std::vector<double> v = g ? g->GetVInterpolatedValue(t, true, nullptr, false) : std::vector<double>();
    v.resize(3, 0.0);
    for (int i = 0; i < 3; i++) rgba[i] = (float)v[(size_t)i];
    rgba[3] = 1.0f;
}

void World_cls::GetFogColor(float* rgba)
{
    GroupColor(mpCFogProp, "FogColor", rgba);
}

void World_cls::GetObjColor(float* rgba)
{
    GroupColor(mpCFogProp, "ObjColor", rgba);
}

int World_cls::GetFogType()
{
    return (int)mpCFogProp->mCFogType.GetBodyINT();
}

int World_cls::GetFogCode()
{
    return (int)(mpCFogProp->mCFogType.GetBodyINT() + 10 * mpCFogProp->mCFogDistance.GetBodyINT() +
                 100 * mpCFogProp->mCFogOverwriteObj.GetBodyINT());
}

void World_cls::SyncPropWorld()
{
    mpCFogProp->SyncProp(GetStrName());
    mpCRenderProp->SyncProp(GetStrName());
}

void World_cls::SetPropInfo()
{
    mpCFogProp->SetPropInfo();
    mpCRenderProp->SetPropInfo();
}

void World_cls::SerializeFog(wxString& text)
{
    mpCFogProp->Serialize(text);
}

bool World_cls::ReadStrLineFog(std::wistream& in, wxString line, wxString second)
{
    return ReadStrLineAttribute(in, mpCFogProp, line, second);
}
