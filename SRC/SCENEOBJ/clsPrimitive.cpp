#include "SCENEOBJ/clsPrimitive.h"

const char* const Primitive_cls::msstrTypeName[6] = {"Empty", "Box", "Sphere", "Plane", "Cone", "Cylinder"};

Primitive_cls::Primitive_cls(ParentObj_cls* parent, wxString type, wxString name) : SceneObj_cls(parent)
{
    const wxString tag = "VIEW3D::PROPERTY_OBJECT";
    mCConfList.Add(&mCType, "Type=", wxString::Format("%d", GetTypeFromStr(type)), tag);
    mCConfList.Add(&mCSphereDepth, "SphereDepth=", "2", tag);
    mCConfList.Add(&mCCastShadow, "CastShadow=", "1", tag);
    mCConfList.Add(&mCXRay, "XRay=", "0", tag);
    mStrClassTag = "Primitive_cls";
    Initialize(name);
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
