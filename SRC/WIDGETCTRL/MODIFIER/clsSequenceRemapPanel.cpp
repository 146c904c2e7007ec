/*
 * Builds the sequence remap panel: a two-column Option line followed by the clamp, repeat and
 * remap items, with no rows hidden later.
 */
#include "WIDGETCTRL/MODIFIER/clsSequenceRemapPanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* SequenceRemapPanel_cls::GetPCNewPanel(SequenceRemapBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(copy.mCClamp, _("Clamp"), true);
    panel->CombineConfItem(copy.mCRepeat, _("Repeat"), true);
    panel->CombineConfItem(copy.mCRemap, _("Remap"), true);
    panel->FinishSetting();
    return panel;
}
