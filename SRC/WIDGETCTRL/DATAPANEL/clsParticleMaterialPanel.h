// The particle object's panels on the material page: "Material.Common" (dissolve, passes,
// texture slots, point size, alpha threshold, sphere depth), one panel per own material and
// the "ColorCurve" panel, with the rules that show, hide and enable their rows and the colours
// of the texture paths and the colour swatches. The page maps the button ids back to the
// object's commands.
#pragma once
#include <wx/string.h>

#include "CORE/clsIdRanges.h"

class MaterialParticle_cls;
class MNumPainBase_cls;
class MultiInputPanel_cls;
class Particle_cls;
class wxWindow;

enum {
    ID_BTN_PARTICLE_EMIT_COLOR = ID_MATERIAL_ROW_BTN_FIRST,      // + material index
    ID_BTN_PARTICLE_DIFFUSE_COLOR = ID_MATERIAL_ROW_BTN_FIRST + 10,   // + material index
    ID_BTN_PARTICLE_AMBIENT_COLOR = ID_MATERIAL_ROW_BTN_FIRST + 20,   // + material index
    ID_BTN_PARTICLE_SPECULAR_COLOR = ID_MATERIAL_ROW_BTN_FIRST + 30,  // + material index
    ID_BTN_PARTICLE_CUSTOM_EDIT = ID_MATERIAL_ROW_BTN_FIRST + 40,     // + material index
    ID_BTN_PARTICLE_CURVE_SEND = ID_CURVE_SEND_BTN_FIRST,      // + colour-curve index
    ID_BTN_PARTICLE_CURVE_DELETE = ID_MATERIAL_LIST_BTN_FIRST,
    ID_BTN_PARTICLE_CURVE_ADD,
    ID_BTN_PARTICLE_MATERIAL_DELETE,
    ID_BTN_PARTICLE_TEXTURE_ADD = ID_TEXTURE_BTN_FIRST,
    ID_BTN_PARTICLE_TEXTURE_DELETE,
    ID_BTN_PARTICLE_TEXTURE_PATH,    // + texture slot
    ID_BTN_PARTICLE_MATERIAL_ADD = ID_MATERIAL_ADD_BTN_FIRST,
};

class ParticleMaterialPanel_cls {
public:
    // The caller owns the panels.
    static MultiInputPanel_cls* GetPCNewPanelCommon(Particle_cls& particle, wxWindow* parent);
    // Own material i, named "Material." + i; "+" only on the last material's panel (and not
    // when the object has as many materials as it can hold), "Delete" there from two on.
    static MultiInputPanel_cls* GetPCNewPanelMaterial(Particle_cls& particle, wxWindow* parent, int i);
    static MultiInputPanel_cls* GetPCNewPanelMaterial(MaterialParticle_cls& material, wxWindow* parent,
                                                      wxString panelName, int index, bool addEnabled,
                                                      bool deleteEnabled);
    static MultiInputPanel_cls* GetPCNewPanelColorCurve(Particle_cls& particle, wxWindow* parent);

    // Object-level rules on the pane's first panel ("Material.Common"); non-zero when a row
    // changed visibility.
    static int HideAndShowMaterialCommon(Particle_cls& particle, MNumPainBase_cls* pane);
    // The rules of one material's panel; non-zero when a row changed visibility.
    static int HideAndShowMaterial(MaterialParticle_cls& material, MultiInputPanel_cls* panel);
    // The texture paths by load status and every own material's swatches.
    static void UpdateButtonColorMaterial(Particle_cls& particle, MNumPainBase_cls* pane);
    static void UpdateButtonColor(MaterialParticle_cls& material, MNumPainBase_cls* pane);
};
