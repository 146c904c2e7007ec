// The volume box's input panels: the volume panel and the exporter on the object page, the
// shader, texture and option panels on the material page, the interpolation panel on the format
// page and the voxel index on the information page. The pages map the button ids back to the
// box's operations.
#pragma once
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class MultiInputPanel_cls;
class VolumeBox_cls;
class wxWindow;

enum {
    ID_BTN_VOLUME_RELOAD = ID_DATA_FILE_BTN_FIRST,
    ID_BTN_VOLUME_EXPORT,
    ID_BTN_VOLUME_AUTOSCALE = ID_DATA_FILE_BTN_FIRST + 4,
    ID_BTN_VOLUME_PATH,
    ID_BTN_VOLUME_EXPORT_PATH,
};

class VolumeBoxPanel_cls {
public:
    // The caller owns the panels. The volume panel carries the object's name; the others are
    // "Exporter", "VolumeShader", "Texture", "Option", "Interpolate" and "Volume.InfoIndex".
    static MultiInputPanel_cls* GetPCNewPanel(VolumeBox_cls& box, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelExporter(VolumeBox_cls& box, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelShader(VolumeBox_cls& box, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelTexture(VolumeBox_cls& box, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelOption(VolumeBox_cls& box, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelInterpolate(VolumeBox_cls& box, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelInfo(VolumeBox_cls& box, wxWindow* parent);
    // A chosen path into the panel's "Path=" ("PathExporter=") row as a typed, undoable edit;
    // a panel without that row is left alone.
    static void SetPathGUI(VolumeBox_cls& box, MultiInputPanel_cls* panel, wxString path);
    static void SetPathGUIExporter(VolumeBox_cls& box, MultiInputPanel_cls* panel, wxString path);
};
