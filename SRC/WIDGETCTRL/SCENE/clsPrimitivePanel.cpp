/*
 * Builds the primitive's input panel, applies its rule, and passes the texture rules on to the
 * primitive's own material. The builder stores the "Division Depth" row in the primitive and calls
 * HideAndShow once. The texture methods take the material's "Texture" panel, not this one.
 */
#include "WIDGETCTRL/SCENE/clsPrimitivePanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/clsMaterial.h"
#include "SCENEOBJ/clsPrimitive.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/PROPERTY/clsMaterialTexturePanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* PrimitivePanel_cls::GetPCNewPanel(Primitive_cls& primitive, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Primitive", false);
    PanelRows_cls::SetChoices(panel, "PrimitiveType");
    panel->CombineConfItem(primitive.mCType, _("Type"), true);
    // The 0 to 4 limit bounds the next field, the division depth.
    panel->SetLimit(0, 4);
    primitive.miRowDivisionDepth = panel->CombineConfItem(primitive.mCSphereDepth, _("Division Depth"), true);
    panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(primitive.mCXRay, _("X-Ray"), true);
    panel->CombineConfItem(primitive.mCCastShadow, _("Cast Shadow"), true);
    panel->FinishSetting();
    HideAndShow(primitive, panel);
    return panel;
}

bool PrimitivePanel_cls::HideAndShow(Primitive_cls& primitive, MultiInputPanel_cls* panel)
{
    // PublishType runs before the type is read for the row rule.
    primitive.PublishType();
    // Type 2 shows the depth row, and any other type hides it.
    return PanelRows_cls::ShowRow(panel, primitive.miRowDivisionDepth, primitive.mCType.GetBodyINT() == 2);
}

bool PrimitivePanel_cls::HideAndShowTexture(Primitive_cls& primitive, MultiInputPanel_cls* texturePanel)
{
    Material_cls* material = primitive.GetPCMaterial();
    // Without a material, nothing is changed and false is returned.
    return material && MaterialTexturePanel_cls::HideAndShowTexture(*material, texturePanel);
}

void PrimitivePanel_cls::UpdatePathColor(Primitive_cls& primitive, MultiInputPanel_cls* texturePanel)
{
    if (Material_cls* material = primitive.GetPCMaterial())
        MaterialTexturePanel_cls::UpdatePathColor(*material, texturePanel);
}
