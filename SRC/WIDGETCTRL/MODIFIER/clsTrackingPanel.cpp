/*
 * Builds the tracking panel: the target with its object picker, the base and top directions, the
 * particle target line, then influence and rotation. The particle line's row index and the panel
 * are stored in the copy. HideAndShow shows that line only while the copy's IsParticleTarget
 * holds, so it needs the panel to be built first.
 */
#include "WIDGETCTRL/MODIFIER/clsTrackingPanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* TrackingPanel_cls::GetPCNewPanel(TrackingBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(2, _("Target"), true);
    ModifierPanel_cls::AddObjectPicker(panel, copy.GetStrName());
    panel->CombineConfItem(copy.mCTarget, "", true);

    panel->CombineSizer(2, _("Base Direction"), true);
    wxString axes[6] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z"};
    panel->SetChoiceList(6, axes);
    panel->CombineConfItem(copy.mCBaseDirection, "", true);
    wxString tops[3] = {"Object Z", "Target Z", "Global Z"};
    panel->SetChoiceList(3, tops);
    panel->CombineConfItem(copy.mCBaseTopDirection, "", true);

    // The index of the whole particle line, so its field and its kind choice hide together.
    copy.miRowParticle = panel->CombineSizer(2, _("Particle"), true);
    panel->CombineConfItem(copy.mCParticleTarget, "", true);
    wxString kinds[3] = {"As Object", "Index", "ID"};
    panel->SetChoiceList(3, kinds);
    panel->CombineConfItem(copy.mCParticleTargetType, "", true);

    panel->CombineSizer(2, _("Influence/Rotate"), true);
    panel->SetLimit(0.0, 1.0);
    // Influence gets a step of 0.3, and the step is set to 10 again before the rotation item.
    panel->mdNextStep = 0.3;
    panel->CombineConfItem(copy.mCInfluence, "", true);
    panel->mdNextStep = 10;
    panel->CombineConfItem(copy.mCRotate, "", true);
    panel->FinishSetting();
    copy.mpCPanel = panel;
    return panel;
}

bool TrackingPanel_cls::HideAndShow(TrackingBuffer_cls& copy)
{
    // Returns whether the particle line's shown state changed.
    return PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowParticle, copy.IsParticleTarget());
}
