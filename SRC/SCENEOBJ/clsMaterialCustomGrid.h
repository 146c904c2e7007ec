// The material of a custom grid: its drawing colour "Emission" and opacity "AlphaFactor" as
// keyed groups, with the option switches. "Emit=" and "AlphaFactor=" mirror the groups for the
// grid's own panel only; they are no lines of the project text. The GL colour is
// DRAW/clsMaterialCustomGridDraw.
#pragma once
#include <wx/string.h>

#include <istream>

#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsMaterialOption.h"

class MaterialCustomGrid_cls : public Attribute_cls, public MaterialOption_cls {
public:
    MaterialCustomGrid_cls(wxString instanceName, wxString ownerName);

    void SyncConfListTag(wxString objectName) { SetConfListTagForSceneObjAttribute(GetStrName(), objectName); }
    // The groups' keyed values at the current time into the two items.
    void SetMaterialInfo();
    // Edited item values as keys at the current time, addressed through the grid's name.
    void SyncMaterialCustomGrid(wxString objectName);
    void Serialize(wxString& out) { SerializeMaterialBlock(out); }
    bool ReadStrLine(std::wistream& in, wxString tag, wxString rest) { return ReadStrLineMaterialBlock(in, tag, rest); }

    ConfItemFLOATARRAY_cls mCEmit;   // "Emit=", not registered
    ConfItemFLOAT_cls mCAlphaFactor;  // "AlphaFactor=", not registered
    wxString mStrPanelName;           // the panel built last
    int mIndexColorButton = -1;       // its colour button's row
};
