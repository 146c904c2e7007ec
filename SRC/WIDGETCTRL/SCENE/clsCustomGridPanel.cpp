/*
 * Builds the custom grid's single input panel of five lines, then styles its "Font" cell as a font
 * button. Each CombineSizer count matches the fields that follow it; for example, "Scale" has 3:
 * the 3D scale, the text scale and the font cell.
 */
#include "WIDGETCTRL/SCENE/clsCustomGridPanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/clsCustomGrid.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* CustomGridPanel_cls::GetPCNewPanel(CustomGrid_cls& grid, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Custom Grid", false);
    panel->CombineSizer(2, _("Type/Width"), true);
    wxString kinds[7] = {"X-Y Grid", "X-Z Grid", "Y-Z Grid", "X-Y Circular", "X-Z Circular", "Y-Z Circular", "Cubic"};
    panel->SetChoiceList(7, kinds);
    panel->CombineConfItem(grid.mCGridType, "", true);
    panel->CombineConfItem(grid.mCGridLineWidth, "", true);
    panel->CombineSizer(3, "min/max/num", true);
    panel->CombineConfItem(grid.mCGridMin, "", true);
    panel->CombineConfItem(grid.mCGridMax, "", true);
    // The 0 to 100 limit bounds only the next field, the line count.
    panel->SetLimit(0, 100);
    panel->CombineConfItem(grid.mCGridNum, "", true);
    panel->CombineSizer(2, _("Label"), true);
    panel->CombineConfItem(grid.mCGridAxis, _("Axis"), true);
    panel->CombineConfItem(grid.mCGridCoord, _("Coordinate"), true);
    panel->CombineSizer(3, _("Scale"), true);
    panel->CombineConfItem(grid.mCScale3D, _("3D Scale"), true);
    panel->CombineConfItem(grid.mCGridTextScale, "", true);
    const int font = panel->CombineBitmapPanel(ID_BTN_GRID_FONT, "Font", 24, true);
    panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(grid.mCXRay, _("X-Ray"), true);
    panel->CombineConfItem(grid.mCDepthTest, _("Depth Test"), true);
    panel->FinishSetting();
    // This runs after FinishSetting with the row kept from CombineBitmapPanel; a row whose window
    // is not a bitmap panel is left as it is.
    PanelRows_cls::SetFontButton(panel, font);
    return panel;
}
