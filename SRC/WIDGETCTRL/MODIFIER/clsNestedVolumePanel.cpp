/*
 * Builds the nested-volume panel: a two-column target line with the object picker beside the
 * target field, a line for nest size and rim, and the nest shape choice. Its choice list of Box
 * and Sphere is set immediately before the item it applies to. None of its rows is hidden later.
 */
#include "WIDGETCTRL/MODIFIER/clsNestedVolumePanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* NestedVolumePanel_cls::GetPCNewPanel(NestedVolumeBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(2, _("Target"), true);
    ModifierPanel_cls::AddObjectPicker(panel, copy.GetStrName());
    panel->CombineConfItem(copy.mCTarget, "", true);
    panel->CombineSizer(2, _("Size/Rim"), true);
    panel->CombineConfItem(copy.mCNestSize, "", true);
    panel->CombineConfItem(copy.mCNestRim, "", true);
    wxString shapes[2] = {_("Box"), _("Sphere")};
    panel->SetChoiceList(2, shapes);
    panel->CombineConfItem(copy.mCNestType, _("Nest Type"), true);
    panel->FinishSetting();
    return panel;
}
