/*
 * Builds the boolean modifier's panel and shows only the rows that fit the chosen shape.
 * GetPCNewPanel saves the object, X/Y/Z and radius row indices and the panel pointer on the copy.
 * HideAndShow reads those saved values, so it must run only after GetPCNewPanel.
 */
#include "WIDGETCTRL/MODIFIER/clsBooleanPanel.h"

#include <wx/intl.h>

#include "WIDGETCTRL/MODIFIER/clsModifierPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* BooleanPanel_cls::GetPCNewPanel(BooleanBufferBase_cls& copy, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, copy.GetStrName(), true);
    panel->CombineSizer(2, _("BooleanType"), true);
    wxString shapes[3] = {"Box", "Sphere", "Object"};
    panel->SetChoiceList(3, shapes);
    panel->CombineConfItem(copy.mCBooleanShape, "", true);
    wxString types[3] = {"Intersect", "Diffierence", "Add"};
    panel->SetChoiceList(3, types);
    panel->CombineConfItem(copy.mCBooleanType, "", true);

    // The object line's row is saved for HideAndShow. The picker and object item follow it.
    copy.miRowObject = panel->CombineSizer(2, _("Object"), true);
    ModifierPanel_cls::AddObjectPicker(panel, copy.GetStrName());
    panel->CombineConfItem(copy.mCBooleanObject, "", true);

    int* lines[3] = {&copy.miRowX, &copy.miRowY, &copy.miRowZ};
    ConfItem_cls* ranges[3][2] = {{&copy.mCXMin, &copy.mCXMax}, {&copy.mCYMin, &copy.mCYMax}, {&copy.mCZMin, &copy.mCZMax}};
    const char* labels[3] = {"X Min/Max", "Y Min/Max", "Z Min/Max"};
    for (int a = 0; a < 3; ++a) {
        *lines[a] = panel->CombineSizer(2, labels[a], true);
        for (ConfItem_cls* end : ranges[a]) panel->CombineConfItem(*end, "", true);
    }
    panel->mdNextStep = 1.0;
    // Sets step 1 and the range 0 to 2 before the radius item.
    panel->SetLimit(0, 2);
    copy.miRowRadius = panel->CombineConfItem(copy.mCR, _("Radius"), true);
    panel->FinishSetting();
    panel->SetColorForXYZMinMax((unsigned)copy.miRowX, (unsigned)copy.miRowY, (unsigned)copy.miRowZ);
    // The copy keeps the panel so that HideAndShow can reach it.
    copy.mpCPanel = panel;
    return panel;
}

bool BooleanPanel_cls::HideAndShow(BooleanBufferBase_cls& copy)
{
    // Shape 0 (Box) shows the X/Y/Z rows. Shape 1 (Sphere) shows radius and object. Shape 2
    // (Object) shows only the object row.
    const long long shape = copy.mCBooleanShape.GetBodyINT();
    bool changed = false;
    for (int row : {copy.miRowX, copy.miRowY, copy.miRowZ})
        changed = PanelRows_cls::ShowRow(copy.mpCPanel, row, shape == 0) || changed;
    changed = PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowRadius, shape == 1) || changed;
    changed = PanelRows_cls::ShowRow(copy.mpCPanel, copy.miRowObject, shape == 1 || shape == 2) || changed;
    return changed;
}
