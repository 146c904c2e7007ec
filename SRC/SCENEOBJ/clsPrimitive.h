// A scene object for one of six analytic unit shapes (Empty, Box, Sphere, Plane, Cone,
// Cylinder), chosen by its "Type=" setting.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsSceneObj.h"

class Primitive_cls : public SceneObj_cls {
public:
    // A type word outside the table leaves "Type=" at -1 until the object's block sets it.
    Primitive_cls(ParentObj_cls* parent, wxString type, wxString name);

    static int GetTypeFromStr(const wxString& type);
    static wxString GetStrInitNameCandidate(int type);
    wxString GetStrInitName() { return GetStrInitNameCandidate((int)mCType.GetBodyINT()); }

    static const char* const msstrTypeName[6];

    ConfItemUINT_cls mCType;
    ConfItemINT_cls mCSphereDepth;
    ConfItemBOOL_cls mCCastShadow;
    ConfItemBOOL_cls mCXRay;
};
