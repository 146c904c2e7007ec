/*
 * Builds the volume mask modifier's panel from a buffer copy: a three-way choice of mask type,
 * then one two-wide row per axis holding that axis's minimum and maximum, and finally a per-axis
 * tint on those rows.
 */
#include "WIDGETCTRL/MODIFIER/clsVolumeMaskPanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"

MultiInputPanel_cls* VolumeMaskPanel_cls::GetPCNewPanel(VolumeMaskBuffer_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    wxString types[3] = {"Intersect", "Diffierence", "Add"};
    panel->SetChoiceList(3, types);
    panel->CombineConfItem(copy.mCMaskType, _("MaskType"), true);
    int* rows[3] = {&copy.miRowX, &copy.miRowY, &copy.miRowZ};
    ConfItem_cls* ranges[3][2] = {{&copy.mCXMin, &copy.mCXMax}, {&copy.mCYMin, &copy.mCYMax}, {&copy.mCZMin, &copy.mCZMax}};
    const char* labels[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
    for (int a = 0; a < 3; ++a) {
        *rows[a] = panel->CombineSizer(2, labels[a], true);
        for (ConfItem_cls* end : ranges[a]) {
            panel->mdNextStep = 1.0;
            panel->CombineConfItem(*end, "", true);
        }
    }
    panel->FinishSetting();
    // Must follow the loop, since the three indices are only known once every axis row has been
    // combined.
    panel->SetColorForXYZMinMax((unsigned)copy.miRowX, (unsigned)copy.miRowY, (unsigned)copy.miRowZ);
    return panel;
}
