// A custom grid: reference lines in a coordinate plane, concentric circles or grids on the
// faces of a cube, with optional axis and corner-coordinate labels drawn as text items. Its
// colour comes from its own grid material. The drawing is SCENEOBJ/DRAW/clsCustomGridDraw.h.
#pragma once
#include <wx/string.h>

#include <istream>

#include "SCENEOBJ/clsSceneObj.h"
#include "SCENEOBJ/clsTextItem.h"

class MaterialCustomGrid_cls;

class CustomGrid_cls : public SceneObj_cls, public TextItemCtrl_cls {
public:
    CustomGrid_cls(ParentObj_cls* parent, wxString name);
    ~CustomGrid_cls() override;

    // The labels of the current settings, one per line: the axis texts (planar kinds with
    // "GridAxis=" on), then the four corner coordinates (planar kinds with "GridCoord=" on).
    wxString GetStrLabelText();

    MaterialCustomGrid_cls* GetPCMaterial() { return mpCMaterial; }
    void SetMaterialInfo();
    void SyncMaterialCustomGrid();
    void SerializeMaterial(wxString& text);
    bool ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest);

    ConfItemUINT_cls mCGridType;  // 0-2 planar, 3-5 circular, 6 cubic
    ConfItemFLOAT_cls mCGridMin;
    ConfItemFLOAT_cls mCGridMax;
    ConfItemINT_cls mCGridNum;
    ConfItemFLOAT_cls mCGridLineWidth;
    ConfItemBOOL_cls mCGridAxis;
    ConfItemBOOL_cls mCGridCoord;
    ConfItemBOOL_cls mCScale3D;
    ConfItemSTR_cls mCTextFontDesc;
    ConfItemFLOAT_cls mCGridTextScale;
    ConfItemBOOL_cls mCXRay;
    ConfItemBOOL_cls mCDepthTest;
    MaterialCustomGrid_cls* mpCMaterial = nullptr;  // owned by the attribute list
};
