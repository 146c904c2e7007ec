/*
 * Builds the colour-curve panel of data viewers and recolours the path and export rows of their
 * panes. Input panels are looked up by index in pane->mVpCMNumPanelLink through InputPanel, then
 * rows through PanelRows_cls::GetPCRow. Both exporter updates skip colouring when that row is
 * null.
 */
#include "WIDGETCTRL/DATAPANEL/clsDataViewerPanel.h"

#include <wx/intl.h>

#include "CORE/clsClassProvider.h"
#include "SCENEOBJ/DATAVIEWER/clsDataViewerBase.h"
#include "SCENEOBJ/DATAVIEWER/clsExporterBase.h"
#include "SIMDATA/clsDataSequence.h"
#include "WIDGETCTRL/DATAPANEL/clsPropPath.h"
#include "WIDGETCTRL/EX/clsBitmapPanel.h"
#include "WIDGETCTRL/MULTIINPUT/clsMNumPainBase.h"
#include "WIDGETCTRL/MULTIINPUT/clsMultiInputPanel.h"
#include "WIDGETCTRL/SCENE/clsPanelRows.h"
#include "WIDGETCTRL/WX/clsColorProvider.h"

namespace {

// Null when pane is null or has no i-th link, for example i 1 with only one link.
MultiInputPanel_cls* InputPanel(MNumPainBase_cls* pane, size_t i)
{
    if (!pane || pane->mVpCMNumPanelLink.size() <= i) return nullptr;
    return pane->mVpCMNumPanelLink[i];
}

}  // namespace

MultiInputPanel_cls* DataViewerPanel_cls::GetPCNewPanelColorCurve(DataViewerBase_cls& viewer, wxWindow* parent,
                                                                  ConfItemBOOL_cls* flagA, ConfItemBOOL_cls* flagB)
{
    auto* panel = new MultiInputPanel_cls(parent, "ColorCurve", false);
    panel->mLabelWidth = 100;
    // The label row holds two items when flagA is given (the button and the flag), else one.
    panel->CombineSizer(flagA ? 2 : 1, _("ColorCurve"), true);
    panel->mNextMenuType = 1;  // right click: "Copy Color Curve" / "Paste Color Curve"
    const int button = panel->CombineBitmapPanel(ID_BTN_SEND_TO_COLOR_CURVE_EDITOR, "Send to Editor", -1, true);
    if (flagA) {
        // flagA's item is added with proportion 0, and the proportion is set back to 1 for the
        // items after it.
        panel->mProportion = 0;
        panel->CombineConfItem(*flagA, wxString(), true);
        panel->mProportion = 1;
    }
    if (flagB) panel->CombineConfItem(*flagB, _("Repeat"), true);
    panel->FinishSetting();
    // The button's window is found by the index CombineBitmapPanel returned, after FinishSetting.
    // If it is not a BitmapPanel_cls, the curve link and drawing setup are skipped.
    if (auto* bitmap = dynamic_cast<BitmapPanel_cls*>(panel->mVCInputItem[(size_t)button].mpCWindow)) {
        bitmap->mbSendEvent = true;
        bitmap->SetColorCurveLink(viewer.GetPCColorCurve(0));
        bitmap->mColorCurveDrawType = 1;
        bitmap->SetBorder(1, 1);
        bitmap->Refresh();
    }
    return panel;
}

void DataViewerPanel_cls::UpdatePathColor(DataViewerBase_cls& viewer, MNumPainBase_cls* pane, DataSequence_cls* seq)
{
    if (!seq) return;
    // The path row is the one after mRowPath, coloured by whether the sequence's data is valid and
    // whether an alternative file was used.
    PropPath_cls::SetPathColor(InputPanel(pane, 0), viewer.mRowPath + 1, seq->IsDataValid(),
                               seq->FileSequence_cls::mbAlternativeUsed);
}

void DataViewerPanel_cls::UpdateButtonColorExporter(ExporterBase_cls& exporter, MNumPainBase_cls* pane)
{
    InputItem_cls* button = PanelRows_cls::GetPCRow(InputPanel(pane, 1), exporter.mRowButtonExporter);
    ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
    // Lit while the object writes in the running export; a flag left from a run that has
    // ended is cleared by the check.
    const bool running = exporter.IsExportRunning();
    // Nothing is recoloured when the row or the colour provider is missing.
    if (button && colours) button->SetBackgroundColour(colours->GetColor(running ? "Active" : "Null"));
}

void DataViewerPanel_cls::UpdatePathColorExporter(ExporterBase_cls& exporter, MNumPainBase_cls* pane)
{
    InputItem_cls* row = PanelRows_cls::GetPCRow(InputPanel(pane, 1), exporter.mRowPathExporter + 1);
    if (!row) return;
    ColorProvider_cls* colours = ClassProvider_cls::GetPCColorProvider();
    // The condition groups as (!valid && colours), so without a colour provider the row stays
    // white even for an invalid export.
    row->SetBackgroundColour(!exporter.IsExportValid() && colours ? colours->GetColor("Error") : *wxWHITE);
    if (row->mpCWindow) row->mpCWindow->Refresh();
}
