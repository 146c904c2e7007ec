// The light material of a light source: its ambient, diffuse and specular colours, their
// common strength and the spot angle and exponent, all keyed groups. Instance name "Property";
// the list stays untagged until the light first gets a new name. The GL light colours are
// DRAW/clsMaterialLightDraw.
#pragma once
#include <wx/string.h>

#include <istream>

#include "SCENEOBJ/clsAttribute.h"

class MaterialLight_cls : public Attribute_cls {
public:
    MaterialLight_cls(wxString ownerName, wxString className);

    void SyncConfListTag(wxString objectName) { SetConfListTagForSceneObjAttribute(GetStrName(), objectName); }
    void Serialize(wxString& out) { SerializeMaterialBlock(out); }
    bool ReadStrLine(std::wistream& in, wxString tag, wxString rest) { return ReadStrLineMaterialBlock(in, tag, rest); }
};
