// The "Texture" panel of a material: path with its ".." and "Clear" buttons and switch, offset
// and sequence, mapping, filter and wrap. The page that hosts it handles the two buttons
// (ids 5175 and 5176).
#pragma once

class ConfItemSTR_cls;
class MaterialTexture_cls;
class MultiInputPanel_cls;
class wxWindow;

enum {
    ID_BTN_TEXTURE_OPEN = 5175,
    ID_BTN_TEXTURE_CLEAR = 5176,
};

class MaterialTexturePanel_cls {
public:
    // Stores the rows of the path, offset, mapping and interpolation lines in the texture part
    // and gives the path line's row; the path itself is the row after it.
    static MultiInputPanel_cls* GetPCNewPanelTexture(MaterialTexture_cls& texture, wxWindow* parent,
                                                     ConfItemSTR_cls& unused, int& pathRow);
};
