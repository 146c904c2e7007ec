/*
 * Builds the material's "Option" panel; each flag adds one two-field line, and with both flags
 * false the panel is finished with no lines.
 */
#include "WIDGETCTRL/PROPERTY/clsMaterialOptionPanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/clsMaterialOption.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* MaterialOptionPanel_cls::GetPCNewPanelOption(MaterialOption_cls& option, wxWindow* parent,
                                                                   bool showCullAndAdditive, bool showDepthAndWire)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Option", false);
    panel->mLabelWidth = 100;
    if (showCullAndAdditive) {
        // The count of 2 puts the two switches that follow into one unlabelled line.
        panel->CombineSizer(2, "", true);
        panel->CombineConfItem(option.mCCullBack, _("Cull Back"), true);
        panel->CombineConfItem(option.mCAdditive, _("Additive"), true);
    }
    if (showDepthAndWire) {
        panel->CombineSizer(2, "", true);
        panel->CombineConfItem(option.mCDepthMask, _("Depth Mask"), true);
        panel->CombineConfItem(option.mCWireframe, _("Wire Frame"), true);
    }
    panel->FinishSetting();
    return panel;
}
