// The streamline object's input panels: the object panel (file path, offset, X-ray, reload) on
// the object page; the line-property, shader, material, texture and option panels on the
// material page; the format and interpolation panels on the format page; with the rules that
// show and hide their rows and the colours of the material swatches. The pages map the button
// ids back to the object's operations.
#pragma once
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class MaterialStreamline_cls;
class MNumPainBase_cls;
class MultiInputPanel_cls;
class Streamline_cls;
class wxWindow;

enum {
    ID_BTN_STREAMLINE_EMIT_COLOR = ID_MATERIAL_ROW_BTN_FIRST,  // + material index (the page handles 0 to 9)
    ID_BTN_STREAMLINE_MATERIAL_DELETE = ID_MATERIAL_LIST_BTN_LAST,
    ID_BTN_STREAMLINE_RELOAD,
    ID_BTN_STREAMLINE_PATH = ID_DATA_PATH_BTN_LAST,
    ID_BTN_STREAMLINE_MATERIAL_ADD = ID_MATERIAL_ADD_BTN_FIRST,
};

class StreamlinePanel_cls {
public:
    // The caller owns the panels. The object panel carries the object's name; the others are
    // "LineProperty", "StreamlineShader", "Material." + i, "Format.Main" and "Interpolate".
    static MultiInputPanel_cls* GetPCNewPanel(Streamline_cls& object, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelLineProp(Streamline_cls& object, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelShader(Streamline_cls& object, wxWindow* parent);
    // Material i: "+" enabled on the last material's panel, "Delete" there from two on.
    static MultiInputPanel_cls* GetPCNewPanelMaterial(Streamline_cls& object, wxWindow* parent, int i);
    static MultiInputPanel_cls* GetPCNewPanelMaterial(MaterialStreamline_cls& material, wxWindow* parent, wxString name,
                                                      int index, bool canAdd, bool canDelete);
    static MultiInputPanel_cls* GetPCNewPanelFormatMain(Streamline_cls& object, wxWindow* parent);
    static MultiInputPanel_cls* GetPCNewPanelInterpolate(Streamline_cls& object, wxWindow* parent);

    // A chosen path into the panel's "Path=" row as a typed, undoable edit; a panel without
    // that row is left alone.
    static void SetPathGUI(Streamline_cls& object, MultiInputPanel_cls* panel, wxString path);
    // "Mapping Type" only for polygon lines; true when its visibility changed.
    static bool HideAndShowShader(Streamline_cls& object, MultiInputPanel_cls* panel);
    // The first material's texture rows by its path: "Clear" enabled and the offset and
    // interpolation rows shown only with a texture; its mapping row always hidden (the
    // material's own mapping type serves). True when a row changed visibility.
    static bool HideAndShowTexture(Streamline_cls& object, MultiInputPanel_cls* pane, int firstRow);
    // Every material's swatch in the colour of its "Emit=".
    static void UpdateButtonColor(Streamline_cls& object, MNumPainBase_cls* pane);
    static void UpdateButtonColor(MaterialStreamline_cls& material, MNumPainBase_cls* pane);
};
