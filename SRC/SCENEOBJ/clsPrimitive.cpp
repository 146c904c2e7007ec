/*
 * A primitive is one analytic unit shape picked from a six-word table by its "Type=" index. The
 * constructor registers the settings and the material, then publishes the type to an atomic copy.
 * IsInside reads that copy, so worker threads never touch the setting's text.
 */
#include "SCENEOBJ/clsPrimitive.h"

#include "SCENEOBJ/clsMaterial.h"

const char* const Primitive_cls::msstrTypeName[6] = {"Empty", "Box", "Sphere", "Plane", "Cone", "Cylinder"};

Primitive_cls::Primitive_cls(ParentObj_cls* parent, wxString type, wxString name) : SceneObj_cls(parent)
{
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    // The default is the table index of the word; for example, "Sphere" gives "2".
    mCConfList.Add(&mCType, "Type=", wxString::Format("%d", GetTypeFromStr(type)), tag);
    mCConfList.Add(&mCSphereDepth, L"SphereDepth=", L"2", tag);
    mCConfList.Add(&mCCastShadow, L"CastShadow=", L"1", tag);
    mCConfList.Add(&mCXRay, L"XRay=", L"0", tag);
    mStrClassTag = "Primitive_cls";
    mpCMaterial = new Material_cls(name, "Primitive_cls");
    Initialize(name);
    mLpCAttribute.push_back(mpCMaterial);
    // The attributes are retagged with the object's final name, which Initialize may have chosen
    // when the given name was empty.
    SyncConfListTag();
    PublishType();
}

int Primitive_cls::GetTypeFromStr(const wxString& type)
{
    for (int i = 0; i < 6; i++) {
        if (type == msstrTypeName[i]) return i;
    }
    return -1;
}

wxString Primitive_cls::GetStrInitNameCandidate(int type)
{
    return (type >= 0 && type < 6) ? wxString(msstrTypeName[type]) : wxString("InvalidType");
}

void Primitive_cls::PublishType()
{
    const long long type = mCType.GetBodyINT();
    // An out-of-range type is published as -1, which IsInside treats as holding every point.
    mnTypeForWorkers.store(type >= 0 && type < 6 ? (int)type : -1);
}

int Primitive_cls::GetSphereDepth() const
{
    const long long depth = mCSphereDepth.GetBodyINT();
    // The depth is clamped to 0..4; for example, 7 gives 4 and -3 gives 0.
    return depth < 0 ? 0 : depth > 4 ? 4 : (int)depth;
}

bool Primitive_cls::IsInside(float x, float y, float z) const
{
    switch (mnTypeForWorkers.load()) {
    case 1:
        return -1 <= x && x <= 1 && -1 <= y && y <= 1 && -1 <= z && z <= 1;
    case 2:
        return (x * x + y * y) + z * z <= 1;
    case 3:
        // The plane is taken as the half-space at and below z = 0.
        return z <= 0;
    case 4:
        // The radius shrinks linearly from 1 at z = -1 to 0 at z = 1. At z = 0 the squared bound
        // is 1 * 0.25, so the radius is 0.5.
        return -1 <= z && z <= 1 && x * x + y * y <= (1 - z) * (1 - z) * 0.25f;
    case 5:
        return -1 <= z && z <= 1 && x * x + y * y <= 1;
    default:
        return true;
    }
}

bool Primitive_cls::ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest)
{
    return mpCMaterial->ReadStrLine(in, head, rest);
}

void Primitive_cls::SerializeMaterial(wxString& text)
{
    mpCMaterial->Serialize(text);
}
