// The isosurface's panels on the object page: the link, threshold and option panel, and the
// exporter. The page answers the drop-down (a selector of volume boxes), the path button and
// the export button.
#pragma once
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class Isosurface_cls;
class MultiInputPanel_cls;
class wxWindow;

enum {
    ID_BTN_ISOSURFACE_LINK = ID_PANEL_HEAD_BTN_FIRST,
    ID_BTN_ISOSURFACE_EXPORT = ID_DATA_FILE_BTN_FIRST + 1,
    ID_BTN_ISOSURFACE_EXPORT_PATH = ID_DATA_FILE_BTN_FIRST + 6,
};

class IsosurfacePanel_cls {
public:
    // The caller owns the panels. The first carries the object's name, the second is
    // "Exporter"; both record the rows the page colours or hooks.
    static MultiInputPanel_cls* GetPCNewPanel(Isosurface_cls& iso, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelExporter(Isosurface_cls& iso, wxWindow* parent);
    static void SetPathGUIExporter(Isosurface_cls& iso, MultiInputPanel_cls* panel, wxString path);
};
