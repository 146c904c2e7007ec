// A scene object for one of six analytic unit shapes (Empty, Box, Sphere, Plane, Cone,
// Cylinder), chosen by its "Type=" setting, with its surface material. It also answers the
// boolean modifiers' inside test in its unit space. The drawing is
// SCENEOBJ/DRAW/clsPrimitiveDraw.h.
#pragma once
#include <wx/string.h>

#include <atomic>
#include <istream>

#include "SCENEOBJ/clsSceneObj.h"

class Material_cls;

class Primitive_cls : public SceneObj_cls {
public:
    // A type word outside the table leaves "Type=" at -1 until the object's block sets it.
    Primitive_cls(ParentObj_cls* parent, wxString type, wxString name);

    static int GetTypeFromStr(const wxString& type);
    static wxString GetStrInitNameCandidate(int type);
    wxString GetStrInitName() { return GetStrInitNameCandidate((int)mCType.GetBodyINT()); }

    // Whether a point of the unit space lies in the shape (bounds included; an Empty or an
    // unknown type holds every point). Safe on worker threads: it reads the type the GUI
    // thread published last, never the text of "Type=".
    bool IsInside(float x, float y, float z) const;
    // Publishes the current "Type=" for the inside test (GUI thread; the drawing does it, and a
    // boolean modifier does before it starts its workers).
    void PublishType();
    // "SphereDepth=" kept within the sphere's five levels.
    int GetSphereDepth() const;

    Material_cls* GetPCMaterial() { return mpCMaterial; }
    bool ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest);
    void SerializeMaterial(wxString& text);

    static const char* const msstrTypeName[6];

    ConfItemUINT_cls mCType;
    ConfItemINT_cls mCSphereDepth;
    ConfItemBOOL_cls mCCastShadow;
    ConfItemBOOL_cls mCXRay;
    Material_cls* mpCMaterial = nullptr;  // owned by the attribute list
    int miRowDivisionDepth = -1;          // row of "Division Depth" in the panel last built

private:
    std::atomic<int> mnTypeForWorkers{-1};
};
