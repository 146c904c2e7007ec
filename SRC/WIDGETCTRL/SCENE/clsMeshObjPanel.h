// The mesh object's input panels: the object panel (file, colour source, options, reload) and
// the Wavefront format panel.
#pragma once
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class MeshObj_cls;
class MultiInputPanel_cls;
class wxWindow;

enum {
    ID_BTN_MESH_PATH = ID_DATA_FILE_BTN_FIRST + 7,
    ID_BTN_RELOAD = ID_DATA_FILE_BTN_FIRST,
};

class MeshObjPanel_cls {
public:
    // The caller owns the panels.
    static MultiInputPanel_cls* GetPCNewPanel(MeshObj_cls& mesh, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelFormatWavefrontObj(MeshObj_cls& mesh, wxWindow* parent);
    // The chosen file into the panel's "Path=" row, as one undoable edit.
    static void SetPathGUI(MeshObj_cls& mesh, MultiInputPanel_cls* panel, wxString path);
};
