/*
 * Builds the light's input panel and shows or hides its lines by type and fade type. GetPCNewPanel
 * stores the rows of the fade distance, the spot line and the cube-map line in the light.
 * HideAndShow reads those rows back, so it must be given the panel they came from.
 */
#include "WIDGETCTRL/SCENE/clsLightSourcePanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/clsLightSource.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* LightSourcePanel_cls::GetPCNewPanel(LightSource_cls& light, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "LightSource", false);
    panel->CombineSizer(2, _("Type/Fade"), true);
    // The list order fixes the type numbers that HideAndShow tests: 0 is parallel, 1 is point and
    // 2 is spot.
    wxString types[3] = {_("Parallel Light"), _("Point Light"), _("SpotLight")};
    panel->SetChoiceList(3, types);
    panel->CombineConfItem(light.mCType, "", true);
    wxString fades[3] = {_("No Fade"), _("power 1"), _("power 2")};
    panel->SetChoiceList(3, fades);
    panel->CombineConfItem(light.mCFadeType, "", true);
    light.miRowFade = panel->CombineConfItem(light.mCFadeDistance, _("Fade Distance"), true);
    light.miRowSpot = panel->CombineSizer(2, _("Spot Angle/Exp."), true);
    // Both keyed into the material's "SpotParam" by the object page.
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(light.mCSpotAngle, "", true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(light.mCSpotExponent, "", true);
    // This limit and step bound only "Soft Size".
    panel->SetLimit(0, 10);
    panel->mdNextStep = 1;
    panel->CombineConfItem(light.mCSoftSize, _("Soft Size"), true);
    panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(light.mCXRay, _("X-Ray"), true);
    panel->CombineConfItem(light.mCCastShadow, _("Cast Shadow"), true);
    light.miRowCubicMap = panel->CombineSizer(1, " ", true);
    panel->CombineConfItem(light.mCCubicMap, _("Use Cubic Map"), true);
    panel->FinishSetting();
    return panel;
}

bool LightSourcePanel_cls::HideAndShow(LightSource_cls& light, MultiInputPanel_cls* panel)
{
    // For example, a parallel light with "No Fade" hides all three rows, while a spot light with
    // "power 1" shows all three.
    const long long type = light.mCType.GetBodyINT();
    // Each ShowRow is called before the || so every row is updated even once a change was seen.
    bool changed = PanelRows_cls::ShowRow(panel, light.miRowCubicMap, type != 0);
    changed = PanelRows_cls::ShowRow(panel, light.miRowSpot, type == 2) || changed;
    changed = PanelRows_cls::ShowRow(panel, light.miRowFade, light.mCFadeType.GetBodyINT() != 0) || changed;
    return changed;
}
