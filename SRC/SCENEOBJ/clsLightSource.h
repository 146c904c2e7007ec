// A light: parallel, point or spot, with its validity, X-ray gizmo and shadow switches, a
// distance fade, cube-map shadows, a spot cone and a soft-shadow size.
#pragma once
#include <wx/string.h>

#include <istream>

#include "SCENEOBJ/clsFaceOn.h"
#include "SCENEOBJ/clsSceneObj.h"

class MaterialLight_cls;

class LightSource_cls : public SceneObj_cls, public FaceOn_cls {
public:
    // A type word outside the table leaves "Type=" at -1 until the object's block sets it.
    LightSource_cls(ParentObj_cls* parent, wxString type, wxString name);

    static int GetTypeFromStr(const wxString& type);
    static wxString GetStrInitNameCandidate(int type);
    wxString GetStrInitName() { return GetStrInitNameCandidate((int)mCType.GetBodyINT()); }

    static const char* const msstrTypeName[3];

    MaterialLight_cls* GetPCMaterial() { return mpCMaterial; }
    // A point or spot light with "CubicMap=" on renders its shadow map as six cube faces.
    bool UsesCubeMap() const { return mCType.GetBodyINT() != 0 && mCCubicMap.GetBodyBOOL(); }
    bool ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest);
    void SerializeMaterial(wxString& text);
    // The soft-shadow offset of a sample: Halton point minus 0.5, times "SoftSize=" (at most
    // 0.5 for a parallel light).
    void GetHalton(float& x, float& y, float& z, int sample);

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
    MaterialLight_cls* mpCMaterial = nullptr;  // owned by the attribute list
    // Rows of the panel last built: fade distance, spot cone, cube map.
    int miRowFade = -1;
    int miRowSpot = -1;
    int miRowCubicMap = -1;
};
