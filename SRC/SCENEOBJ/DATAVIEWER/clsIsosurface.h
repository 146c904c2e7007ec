// The isosurface: the surface at which the voxels of a volume box, linked by name, cross an
// animated threshold. It reads no files itself: each draw lets the linked box prepare its
// frame and hands the box's render-ready voxels to its marching-cubes extractor, which
// extracts again only when the data, the threshold or the welding choice changed. It can
// write each step as an OBJ file during an export run, built from that step's voxels only.
// Its drawing is DRAW/clsIsosurfaceDraw; its panels are WIDGETCTRL/DATAPANEL/clsIsosurfacePanel.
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
    // Writes the surface of the current step to its export file once in an export run, built
    // from the linked box's voxels of the step at the step's threshold (the box prepared for
    // the step before). A refusal (missing folder, existing file), a box that is missing or
    // does not hold the step's voxels, and a file that cannot be written stop the export with
    // the reason. A surface without triangles is written as an empty file and said in the
    // log. True when the step is written.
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

private:
    // The log line of a step whose surface has no triangles: the step, the level against the
    // data's range (of 16-bit voxels when wide) and the file written.
    wxString GetStrEmptyNote(const wxString& file, float level, bool wide) const;
};
