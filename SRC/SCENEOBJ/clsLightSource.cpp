/*
 * Builds a light object. Its items get defaults, the type comes from the type word through the
 * three-name table, and an owned light material is pushed on its attribute list after Initialize.
 * Material parsing and serialising go to that material. GetHalton turns a Halton sample into a
 * soft-shadow offset, and the two static helpers convert between type words and indices.
 */
#include "SCENEOBJ/clsLightSource.h"

#include "CORE/clsHalton.h"
#include "SCENEOBJ/clsMaterialLight.h"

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
    mpCMaterial = new MaterialLight_cls(name, "MaterialLight_cls");
    Initialize(name);
    mLpCAttribute.push_back(mpCMaterial);
    // Tagged at once, so that a light made again by an undo writes its block as before.
    SyncConfListTag();
}

bool LightSource_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    return mpCMaterial->ReadStrLine(in, head, rest);
}

void LightSource_cls::SerializeMaterial(wxString& text)
{
    mpCMaterial->Serialize(text);
}

void LightSource_cls::GetHalton(float& x, float& y, float& z, int sample)
{
    float s = (float)mCSoftSize.GetBodyDOUBLE();
    // With a SoftSize of 2, a parallel light (type 0) spreads over 0.5, while point and spot
    // lights keep 2.
    if (mCType.GetBodyINT() == 0 && s > 0.5f) s = 0.5f;
    Halton_cls* halton = ClassProvider_cls::GetPCHalton();
    // Without a Halton provider, every sample gives a zero offset.
    if (!halton) {
        x = y = z = 0;
        return;
    }
    // The offsets are centred on zero. A Halton value of 0.75 with s = 0.5 gives (0.75 - 0.5) *
    // 0.5 = 0.125.
    x = (float)((halton->GetX(sample) - 0.5) * s);
    y = (float)((halton->GetY(sample) - 0.5) * s);
    z = (float)((halton->GetZ(sample) - 0.5) * s);
}

int LightSource_cls::GetTypeFromStr(const wxString& type)
{
    for (int i = 0; i < 3; i++) {
        // This is an exact, case-sensitive match on the whole word.
        if (type == msstrTypeName[i]) return i;
    }
    return -1;
}

wxString LightSource_cls::GetStrInitNameCandidate(int type)
{
    // Any index outside 0-2, including the -1 of an unknown word, gives "InvalidType".
    return (type >= 0 && type < 3) ? wxString(msstrTypeName[type]) : wxString("InvalidType");
}
