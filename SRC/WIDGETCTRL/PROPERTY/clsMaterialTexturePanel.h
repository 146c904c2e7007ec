// The "Texture" panel of a material: path with its ".." and "Clear" buttons and switch, offset
// and sequence, mapping, filter and wrap. The page that hosts it handles the two buttons
// (ids 5175 and 5176).
#pragma once
#include "CORE/clsIdRanges.h"

class ConfItemSTR_cls;
class MaterialTexture_cls;
class MultiInputPanel_cls;
class wxWindow;

enum {
    ID_BTN_TEXTURE_OPEN = ID_MATERIAL_PAGE_BTN_FIRST + 1,
    ID_BTN_TEXTURE_CLEAR,
};

class MaterialTexturePanel_cls {
public:
    // Stores the rows of the path, offset, mapping and interpolation lines in the texture part
    // and gives the path line's row; the path itself is the row after it.
    static MultiInputPanel_cls* GetPCNewPanelTexture(MaterialTexture_cls& texture, wxWindow* parent,
                                                     ConfItemSTR_cls& unused, int& pathRow);
    // Without a texture ("None") the "Clear" button is disabled and the offset, mapping and
    // interpolation rows are hidden; true when a row changed visibility.
    static bool HideAndShowTexture(MaterialTexture_cls& texture, MultiInputPanel_cls* panel);
    // The path field in the error colour while its files are missing, the warning colour when
    // only a replacement was found, white otherwise (and for "None").
    static void UpdatePathColor(MaterialTexture_cls& texture, MultiInputPanel_cls* panel);
};
