/*
 * Builds the texture-space panel: a one-column line with a blank label for the adjust-scale check
 * box, then translate, rotate and scale, whose rows are coloured by axis after FinishSetting using
 * the indices kept as they were added.
 */
#include "WIDGETCTRL/MODIFIER/clsTexSpaceModPanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* TexSpaceModPanel_cls::GetPCNewPanel(TexSpaceModBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    // A check box carries its own label: the line keeps the label column empty.
    panel->CombineSizer(1, " ", true);
    panel->CombineConfItem(copy.mCAdjustScale, _("Adjust Scale"), true);
    const int translate = panel->CombineConfItem(copy.mCTranslate, _("Translate"), true);
    const int rotate = panel->CombineConfItem(copy.mCRotate, _("Rotate"), true);
    const int scale = panel->CombineConfItem(copy.mCScale, _("Scale"), true);
    panel->FinishSetting();
    for (int row : {translate, rotate, scale}) panel->SetColorForXYZ((unsigned)row);
    return panel;
}
