// The material of a streamline object: the emission colour and an alpha factor as keyed groups,
// the blend type (alpha or additive), the texture-coordinate mapping of the polygon lines, a
// free label, and the option and texture mix-ins. The panel edits plain copies of the two groups
// (the mirror items, never saved) and SyncMaterialStreamline turns an edit into keys. Colour and
// blend function are set by DRAW/clsMaterialStreamlineDraw; the panel is
// WIDGETCTRL/DATAPANEL/clsStreamlinePanel.
#pragma once
#include <wx/string.h>

#include <istream>

#include "CORE/clsConfItem.h"
#include "SCENEOBJ/clsAttribute.h"
#include "SCENEOBJ/clsMaterialOption.h"
#include "SCENEOBJ/clsMaterialTexture.h"

class MaterialStreamline_cls : public Attribute_cls, public MaterialOption_cls, public MaterialTexture_cls {
public:
    // Instance name ("Material." + number) and the owning object's name.
    MaterialStreamline_cls(wxString name, wxString objectName);
    ~MaterialStreamline_cls() override;

    // The blend factors of the own "BlendType=": 1 additive, anything else alpha blending.
    bool IsAdditive() const { return mCBlendTypeOwn.GetBodyINT() == 1; }
    // "Emission" and "AlphaFactor" at nt with their expressions; alpha 1 without the factor.
    void GetColor(double nt, bool useAlphaFactor, float rgba[4]);

    // Groups into the mirror items at the current time.
    void SetMaterialInfo();
    // Mirror items into the groups at the current time: a key for every member that differs.
    void SyncMaterialStreamline(wxString objectName);
    void SyncConfListTag(wxString objectName);

    // The block "ReadMaterial::Begin" ... "ReadMaterial::End" and its reader (false for any
    // other first item, without reading from the stream).
    void Serialize(wxString& text) { SerializeMaterialBlock(text); }
    bool ReadStrLine(std::wistream& stream, wxString tag, wxString line);

    ConfItemSTR_cls mCCustomName;
    ConfItemUINT_cls mCColorCurveDepend;  // written with the material; drawing ignores it
    ConfItemUINT_cls mCBlendTypeOwn;      // 0 alpha blending, 1 additive
    ConfItemUINT_cls mCMappingType;       // polygon lines: 0 segment UV, 1 streamline UV

    // Mirror items: the panel's copies of the groups, outside the list.
    ConfItemFLOATARRAY_cls mCEmit;
    ConfItemFLOAT_cls mCAlphaFactor;

    // The panel built last: its window name and the row of its colour swatch.
    int mIndexSwatch = -1;
    wxString mStrPanelName;
};
