/*
 * Builds the trimming panel, whose contents depend on the owner's class. Every owner gets the
 * three range rows, coloured as min/max pairs after FinishSetting. Only a Streamline_cls owner
 * also gets the option line, the trim shape choice and the width/factor line. For any other owner
 * each range is limited to 0..1.
 */
#include "WIDGETCTRL/MODIFIER/clsTrimmingPanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* TrimmingPanel_cls::GetPCNewPanel(TrimmingBuffer_cls& copy, wxWindow* parent)
{
    // An exact comparison with the owner's class name, which decides both the range limits and the
    // extra lines.
    const bool streamline = copy.GetStrOwnerClass() == "Streamline_cls";
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    ConfItem_cls* ranges[3] = {&copy.mCXRange, &copy.mCYRange, &copy.mCZRange};
    const char* labels[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
    int rows[3];
    for (int a = 0; a < 3; ++a) {
        panel->mdNextStep = 0.1;
        // The limit is set again inside the loop, before each range, and only for owners other
        // than streamlines, so streamline ranges are not limited.
        if (!streamline) panel->SetLimit(0, 1);
        rows[a] = panel->CombineConfItem(*ranges[a], labels[a], true);
    }
    if (streamline) {
        panel->CombineSizer(2, _("Option"), true);
        panel->CombineConfItem(copy.mCGlobal, _("Global"), true);
        panel->CombineConfItem(copy.mCSmooth, _("Smooth"), true);
        wxString types[3] = {"Box", "Sphere", "Cylinder"};
        panel->SetChoiceList(3, types);
        panel->CombineConfItem(copy.mCTrimType, _("Type"), true);
        panel->CombineSizer(2, _("Width/Factor"), true);
        panel->CombineConfItem(copy.mCSmoothWidth, _("Smooth"), true);
        panel->CombineConfItem(copy.mCThinningFactor, _("Smooth"), true);
    }
    panel->FinishSetting();
    // Uses the three range row indices kept in the loop.
    panel->SetColorForXYZMinMax((unsigned)rows[0], (unsigned)rows[1], (unsigned)rows[2]);
    return panel;
}
