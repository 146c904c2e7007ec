// The isosurface: the surface at which the voxels of a volume box, linked by name, cross an
// animated threshold. It reads no files itself: each draw lets the linked box prepare its
// frame and hands the box's render-ready voxels to its marching-cubes extractor, which
// extracts again only when the data, the threshold or the welding choice changed. It can
// write each frame as an OBJ file during an export run. Its drawing is
// DRAW/clsIsosurfaceDraw; its panels are WIDGETCTRL/DATAPANEL/clsIsosurfacePanel.
#pragma once
#include <wx/string.h>

#include <istream>

#include "CORE/clsConfItem.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsExporterBase.h"
#include "SCENEOBJ/clsBox.h"

class IsosurfProp_cls;
class MarchingCube_cls;
class Material_cls;
class VolumeBox_cls;

class Isosurface_cls : public DataViewerBase_cls, public ExporterBase_cls, public Box_cls {
public:
    Isosurface_cls(ParentObj_cls* parent, wxString name);
    ~Isosurface_cls() override;

    // The volume box that "VolumeLink=" names, or null (no such object, or not a volume box).
    VolumeBox_cls* GetPCLinkedVolume();
    // The threshold at the current time, as a fraction of the voxel type's full range.
    float GetLevel();
    // Writes the current extraction to the export file of the current step once in an export
    // run, unless the exporter refuses (missing folder, existing file); a refusal or a file
    // that cannot be written stops the export with the reason. True when the step is written.
    bool ExportSnap();

    bool ReadStrLineMaterial(std::wistream& in, wxString head, wxString rest);
    void SerializeMaterial(wxString& text);

    ConfItemSTR_cls mCVolumeLink;
    ConfItemBOOL_cls mCCastShadow;
    ConfItemUINT_cls mCOptimize;  // 0 as extracted, 1 welded
    ConfItemBOOL_cls mCUseVBO;
    // Bound to the panel's "X-Ray" row only: not saved, and no pass reads it.
    ConfItemBOOL_cls mCXRay;
    int mRowThreshold = 0;  // the threshold's row in the object panel

    Material_cls* mpCMaterial = nullptr;  // owned by the attribute list
    IsosurfProp_cls* mpCProp = nullptr;   // owned by the attribute list
    MarchingCube_cls* mpCMarchingCube;    // owned
};
