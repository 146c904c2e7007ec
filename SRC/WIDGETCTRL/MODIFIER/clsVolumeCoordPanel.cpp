/*
 * Builds the volume coordinate panel: a coordinate type choice, an edit button, the radius range
 * line and the custom parameter row. The panel and the row indices are stored in the copy.
 * HideAndShow shows the radius range for the spherical type and the parameters and edit button for
 * the custom type. It lays the panel out again when any row changed.
 */
#include "WIDGETCTRL/MODIFIER/clsVolumeCoordPanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/EX/clswxDialogEX.h"
#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* VolumeCoordPanel_cls::GetPCNewPanel(VolumeCoordBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(2, _("CoordType"), true);
    wxString kinds[2] = {_("Spherical"), _("Custom")};
    panel->SetChoiceList(2, kinds);
    panel->CombineConfItem(copy.mCCoordType, "", true);
    // The button's row index is kept both for HideAndShow and for finding its window after
    // FinishSetting.
    copy.miRowEdit = panel->CombineButton(ID_BTN_VOLUME_COORD_EDIT, _("Edit"), -1, true);
    copy.miRowRMinMax = panel->CombineSizer(2, "R Min/Max", true);
    for (ConfItem_cls* end : {&copy.mCRMin, &copy.mCRMax}) {
        panel->mdNextStep = 1.0;
        panel->CombineConfItem(*end, "", true);
    }
    copy.miRowParameters = panel->CombineConfItem(copy.mCCustomParam, _("Parameters"), true);
    panel->FinishSetting();
    // The button names the text it opens: the source's list tag and the item.
    if (auto* button = dynamic_cast<wxButtonEX*>(panel->mVCInputItem[(size_t)copy.miRowEdit].mpCWindow))
        button->mstrEventText = copy.mpCSource->mCConfList.mstrTag + "::CustomCoord";
    copy.mpCPanel = panel;
    return panel;
}

bool VolumeCoordPanel_cls::HideAndShow(VolumeCoordBuffer_cls& copy)
{
    const bool custom = copy.IsCustom();
    // Each ShowRow call comes before the "|| changed", so all three rows are updated even after
    // one has changed.
    bool changed = PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowRMinMax, !custom);
    changed = PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowParameters, custom) || changed;
    changed = PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowEdit, custom) || changed;
    // The panel is laid out only when a row actually changed, and only if a panel exists.
    if (changed && copy.mpCPanel) copy.mpCPanel->Layout();
    return changed;
}
