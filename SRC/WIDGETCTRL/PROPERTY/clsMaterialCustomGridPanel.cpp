/*
 * Builds the two-line colour panel of a custom grid's material and later repaints its colour
 * button. GetPCNewPanelMaterial writes the panel's name and the button's row into the material.
 * UpdateButtonColor uses both: it finds the panel in a pane by that name and the button by that
 * row. It therefore only works after the panel has been built and added to that pane.
 */
#include "WIDGETCTRL/PROPERTY/clsMaterialCustomGridPanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/clsMaterialCustomGrid.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* MaterialCustomGridPanel_cls::GetPCNewPanelMaterial(MaterialCustomGrid_cls& material, wxWindow* parent,
                                                                         wxString name)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, name, false);
    material.mStrPanelName = name;
    panel->mLabelWidth = 90;
    panel->CombineSizer(2, _("Emit"), true);
    // The 0 to 1 range and the 0.1 step go to the next field combined, the "Emit" value.
    panel->SetLimit(0, 1);
    panel->mdNextStep = 0.1;
    // Copies of the groups, in no list: the page keys their edits, they record nothing.
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(material.mCEmit, "", true);
    panel->mNextMenuType = 0;
    // UpdateButtonColor reads this row back; a negative or out-of-range row makes it do nothing.
    material.mIndexColorButton = panel->CombineBitmapPanel(ID_BTN_GRID_EMIT_COLOR, " ", 30, true);
    panel->mbNextNoUndo = true;
    panel->CombineConfItem(material.mCAlphaFactor, _("Alpha Factor"), true);
    panel->FinishSetting();
    return panel;
}

void MaterialCustomGridPanel_cls::UpdateButtonColor(MaterialCustomGrid_cls& material, MNumPainBase_cls* pane)
{
    MultiInputPanel_cls* panel = pane ? pane->GetPCMNum(material.mStrPanelName) : nullptr;
    const int row = material.mIndexColorButton;
    // Each missing piece ends the call quietly: no pane, no panel under the stored name, a row
    // outside the panel's items, or a row without a window.
    if (!panel || row < 0 || row >= (int)panel->mVCInputItem.size()) return;
    wxWindow* button = panel->mVCInputItem[(size_t)row].mpCWindow;
    if (!button) return;
    const ColorRGBA_cls c = material.mCEmit.GetBodyWXColor();
    button->SetBackgroundColour(wxColour(c.r, c.g, c.b, c.a));
    button->Refresh();
}
