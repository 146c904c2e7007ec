/*
 * Builds the downsizing modifier's panel from a buffer copy: one three-wide row holding the X, Y
 * and Z divisors, each limited to 1 through 16 with a step of 3.
 */
#include "WIDGETCTRL/MODIFIER/clsVolumeDownsizePanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* VolumeDownsizePanel_cls::GetPCNewPanel(VolumeDownsizeBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(3, _("Downsize"), true);
    for (ConfItem_cls* item : {&copy.mCDownsizeX, &copy.mCDownsizeY, &copy.mCDownsizeZ}) {
        panel->SetLimit(1, 16);
        panel->mdNextStep = 3.0;
        panel->CombineConfItem(*item, "", true);
    }
    panel->FinishSetting();
    return panel;
}
