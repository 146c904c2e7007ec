/*
 * Builds the isosurface's object panel and exporter panel. Both record row indices on the object
 * (mRowThreshold, mRowPathExporter, mRowButtonExporter) so that later code can reach those rows. A
 * chosen export path is written through PanelRows_cls::SetPathGUI.
 */
#include "WIDGETCTRL/DATAPANEL/clsIsosurfacePanel.h"

#include <wx/intl.h>

#include "SCENEOBJ/DATAVIEWER/clsIsosurface.h"
#include "SCENEOBJ/clsIsosurfProp.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"

MultiInputPanel_cls* IsosurfacePanel_cls::GetPCNewPanel(Isosurface_cls& iso, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, iso.GetStrName(), false);
    panel->CombineSizer(2, _("Link"), true);
    const int button = panel->CombineBitmapPanel(ID_BTN_ISOSURFACE_LINK, "", 14, true);
    // The link button's item is reached by the index CombineBitmapPanel returned. It is set up
    // before FinishSetting: bitmap type 0, vertical centring and the event string
    // "Isosurface_cls".
    InputItem_cls& drop = panel->mVCInputItem[(size_t)button];
    drop.mBitmapType = 0;
    drop.mbVCenter = true;
    drop.mstrEvent = "Isosurface_cls";
    panel->CombineConfItem(iso.mCVolumeLink, "", true);
    panel->CombineSizer(2, _("Threshold"), true);
    panel->mbNextNoUndo = true;  // keyed into "Threshold" by the object page
    iso.mRowThreshold = panel->CombineConfItem(iso.mpCProp->mCThreshold, "", true);
    // The two optimisation choices apply to the mCOptimize item added next.
    wxString optimize[2] = {_("No Optimize"), _("Optimize")};
    panel->SetChoiceList(2, optimize);
    panel->CombineConfItem(iso.mCOptimize, "", true);
    panel->CombineSizer(2, _("Option"), true);
    panel->CombineConfItem(iso.mCXRay, _("X-Ray"), true);
    panel->CombineConfItem(iso.mCCastShadow, _("Cast Shadow"), true);
    panel->CombineSizer(1, " ", true);
    panel->CombineConfItem(iso.mCUseVBO, _("Use VBO"), true);
    panel->FinishSetting();
    return panel;
}

MultiInputPanel_cls* IsosurfacePanel_cls::GetPCNewPanelExporter(Isosurface_cls& iso, wxWindow* parent)
{
    MultiInputPanel_cls* panel = new MultiInputPanel_cls(parent, "Exporter", false);
    iso.mRowPathExporter = panel->CombineSizer(2, _("File Path"), true);
    panel->CombineConfItem(iso.mCPathExporter, "", true);
    panel->CombineButton(ID_BTN_ISOSURFACE_EXPORT_PATH, "..", 30, true);
    panel->CombineSizer(2, "", true);
    // The export button's row index is stored for the exporter colour updates to find it.
    iso.mRowButtonExporter = panel->CombineBitmapPanel(ID_BTN_ISOSURFACE_EXPORT, _("Export"), -1, true);
    panel->FinishSetting();
    // The button becomes the default only when the recorded index is in range and its window is a
    // BitmapPanel_cls.
    if (iso.mRowButtonExporter >= 0 && iso.mRowButtonExporter < (int)panel->mVCInputItem.size())
        if (auto* button = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)iso.mRowButtonExporter].mpCWindow))
            button->SetDefaultButton();
    return panel;
}

void IsosurfacePanel_cls::SetPathGUIExporter(Isosurface_cls& iso, MultiInputPanel_cls* panel, wxString path)
{
    PanelRows_cls::SetPathGUI(panel, &iso.mCPathExporter, path);
}
