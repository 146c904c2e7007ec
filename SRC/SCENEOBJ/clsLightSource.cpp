#include "SCENEOBJ/clsLightSource.h"

const char* const LightSource_cls::msstrTypeName[3] = {"ParallelLight", "PointLight", "SpotLight"};

LightSource_cls::LightSource_cls(ParentObj_cls* parent, wxString type, wxString name) : SceneObj_cls(parent)
{
    mDrawOrder = 4;
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    mCConfList.Add(&mCType, "Type=", wxString::Format("%d", GetTypeFromStr(type)), tag);
    mCConfList.Add(&mCValid, "Valid=", "1", tag);
    mCConfList.Add(&mCXRay, "XRay=", "1", tag);
    mCConfList.Add(&mCCastShadow, "CastShadow=", "1", tag);
    mCConfList.Add(&mCFadeType, "FadeType=", "0", tag);
    mCConfList.Add(&mCCubicMap, "CubicMap=", "1", tag);
    mCConfList.Add(&mCFadeDistance, "FadeDistance=", "1", tag);
    mCConfList.Add(&mCSpotAngle, "SpotAngle=", "35", tag);
    mCConfList.Add(&mCSpotExponent, "SpotExponent=", "0", tag);
    mCConfList.Add(&mCSoftSize, "SoftSize=", "0", tag);
    mStrClassTag = "LightSource_cls";
    Initialize(name);
}

int LightSource_cls::GetTypeFromStr(const wxString& type)
{
    for (int i = 0; i < 3; i++) {
        if (type == msstrTypeName[i]) return i;
    }
    return -1;
}

wxString LightSource_cls::GetStrInitNameCandidate(int type)
{
    return (type >= 0 && type < 3) ? wxString(msstrTypeName[type]) : wxString("InvalidType");
}
