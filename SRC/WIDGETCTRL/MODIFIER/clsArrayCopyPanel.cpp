/*
 * Builds the array copy's panel from the copy's items: target and coordinate choice, three min/max
 * lines and three axis vectors. The line and axis row indices are collected while the rows are
 * combined, and after FinishSetting they receive the XYZ colouring.
 */
#include "WIDGETCTRL/MODIFIER/clsArrayCopyPanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* ArrayCopyPanel_cls::GetPCNewPanel(ArrayCopyBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(2, _("Target/Coord"), true);
    panel->CombineConfItem(copy.mCTarget, "", true);
    wxString coords[2] = {"local", "parent"};
    panel->SetChoiceList(2, coords);
    panel->CombineConfItem(copy.mCCoord, "", true);

    // Each axis's min and max items, in X, Y, Z order to match the labels.
    ConfItem_cls* ranges[3][2] = {{&copy.mCXMin, &copy.mCXMax}, {&copy.mCYMin, &copy.mCYMax}, {&copy.mCZMin, &copy.mCZMax}};
    const char* labels[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
    int lines[3];
    for (int a = 0; a < 3; ++a) {
        lines[a] = panel->CombineSizer(2, labels[a], true);
        for (ConfItem_cls* end : ranges[a]) {
            // Set before every range item so that each one gets a step of 4.
            panel->mdNextStep = 4;
            panel->CombineConfItem(*end, "", true);
        }
    }
    int axes[3];
    ConfItem_cls* vectors[3] = {&copy.mCAxisX, &copy.mCAxisY, &copy.mCAxisZ};
    const char* axisLabels[3] = {"X' Axis", "Y' Axis", "Z' Axis"};
    for (int a = 0; a < 3; ++a) {
        // Each axis vector is combined with a step of 0.4.
        panel->mdNextStep = 0.4;
        axes[a] = panel->CombineConfItem(*vectors[a], axisLabels[a], true);
    }
    panel->FinishSetting();
    // Colours the rows after FinishSetting, using the row indices saved above.
    panel->SetColorForXYZMinMax((unsigned)lines[0], (unsigned)lines[1], (unsigned)lines[2]);
    for (int row : axes) panel->SetColorForXYZ((unsigned)row);
    return panel;
}
