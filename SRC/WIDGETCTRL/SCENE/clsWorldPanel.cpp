/*
 * Builds the world's "Fog" and "Render" panels for the object page. Building "Fog" stores in the
 * world the indices of its lines and colour buttons. HideAndShowFog uses those indices to show or
 * hide lines by the fog type, and UpdateButtonColor uses them to paint the two buttons. Two local
 * helpers fill choice lists from the string provider and show one row with a bounds check.
 */
#include "WIDGETCTRL/SCENE/clsWorldPanel.h"

#include <wx/intl.h>

#include "CORE/clsClassProvider.h"
#include "CORE/clsColorRGBA.h"
#include "SCENEOBJ/clsFogProp.h"
#include "SCENEOBJ/clsRenderProp.h"
#include "SCENEOBJ/clsWorld.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/WX/clsStringProvider.h"

namespace {

// Gives the next choice item the provider's list under key; without a provider the item gets no
// list.
void SetChoices(MultiInputPanel_cls* panel, const char* key)
{
    StringProvider_cls* strings = ClassProvider_cls::GetPCStringProvider();
    if (strings) panel->SetChoiceList((unsigned)strings->GetAstrCount(key), strings->GetAstr(key));
}

// An index outside the panel's items, such as one from an unbuilt row, changes nothing and reports
// no change.
bool ShowRow(MultiInputPanel_cls* panel, int row, bool show)
{
    if (row < 0 || row >= (int)panel->mVCInputItem.size()) return false;
    return panel->mVCInputItem[(size_t)row].Show(show);
}

}  // namespace

MultiInputPanel_cls* WorldPanel_cls::GetPCNewPanelFog(World_cls& world, wxWindow* parent)
{
    FogProp_cls& fog = *world.mpCFogProp;
    // The keyed values' rows record nothing themselves: the object page keys what they hold.
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, _("Fog"), false);
    panel->CombineSizer(2, _("Type/Density"), true);
    SetChoices(panel, "FogType");
    panel->CombineConfItem(fog.mCFogType, "", true);
    // The limit is set before the density item is added, as with start and end below, so it
    // applies to that item.
    panel->SetLimit(0, 10);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(fog.mCFogDensity, "", true);

    // Each stored index names a whole line, so HideAndShowFog can toggle the label and its items
    // together.
    world.mRowDistance = panel->CombineSizer(1, _("Distance"), true);
    SetChoices(panel, "FogDistance");
    panel->CombineConfItem(fog.mCFogDistance, "", true);

    world.mRowFogColor = panel->CombineSizer(2, _("Fog Color"), true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(fog.mCFogColor, "", true);
    world.mRowFogColorButton = panel->CombineButton(ID_BTN_FOG_COLOR, " ", 30, true);

    world.mRowObjColor = panel->CombineSizer(2, _("Obj Color"), true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(fog.mCObjColor, "", true);
    world.mRowObjColorButton = panel->CombineButton(ID_BTN_FOG_OBJ_COLOR, " ", 30, true);

    world.mRowStartEnd = panel->CombineSizer(2, _("Start/End"), true);
    // Start is held to 0 to 1000 and end to 0 to 10000.
    panel->SetLimit(0, 1000);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(fog.mCFogStart, "", true);
    panel->SetLimit(0, 10000);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(fog.mCFogEnd, "", true);

    world.mRowOption = panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(fog.mCFogOverwrite, _("Overwrite BG"), true);
    panel->CombineConfItem(fog.mCFogOverwriteObj, _("Overwrite Obj"), true);
    panel->FinishSetting();
    // The new panel opens with only the lines the current type calls for.
    HideAndShowFog(world, panel);
    return panel;
}

MultiInputPanel_cls* WorldPanel_cls::GetPCNewPanelRender(World_cls& world, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, _("Render"), false);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(world.mpCRenderProp->mCEnsembleSampleFactor, _("SampleFactor"), true);
    panel->FinishSetting();
    return panel;
}

bool WorldPanel_cls::HideAndShowFog(World_cls& world, MultiInputPanel_cls* panel)
{
    if (!panel) return false;
    const int type = world.GetFogType();
    bool changed = false;
    for (int row : {world.mRowDistance, world.mRowFogColor, world.mRowObjColor, world.mRowOption}) {
        // ShowRow is on the left of the "or" so it runs for every row even once a change was
        // found. Type 0 hides all four, and any other type shows them.
        changed = ShowRow(panel, row, type != 0) || changed;
    }
    // Only type 3 shows start/end. Type 1 shows four lines and hides this one, and type 3 shows
    // all five.
    changed = ShowRow(panel, world.mRowStartEnd, type == 3) || changed;
    return changed;
}

void WorldPanel_cls::UpdateButtonColor(World_cls& world, MNumPainBase_cls* pane)
{
    // Looks the panel up by its translated title, so a pane without a "Fog" panel, or no pane,
    // leaves the buttons as they are.
    MultiInputPanel_cls* panel = pane ? pane->GetPCMNum(_("Fog")) : nullptr;
    if (!panel) return;
    const std::pair<int, ConfItem_cls*> buttons[] = {{world.mRowFogColorButton, &world.mpCFogProp->mCFogColor},
                                                     {world.mRowObjColorButton, &world.mpCFogProp->mCObjColor}};
    for (const auto& [row, item] : buttons) {
        // Skips a button whose stored row is not in this panel.
        if (row < 0 || row >= (int)panel->mVCInputItem.size()) continue;
        if (wxWindow* button = panel->mVCInputItem[(size_t)row].mpCWindow) {
            const ColorRGBA_cls c = item->GetBodyWXColor();
            button->SetBackgroundColour(wxColour(c.r, c.g, c.b, c.a));
            button->Refresh();
        }
    }
}
