// A light: parallel, point or spot, with its validity, X-ray gizmo and shadow switches, a
// distance fade, cube-map shadows, a spot cone and a soft-shadow size.
#pragma once
#include <wx/string.h>

#include "SCENEOBJ/clsSceneObj.h"

class LightSource_cls : public SceneObj_cls {
public:
    // A type word outside the table leaves "Type=" at -1 until the object's block sets it.
    LightSource_cls(ParentObj_cls* parent, wxString type, wxString name);

    static int GetTypeFromStr(const wxString& type);
    static wxString GetStrInitNameCandidate(int type);
    wxString GetStrInitName() { return GetStrInitNameCandidate((int)mCType.GetBodyINT()); }

    static const char* const msstrTypeName[3];

    ConfItemUINT_cls mCType;
    ConfItemBOOL_cls mCValid;
    ConfItemBOOL_cls mCXRay;
    ConfItemBOOL_cls mCCastShadow;
    ConfItemUINT_cls mCFadeType;
    ConfItemBOOL_cls mCCubicMap;
    ConfItemFLOAT_cls mCFadeDistance;
    ConfItemFLOAT_cls mCSpotAngle;
    ConfItemFLOAT_cls mCSpotExponent;
    ConfItemFLOAT_cls mCSoftSize;
};
