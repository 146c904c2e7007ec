// The primitive's input panel "Primitive", with "Division Depth" shown for spheres only.
#pragma once

class MultiInputPanel_cls;
class Primitive_cls;
class wxWindow;

class PrimitivePanel_cls {
public:
    // The caller owns the panel; the primitive keeps the row of the last one built.
    static MultiInputPanel_cls* GetPCNewPanel(Primitive_cls& primitive, wxWindow* parent);
    // True when "Division Depth" changed visibility.
    static bool HideAndShow(Primitive_cls& primitive, MultiInputPanel_cls* panel);
    // The rules of the own material's "Texture" panel (on the material page): its option rows
    // by "TexturePath=", and the path field's colour by whether its files are there.
    static bool HideAndShowTexture(Primitive_cls& primitive, MultiInputPanel_cls* texturePanel);
    static void UpdatePathColor(Primitive_cls& primitive, MultiInputPanel_cls* texturePanel);
};
